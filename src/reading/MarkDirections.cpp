/*
 * Places a mark relative to the centre and the direction-line sectors. It turns the screen bearing
 * into a table angle by removing the line offset, then looks for the first sector whose span holds
 * the bearing. It also formats angles to tenths of a degree.
 */
#include "reading/MarkDirections.h"

#include "platform/Extended.h"

#include <cmath>

using Extended::Real;

namespace {

// Into [0, 360), with values a hair below 360 or above 0 taken as 0.
Real turned(Real degrees) {
    Real d = std::fmod(degrees, Real(360));
    if (d < 0)
        d += 360;
    // Folds near-boundary values to 0: 359.9999999999 and 1e-12 both become 0.
    if (d < MarkDirections::SameBearing || 360 - d < MarkDirections::SameBearing)
        d = 0;
    return d;
}

} // namespace

MarkDirection MarkDirections::of(QPointF mark, QPointF centre, const SectorTable& lines) {
    MarkDirection out;
    const Real dx = Real(mark.x()) - Real(centre.x());
    const Real dy = Real(mark.y()) - Real(centre.y());
    out.distance = std::sqrt(dx * dx + dy * dy);
    if (out.distance < SameBearing) {
        out.kind = MarkDirection::Kind::Centre;
        return out;
    }
    // y grows downwards: up is -y, and the bearing turns clockwise from it.
    const Real bearing = turned(std::atan2(dx, -dy) * 180 / Extended::Pi);
    // The angle is filled in even when the reading failed, so an `Unknown` mark still shows one.
    out.angle = turned(bearing - lines.lineOffset);
    if (!lines.result.ok) {
        out.kind = MarkDirection::Kind::Unknown;
        return out;
    }
    for (const LineSector& s : lines.sectors) {
        const Real span =
            s.bearing < s.nextBearing ? s.nextBearing - s.bearing : s.nextBearing + 360 - s.bearing;
        // The margin makes a mark exactly on the next line fall to the sector that begins there.
        if (turned(bearing - s.bearing) < span - SameBearing) {
            out.kind = MarkDirection::Kind::Sector;
            out.row = s.row;
            out.label1 = s.label1;
            out.label2 = s.label2;
            return out;
        }
    }
    out.kind = MarkDirection::Kind::Outside;
    return out;
}

QString MarkDirections::angleText(long double angle) {
    // 359.96 rounds to 360.0, which is 0.0.
    Real tenths = std::round(Real(angle) * 10);
    if (tenths >= 3600)
        tenths -= 3600;
    return QString::number(double(tenths) / 10, 'f', 1);
}
