/*
 * Paints the start banner as three texts. shadowedText draws each one twice: first in aqua, moved
 * down and right by the shadow, then in blue at its own place.
 */
#include "render/Banner.h"

#include "platform/AppInfo.h"
#include "platform/ColorRef.h"
#include "platform/Fonts.h"

#include <QFontMetrics>

namespace {

QFont pointFont(const QString& face, int points, bool italic) {
    QFont f(face);
    f.setPointSize(points);
    f.setBold(true);
    f.setItalic(italic);
    return f;
}

// (x, y) is the top left of the text cell, as the texts are placed on the plan.
void shadowedText(QPainter& p, const QFont& font, int x, int y, int shadow, const QString& text) {
    p.setFont(font);
    // Adding the ascent turns the top-left cell position into the baseline that drawText expects.
    const int ascent = QFontMetrics(font, p.device()).ascent();
    p.setPen(ColorRef::toQColor(ColorRef::aqua));
    p.drawText(x + shadow, y + shadow + ascent, text);
    p.setPen(ColorRef::toQColor(ColorRef::blue));
    p.drawText(x, y + ascent, text);
}

} // namespace

void Banner::draw(QPainter& painter, QSize area) {
    const int w = area.width();
    const int h = area.height();
    // a is two fifths of the height. For a 500-pixel area, the first line sits at y 200, the
    // credit at 400 and the title at 250.
    const int a = (2 * h) / 5;
    painter.save();
    painter.setBackgroundMode(Qt::TransparentMode);
    shadowedText(painter, pointFont(Fonts::TimesNewRoman, 22, true), 20, a, 2,
                 QStringLiteral("Tessel"));
    shadowedText(painter, pointFont(Fonts::TimesNewRoman, 13, true), w / 2, 2 * a, 2,
                 AppInfo::creditLine());
    shadowedText(painter, pointFont(Fonts::PMincho, 30, false), w / 6, h / 2, 3, AppInfo::title());
    painter.restore();
}
