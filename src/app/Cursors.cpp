/*
 * Draws the two cursor pictures with QPainter on transparent 32 x 32 ARGB images and turns the
 * chosen one into a monochrome QCursor. cursor() reads picture() pixel by pixel: a pixel with
 * alpha below 128 stays out of the mask and shows as transparent, an opaque dark pixel sets both
 * bitmaps and shows black, and an opaque light pixel sets only the mask and shows white. hotSpot()
 * gives the click point that matches each drawing.
 */
#include "app/Cursors.h"

#include <QBitmap>
#include <QPainter>
#include <QPolygon>

namespace {

QImage drawPenLine() {
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    // With antialiasing off, every pixel comes out fully black, fully white or transparent, so the
    // thresholds in cursor() meet no grey edge pixels.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::black, 1));
    // Body slanting up to the right, white inside a black outline.
    p.setBrush(Qt::white);
    const QPolygon body({{5, 21}, {25, 1}, {30, 6}, {10, 26}});
    p.drawPolygon(body);
    // Eraser end.
    p.setBrush(Qt::black);
    p.drawPolygon(QPolygon({{22, 4}, {25, 1}, {30, 6}, {27, 9}}));
    // Sharpened wood down to the tip at the bottom left corner.
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygon({{5, 21}, {10, 26}, {0, 31}}));
    // These black pixels darken the tip, so the hot spot at (0, 31) is a black pixel.
    p.drawLine(0, 31, 2, 29);
    p.drawPoint(0, 31);
    p.drawPoint(1, 30);
    return img;
}

QImage drawPoint() {
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    // A white halo keeps the black figure visible on dark plans.
    p.setPen(QPen(Qt::white, 1));
    p.drawEllipse(QRect(1, 1, 20, 20));
    p.setPen(QPen(Qt::black, 1));
    // The black circle is one pixel wider than the white one, so the white ring lies just inside
    // it.
    p.drawEllipse(QRect(0, 0, 22, 22));
    // The two lines cross at (11, 11), which hotSpot() returns for this shape.
    p.drawLine(0, 11, 22, 11);
    p.drawLine(11, 0, 11, 22);
    return img;
}

} // namespace

QImage Cursors::picture(Shape shape) {
    // Any shape other than PenLine, Point included, gets the point picture.
    return shape == PenLine ? drawPenLine() : drawPoint();
}

QPoint Cursors::hotSpot(Shape shape) {
    return shape == PenLine ? QPoint(0, 31) : QPoint(11, 11);
}

QCursor Cursors::cursor(Shape shape) {
    const QImage img = picture(shape);
    QImage bits(32, 32, QImage::Format_MonoLSB);
    QImage mask(32, 32, QImage::Format_MonoLSB);
    // Both bitmaps use the same two-entry palette, where index 1 is a set bit, and both start
    // cleared.
    for (QImage* m : {&bits, &mask}) {
        m->setColorCount(2);
        m->setColor(0, QColor(Qt::white).rgb());
        m->setColor(1, QColor(Qt::black).rgb());
        m->fill(0);
    }
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb px = img.pixel(x, y);
            // Example: a transparent pixel (alpha 0) is skipped and stays transparent, while the
            // pen's opaque pixels (alpha 255) go on.
            if (qAlpha(px) < 128)
                continue;
            mask.setPixel(x, y, 1);
            // White (gray 255) sets only the mask and shows white; black (gray 0) sets both
            // bitmaps and shows black.
            if (qGray(px) < 128)
                bits.setPixel(x, y, 1);
        }
    }
    const QPoint hot = hotSpot(shape);
    return QCursor(QBitmap::fromImage(bits), QBitmap::fromImage(mask), hot.x(), hot.y());
}
