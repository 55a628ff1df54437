#pragma once

#include <QPointF>
#include <QVector>

#include <optional>

// Centres computed from a traced outline itself rather than from a picture of it.
//
// The area is the one the fill shows: the even-odd rule, so a self-crossing outline counts
// each of its lobes once and a region it wraps twice not at all.
class OutlineGeometry {
public:
    struct Moments {
        long double area = 0; // even-odd area
        long double sumX = 0; // first moment about the y axis: integral of x over the area
        long double sumY = 0; // first moment about the x axis
    };

    static Moments moments(const QVector<QPointF>& outline);
    // The balancing point of the area cut out of card; none when the area is zero.
    static std::optional<QPointF> centreOfMass(const QVector<QPointF>& outline);
    // The centre of the outline's bounding rectangle; none without vertices.
    static std::optional<QPointF> boxCentre(const QVector<QPointF>& outline);
};
