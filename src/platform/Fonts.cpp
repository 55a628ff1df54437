/*
 * Maps the form face names to installed fonts through Qt's global substitution table and builds
 * fonts sized in pixels. It also converts between the face a form names and the family and point
 * size a font dialog works with: listedFont prepares the dialog's starting font, and keepFace maps
 * the dialog's answer back.
 */
#include "platform/Fonts.h"

#include <QFontInfo>
#include <QStringList>

namespace Fonts {

void installSubstitutions() {
    QFont::insertSubstitutions(
        PGothic, QStringList{QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
    QFont::insertSubstitutions(Gothic, QStringList{QStringLiteral("IPAGothic")});
    QFont::insertSubstitutions(
        PMincho, QStringList{QStringLiteral("IPAPMincho"), QStringLiteral("IPAMincho")});
    QFont::insertSubstitutions(Mincho, QStringList{QStringLiteral("IPAMincho")});
    QFont::insertSubstitutions(TimesNewRoman, QStringList{QStringLiteral("Liberation Serif")});
}

QFont pixelFont(const QString& face, int pixels, bool bold, bool italic) {
    QFont font(face);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

int pointSizeOf(const QFont& font) {
    if (font.pointSize() > 0)
        return font.pointSize();
    if (font.pixelSize() > 0)
        return (font.pixelSize() * 72 + 48) / 96;
    return 0;
}

QString caption(const QFont& font) {
    return font.family() + QString::number(pointSizeOf(font)) + QStringLiteral("point");
}

QFont listedFont(const QFont& font) {
    QFont listed = font;
    // QFontInfo reports the family actually matched, so a substituted face name becomes its
    // installed family.
    listed.setFamily(QFontInfo(font).family());
    if (const int points = pointSizeOf(font); points > 0)
        listed.setPointSize(points);
    return listed;
}

QFont keepFace(const QFont& chosen, const QFont& original) {
    QFont kept = chosen;
    if (chosen.family() == QFontInfo(original).family())
        kept.setFamily(original.family());
    return kept;
}

} // namespace Fonts
