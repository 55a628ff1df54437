/*
 * Paints the toolbar and menu pictures in code, one function per index, onto transparent 16 x 16
 * pixmaps, and paints the program icon on a 32-unit grid scaled to any size. picture dispatches on
 * the Index value and returns a null pixmap for any index without a drawing; icon wraps that
 * result. Several drawings share helpers: drawSheet for a lined page and drawMagnifier for the
 * zoom lens.
 */
#include "app/ImageList.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

namespace {

// A cosmetic pen stays exactly one device pixel wide whatever transform the painter has, so
// outlines stay crisp at 16 x 16.
QPen pen1(const QColor& c) {
    QPen p(c);
    p.setWidth(1);
    p.setCosmetic(true);
    return p;
}

// The back of the folder is drawn first with its tab at the top left; the lighter front is then
// skewed out to x 15 over it, so that it reads as open.
void drawOpen(QPainter& p) {
    // A folder, its flap opening to the right.
    p.setPen(pen1(QColor(128, 96, 0)));
    p.setBrush(QColor(255, 224, 128));
    p.drawPolygon(QPolygon({{1, 3}, {6, 3}, {7, 5}, {13, 5}, {13, 13}, {1, 13}}));
    p.setBrush(QColor(255, 200, 64));
    p.drawPolygon(QPolygon({{3, 7}, {15, 7}, {13, 13}, {1, 13}}));
}

void drawSave(QPainter& p) {
    // A diskette.
    p.setPen(pen1(Qt::black));
    p.setBrush(QColor(0, 0, 128));
    p.drawRect(1, 1, 13, 13);
    p.setBrush(Qt::white);
    // A white label at the top and a grey shutter below, with a dark slot cut into the shutter by
    // the fill.
    p.drawRect(3, 1, 9, 6);
    p.setBrush(QColor(192, 192, 192));
    p.drawRect(4, 9, 7, 5);
    p.fillRect(8, 10, 2, 3, QColor(0, 0, 128));
}

void drawSheet(QPainter& p, int x, int y) {
    p.setPen(pen1(Qt::black));
    p.setBrush(Qt::white);
    // An 8 x 10 page ruled with three lines at y + 3, y + 5 and y + 7, each inset by 2 from the
    // sides.
    p.drawRect(x, y, 8, 10);
    for (int i = 0; i < 3; ++i)
        p.drawLine(x + 2, y + 3 + 2 * i, x + 6, y + 3 + 2 * i);
}

void drawCopy(QPainter& p) {
    // The second sheet is drawn last and overlaps the first from (6, 5), so it appears in front.
    drawSheet(p, 1, 1);
    drawSheet(p, 6, 5);
}

void drawPaste(QPainter& p) {
    // A clipboard with a sheet on it.
    p.setPen(pen1(QColor(96, 64, 0)));
    p.setBrush(QColor(192, 128, 64));
    p.drawRect(1, 2, 10, 12);
    p.setBrush(QColor(160, 160, 160));
    // The grey clip straddles the board's top edge.
    p.drawRect(3, 1, 6, 2);
    drawSheet(p, 6, 5);
}

void drawExit(QPainter& p) {
    // A door left ajar with an arrow leaving it.
    p.setPen(pen1(Qt::black));
    p.setBrush(QColor(160, 96, 32));
    p.drawRect(1, 1, 8, 14);
    p.setBrush(QColor(224, 160, 96));
    // The lighter quadrilateral is the open door leaf, narrower at the top to suggest perspective.
    p.drawPolygon(QPolygon({{1, 1}, {6, 3}, {6, 15}, {1, 15}}));
    p.setPen(pen1(QColor(200, 0, 0)));
    p.drawLine(8, 8, 15, 8);
    p.drawLine(12, 5, 15, 8);
    p.drawLine(12, 11, 15, 8);
}

void drawCompass(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(pen1(Qt::black));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 0, 0));
    // Two triangles share the base at y 8: red points up to the north and navy points down.
    p.drawPolygon(QPolygonF({{8, 1.5}, {10.5, 8}, {5.5, 8}}));
    p.setBrush(QColor(0, 0, 128));
    p.drawPolygon(QPolygonF({{8, 14.5}, {10.5, 8}, {5.5, 8}}));
}

void drawHelp(QPainter& p) {
    // A book with a question mark.
    p.setPen(pen1(QColor(0, 0, 96)));
    p.setBrush(QColor(64, 96, 224));
    p.drawRect(2, 1, 11, 14);
    p.setPen(pen1(Qt::white));
    p.setBrush(Qt::NoBrush);
    // The question mark is text in a 12-pixel bold serif, centred in the book's rectangle.
    QFont f(QStringLiteral("Liberation Serif"));
    f.setPixelSize(12);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(2, 1, 12, 14), Qt::AlignCenter, QStringLiteral("?"));
}

void drawHomePage(QPainter& p) {
    // A globe.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(pen1(QColor(0, 64, 128)));
    p.setBrush(QColor(96, 176, 255));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setBrush(Qt::NoBrush);
    // A narrow ellipse and the two crossing lines form the meridian and equator; the green ovals
    // are land.
    p.drawEllipse(QRectF(5, 1.5, 6, 13));
    p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
    p.drawLine(QPointF(8, 1.5), QPointF(8, 14.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 160, 64));
    p.drawEllipse(QRectF(3, 4, 4, 3));
    p.drawEllipse(QRectF(9, 9, 4, 3));
}

void drawAbout(QPainter& p) {
    // An information mark.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(pen1(QColor(0, 0, 128)));
    p.setBrush(QColor(255, 255, 225));
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 160));
    p.drawEllipse(QRectF(6.5, 3, 3, 3));
    p.drawRect(QRectF(6.5, 7, 3, 6));
}

// A magnifying glass, its lens at the top left; the sign goes inside the lens.
void drawMagnifier(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(96, 64, 32), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10.5, 10.5), QPointF(14.5, 14.5));
    p.setPen(pen1(QColor(0, 0, 96)));
    p.setBrush(QColor(224, 240, 255));
    p.drawEllipse(QRectF(1.5, 1.5, 10, 10));
    // Antialiasing is switched off again so that the callers' sign rectangles land on whole
    // pixels.
    p.setRenderHint(QPainter::Antialiasing, false);
}

void drawZoomIn(QPainter& p) {
    drawMagnifier(p);
    // A 6 x 2 bar and a 2 x 6 bar crossing at (6, 6) form the plus; zoom out keeps only the
    // horizontal bar.
    p.fillRect(4, 6, 6, 2, QColor(0, 0, 128));
    p.fillRect(6, 4, 2, 6, QColor(0, 0, 128));
}

void drawZoomOut(QPainter& p) {
    drawMagnifier(p);
    p.fillRect(4, 6, 6, 2, QColor(0, 0, 128));
}

void drawZoomActual(QPainter& p) {
    // A sheet marked 1:1.
    p.setPen(pen1(Qt::black));
    p.setBrush(Qt::white);
    p.drawRect(1, 2, 13, 11);
    const QColor ink(0, 0, 128);
    // Single-pixel strokes: a vertical bar with a serif at each end of the sheet, and two dots at
    // x 7 between them.
    p.fillRect(3, 5, 1, 6, ink);
    p.fillRect(2, 6, 1, 1, ink);
    p.fillRect(7, 6, 1, 1, ink);
    p.fillRect(7, 9, 1, 1, ink);
    p.fillRect(11, 5, 1, 6, ink);
    p.fillRect(10, 6, 1, 1, ink);
}

void drawZoomFit(QPainter& p) {
    // A sheet with arrows out to its four corners.
    p.setPen(pen1(Qt::black));
    p.setBrush(Qt::white);
    p.drawRect(0, 1, 15, 13);
    p.setPen(pen1(QColor(0, 128, 128)));
    p.setBrush(Qt::NoBrush);
    p.drawRect(5, 5, 5, 5);
    p.setPen(pen1(QColor(0, 0, 128)));
    const QPoint corners[4] = {{2, 3}, {13, 3}, {2, 12}, {13, 12}};
    for (const QPoint& c : corners) {
        // Corners in the left or top half point their arrows right or down, the others left or up.
        // For example (13, 12) gives dx = dy = -1, with strokes to (11, 10), (11, 12) and (13,
        // 10), so the head sits at the corner itself.
        const int dx = c.x() < 7 ? 1 : -1;
        const int dy = c.y() < 7 ? 1 : -1;
        p.drawLine(c, c + QPoint(2 * dx, 2 * dy));
        p.drawLine(c, c + QPoint(2 * dx, 0));
        p.drawLine(c, c + QPoint(0, 2 * dy));
    }
}

} // namespace

QPixmap ImageList::picture(int index) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    // The pixmap is filled transparent before painting, so every picture keeps its background
    // clear.
    switch (index) {
    case Copy:
        drawCopy(p);
        break;
    case Paste:
        drawPaste(p);
        break;
    case Exit:
        drawExit(p);
        break;
    case Open:
        drawOpen(p);
        break;
    case Save:
        drawSave(p);
        break;
    case Compass:
        drawCompass(p);
        break;
    case Help:
        drawHelp(p);
        break;
    case HomePage:
        drawHomePage(p);
        break;
    case About:
        drawAbout(p);
        break;
    case ZoomFit:
        drawZoomFit(p);
        break;
    case ZoomActual:
        drawZoomActual(p);
        break;
    case ZoomIn:
        drawZoomIn(p);
        break;
    case ZoomOut:
        drawZoomOut(p);
        break;
    default:
        // The painter is ended before a null pixmap is returned in place of the blank 16 x 16 one;
        // icon turns that null pixmap into an empty QIcon.
        p.end();
        return QPixmap();
    }
    return pm;
}

QIcon ImageList::icon(int index) {
    const QPixmap pm = picture(index);
    return pm.isNull() ? QIcon() : QIcon(pm);
}

QPixmap ImageList::programIcon(int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Drawing uses 32 units whatever the size; size 48 gives a scale of 1.5.
    const qreal s = size / 32.0;
    p.scale(s, s);
    // A plan sheet with radiating lines and a needle pointing north.
    p.setPen(QPen(QColor(0, 128, 128), 1.5));
    p.setBrush(QColor(240, 248, 255));
    p.drawRect(QRectF(2, 2, 28, 28));
    p.setPen(QPen(QColor(0, 0, 128), 1));
    for (int i = 0; i < 8; ++i) {
        p.save();
        p.translate(16, 16);
        // The rays start at 22.5 degrees and step by 45, so none of the eight falls on the
        // north-south line where the needle lies. Each runs 13 units from the centre (16, 16).
        p.rotate(22.5 + 45 * i);
        p.drawLine(QPointF(0, 0), QPointF(0, -13));
        p.restore();
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 0, 0));
    // The needle spans the sheet from y 4 to y 28, red to the north and navy to the south, meeting
    // at the centre.
    p.drawPolygon(QPolygonF({{16, 4}, {19, 16}, {13, 16}}));
    p.setBrush(QColor(0, 0, 128));
    p.drawPolygon(QPolygonF({{16, 28}, {19, 16}, {13, 16}}));
    return pm;
}
