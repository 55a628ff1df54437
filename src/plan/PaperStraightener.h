#pragma once

#include <QImage>
#include <QList>
#include <QPointF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QTransform>

#include <array>

// Straightens a photo of a paper plan: the paper's four corners, as they lie on the photo,
// are pulled out to a rectangle of the paper's proportions. Points are plan coordinates, in
// which (x, y) is the middle of pixel (x, y).
class PaperStraightener {
public:
    // Top left, top right, bottom right, bottom left: clockwise on the screen.
    using Corners = std::array<QPointF, 4>;

    struct Paper {
        QString name;
        QSizeF size; // width × height, any unit
    };
    // A4 and A3, upright and lying.
    static QList<Paper> papers();

    // Why the corners cannot be straightened (three in a line, edges that cross, corners
    // given the other way round), or empty.
    static QString cornersProblem(const Corners& corners);

    // The straightened picture's size: its longer side as long as the longer of the two
    // opposite edges that become it, the other side from the proportions.
    static QSize resultSize(const Corners& corners, QSizeF proportions);

    // Maps plan points of the photo onto the straightened picture of that size.
    static QTransform transform(const Corners& corners, QSize result);
    static QPointF map(const QTransform& transform, QPointF point);

    struct Result {
        QImage image;
        QTransform transform; // map() takes a point of the photo onto the image
        QString error;
        bool ok() const { return error.isEmpty(); }
    };
    // The straightened picture, drawn smooth at the photo's resolution, white beyond the
    // photo's edges. A bad set of corners or proportions, or a result beyond the picture
    // limits, gives an error and no image.
    static Result straighten(const QImage& photo, const Corners& corners, QSizeF proportions);
};
