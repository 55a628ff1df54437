/*
 * Draws each room mark as a pin over the plan and finds the pin under a press. paint maps each
 * mark's plan point through the view to an area pixel, draws a stem up to a round head, then a
 * name box to the right of the head. markAt walks the marks from last to first and tests each
 * pin's grip rectangle, so the pin painted on top is the one found.
 */
#include "render/MarkPins.h"

#include "platform/Fonts.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr int NamePixels = 12;
constexpr int NameGap = 3;

} // namespace

// The rectangle runs from 2 pixels left of the head to 2 pixels right of it, and from 2 pixels
// above the head down to 2 pixels below the tip; with Stem 10 and HeadRadius 4 a tip at (x, y)
// gives x-6..x+6 and y-16..y+2.
QRect MarkPins::grip(QPoint tip) {
    return QRect(tip.x() - HeadRadius - 2, tip.y() - Stem - HeadRadius - 2, 2 * HeadRadius + 5,
                 Stem + HeadRadius + 5);
}

void MarkPins::paint(QPainter& painter, const PlanView& view, const MarkList& marks,
                     int highlighted) {
    // An empty list returns before the painter's state is touched.
    if (marks.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QFont font = Fonts::pixelFont(Fonts::PGothic, NamePixels);
    painter.setFont(font);
    const QFontMetrics fm(font);
    const QColor nameBackground(255, 255, 255, 200);
    for (int i = 0; i < marks.size(); ++i) {
        const bool lit = i == highlighted;
        const QPointF tip = view.areaPixelOf(marks[i].point);
        const QPointF head = tip - QPointF(0, Stem);

        painter.setPen(QPen(Qt::black, lit ? 2.0 : 1.0));
        painter.drawLine(tip, head);
        painter.setBrush(lit ? QColor(255, 200, 0) : QColor(220, 30, 30));
        painter.drawEllipse(head, HeadRadius, HeadRadius);

        const QString& name = marks[i].name;
        // The box starts NameGap pixels right of the head's edge, is centred on the head
        // vertically, and is 4 pixels wider than the text so the centred name has 2 pixels either
        // side.
        const QRectF box(head.x() + HeadRadius + NameGap, head.y() - fm.height() / 2.0,
                         fm.horizontalAdvance(name) + 4, fm.height());
        // The highlighted pin gets an orange frame on a pale yellow box; the others have no frame
        // and a white box at alpha 200 that lets the plan show through.
        painter.setPen(lit ? QPen(QColor(255, 160, 0), 1.0) : Qt::NoPen);
        painter.setBrush(lit ? QColor(255, 240, 160) : nameBackground);
        painter.drawRect(box);
        painter.setPen(Qt::black);
        painter.drawText(box, Qt::AlignCenter, name);
    }
    painter.restore();
}

// Counts down so that the pin drawn last, which lies on top, wins.
int MarkPins::markAt(const MarkList& marks, const PlanView& view, QPoint areaPoint) {
    for (int i = int(marks.size()) - 1; i >= 0; --i)
        if (grip(view.areaPixelOf(marks[i].point)).contains(areaPoint))
            return i;
    return -1;
}
