#include "render/BearingGeometry.h"

#include "platform/Extended.h"

#include <cmath>

using Extended::Real;

QPoint BearingGeometry::polarPoint(int cx, int cy, int r, double bearing) {
    // +270 turns "clockwise from up" into "clockwise from +x" on a y-down surface; the
    // product with pi comes before the division so the constants round as intended.
    const Real a = (Real(bearing) + 270) * Extended::Pi / 180;
    const int x = Extended::roundToInt(std::cos(a) * Real(r) + Real(cx));
    const int y = Extended::roundToInt(std::sin(a) * Real(r) + Real(cy));
    return {x, y};
}

std::pair<QPoint, QPoint> BearingGeometry::ArrowheadPoints(QPoint c, QPoint t, int length,
                                                           int halfAngle) {
    const int dx = t.x() - c.x();
    const int dy = t.y() - c.y();
    Real g;
    if (dx != 0 && dy != 0)
        g = std::atan(Real(dy) / Real(dx)) * 180 / Extended::Pi;
    else if (dx == 0 && dy > 0)
        g = 270;
    else if (dx == 0 && dy < 0)
        g = 90;
    else
        g = 0;
    // The principal arctangent loses the half-plane; pointing left adds half a turn.
    const Real h = dx > 0 ? Real(halfAngle) : Real(halfAngle) + 180;
    const Real a1 = (g + h + 90) * Extended::Pi / 180;
    const Real a2 = (g - h + 90) * Extended::Pi / 180;
    auto barb = [&](Real a) {
        return QPoint(
            Extended::roundToInt(std::cos(a + Extended::HalfPi) * Real(length) + Real(t.x())),
            Extended::roundToInt(std::sin(a + Extended::HalfPi) * Real(length) + Real(t.y())));
    };
    return {barb(a1), barb(a2)};
}

long double BearingGeometry::sectorBisector(long double l, long double m) {
    Real b;
    if (l < m)
        b = l + (m - l) / 2;
    else
        b = (l + 360 + m) / 2;
    if (b > 360)
        b -= 360;
    if (b < 0)
        b += 360;
    return b;
}
