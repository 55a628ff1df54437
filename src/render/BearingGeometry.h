#pragma once

#include <QPoint>

#include <utility>

// Bearings are degrees clockwise from the top of a y-down surface (0 up, 90 right).
// All arithmetic runs in extended precision; every pixel coordinate comes from the
// rounded conversion (ties to even) so that lines, labels and the needle land on the
// same pixels wherever they are computed.
class BearingGeometry {
public:
    // The point at distance r from (cx, cy) along the bearing.
    static QPoint polarPoint(int cx, int cy, int r, double bearing);

    // The two barb ends of an arrowhead with its tip at t on a shaft coming from c,
    // each `length` from the tip and turned by +/- halfAngle degrees from the shaft.
    static std::pair<QPoint, QPoint> ArrowheadPoints(QPoint c, QPoint t, int length, int halfAngle);

    // The bearing halfway from l clockwise to m (callers never pass l == m). A result of
    // exactly 360 is kept: the overlay treats it as the top of the area.
    static long double sectorBisector(long double l, long double m);
};
