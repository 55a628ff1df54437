#pragma once

// A sheet ruled with a grid, the same sheet photographed at a slant, and the measure of how
// straight and even the grid's lines come back.

#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QTransform>
#include <QVector>

#include <array>

namespace PerspectiveGrid {

constexpr int Pitch = 50;
constexpr int LineWidth = 3;

// White, with dark lines LineWidth wide every Pitch pixels, the first at Pitch / 2.
inline QImage sheet(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    for (int x = Pitch / 2; x + LineWidth <= size.width(); x += Pitch)
        p.fillRect(x, 0, LineWidth, size.height(), Qt::black);
    for (int y = Pitch / 2; y + LineWidth <= size.height(); y += Pitch)
        p.fillRect(0, y, size.width(), LineWidth, Qt::black);
    return image;
}

// The sheet laid into a photo of photoSize so that its corners fall on the plan points
// corners (top left, top right, bottom right, bottom left), on a grey desk.
inline QImage photographed(const QImage& sheet, QSize photoSize,
                           const std::array<QPointF, 4>& corners) {
    QImage photo(photoSize, QImage::Format_RGB32);
    photo.fill(QColor(150, 150, 150));
    QPolygonF to;
    for (QPointF c : corners)
        to << c + QPointF(0.5, 0.5);
    const QRectF r(QPointF(0, 0), QSizeF(sheet.size()));
    QTransform t;
    QTransform::quadToQuad(QPolygonF({r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()}),
                           to, t);
    QPainter p(&photo);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setTransform(t);
    p.drawImage(0, 0, sheet);
    return photo;
}

// The middles of the columns (vertical) or rows that are dark over nearly their whole length:
// a straight line across the picture. A slanted or bent line darkens no column whole.
inline QVector<double> straightLines(const QImage& image, Qt::Orientation orientation) {
    const bool columns = orientation == Qt::Vertical;
    const int count = columns ? image.width() : image.height();
    const int along = columns ? image.height() : image.width();
    // Leave out the margins, where the photo's edge may blur the sheet's.
    const int from = along / 40;
    const int to = along - from;
    QVector<double> middles;
    int runStart = -1;
    for (int i = 0; i <= count; ++i) {
        bool dark = false;
        if (i < count) {
            int n = 0;
            for (int j = from; j < to; ++j)
                n += qGray(columns ? image.pixel(i, j) : image.pixel(j, i)) < 128;
            dark = n >= (to - from) * 97 / 100;
        }
        if (dark && runStart < 0)
            runStart = i;
        if (!dark && runStart >= 0) {
            middles << (runStart + i - 1) / 2.0;
            runStart = -1;
        }
    }
    return middles;
}

} // namespace PerspectiveGrid
