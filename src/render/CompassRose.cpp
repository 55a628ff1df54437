#include "render/CompassRose.h"

#include "render/BearingGeometry.h"

#include <QPainter>
#include <QPainterPath>

#include <cstdlib>

namespace {

QImage& rgb32(QImage& target) {
    if (target.format() != QImage::Format_RGB32)
        target = target.convertToFormat(QImage::Format_RGB32);
    return target;
}

// The raster operations leave the unused top byte of a pixel inverted; Format_RGB32
// requires it to be 0xFF.
void restoreOpaque(QImage& target, const QRect& box) {
    const QRect r = box.intersected(target.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(target.scanLine(y));
        for (int x = r.left(); x <= r.right(); ++x)
            line[x] |= 0xFF000000u;
    }
}

// A line drawn by inverting, from `from` up to but not including `to`, so that joined
// segments invert each shared end once.
void invertLine(QImage& target, QPoint origin, QPoint from, QPoint to) {
    int x = from.x();
    int y = from.y();
    const int dx = std::abs(to.x() - x);
    const int dy = -std::abs(to.y() - y);
    const int sx = x < to.x() ? 1 : -1;
    const int sy = y < to.y() ? 1 : -1;
    int err = dx + dy;
    while (x != to.x() || y != to.y()) {
        const int px = origin.x() + x;
        const int py = origin.y() + y;
        if (px >= 0 && py >= 0 && px < target.width() && py < target.height()) {
            auto* line = reinterpret_cast<QRgb*>(target.scanLine(py));
            line[px] = ~line[px] | 0xFF000000u;
        }
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

} // namespace

CompassRose::Figure CompassRose::figure(int size, int northOffset) {
    Figure f;
    f.b = size / 20;
    f.corner = 4 * f.b;
    f.r = (size - 2 * f.b) / 2;
    f.c = f.b + f.r;
    f.tail = BearingGeometry::polarPoint(f.c, f.c, f.r, double(northOffset + 180));
    f.tip = BearingGeometry::polarPoint(f.c, f.c, f.r, double(northOffset));
    f.barbLength = 5 * f.b;
    const auto [p1, p2] =
        BearingGeometry::ArrowheadPoints(QPoint(f.c, f.c), f.tip, f.barbLength, 20);
    f.p1 = p1;
    f.p2 = p2;
    return f;
}

void CompassRose::draw(QImage& target, QPoint topLeft, int size, int northOffset) {
    drawFace(target, topLeft, size);
    drawNeedle(target, topLeft, size, northOffset);
}

void CompassRose::drawFace(QImage& target, QPoint topLeft, int size) {
    if (size <= 0 || rgb32(target).isNull())
        return;
    const Figure f = figure(size, 0);
    {
        QPainter p(&target);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.translate(topLeft);

        // The rounded square shows the picture inverted.
        p.setCompositionMode(QPainter::RasterOp_NotDestination);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        QPainterPath square;
        square.addRoundedRect(QRectF(0, 0, size, size), f.corner / 2.0, f.corner / 2.0);
        p.drawPath(square);

        // White AND NOT destination inverts the disc back to the picture; the black pen
        // makes its rim black whatever lies under it.
        p.setCompositionMode(QPainter::RasterOp_SourceAndNotDestination);
        QPen rim(Qt::black);
        rim.setWidth(0);
        rim.setCosmetic(true);
        p.setPen(rim);
        p.setBrush(Qt::white);
        const int d = size - 2 * f.b - 1;
        if (d >= 0)
            p.drawEllipse(QRect(f.b, f.b, d, d));
    }
    restoreOpaque(target, QRect(topLeft, QSize(size, size)));
}

void CompassRose::drawNeedle(QImage& target, QPoint topLeft, int size, int northOffset) {
    if (size <= 0 || rgb32(target).isNull())
        return;
    const Figure f = figure(size, northOffset);
    // Black pen OR NOT destination: every pixel crossed is inverted, so the needle reads
    // on any plan. One path: tail, tip, first barb, second barb.
    invertLine(target, topLeft, f.tail, f.tip);
    invertLine(target, topLeft, f.tip, f.p1);
    invertLine(target, topLeft, f.p1, f.p2);
}

void CompassRose::drawOnPaper(QPainter& painter, QPoint topLeft, int size, int northOffset,
                              qreal penWidth) {
    if (size <= 0)
        return;
    const Figure f = figure(size, northOffset);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(topLeft);

    // The square with the disc cut out, so that the plan shows through the disc.
    const int d = size - 2 * f.b - 1;
    QPainterPath face;
    face.setFillRule(Qt::OddEvenFill);
    face.addRoundedRect(QRectF(0, 0, size, size), f.corner / 2.0, f.corner / 2.0);
    if (d >= 0)
        face.addEllipse(QRectF(f.b, f.b, d, d));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPath(face);

    QPen pen(Qt::black);
    pen.setWidthF(penWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Strokes run through the pixel centres, where the screen's lines lie.
    painter.translate(0.5, 0.5);
    if (d >= 0)
        painter.drawEllipse(QRectF(f.b, f.b, d, d));
    // Tail to tip, then the barbs: tip, first barb, second barb, as on screen.
    const QPoint needle[] = {f.tail, f.tip, f.p1, f.p2};
    painter.drawPolyline(needle, 4);
    painter.restore();
}
