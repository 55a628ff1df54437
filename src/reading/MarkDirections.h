#pragma once

#include "reading/SectorTable.h"

#include <QPointF>
#include <QString>

// Where a mark lies seen from the centre, in the terms of the line table.
struct MarkDirection {
    enum class Kind {
        Sector,  // in the sector of `row`, with its two labels
        Centre,  // on the centre: no direction
        Outside, // no drawn sector holds it (the drawing stopped early, or no lines)
        Unknown, // a text of the table or the declination stopped the drawing
    };
    Kind kind = Kind::Outside;
    // The table angle a line through the mark would have, in [0, 360).
    long double angle = 0;
    int row = 0;
    QString label1;
    QString label2;
    // From the centre, in plan pixels.
    long double distance = 0;
};

// The direction of a mark: its screen bearing from the centre (clockwise from up) turned
// back by the line offset gives the table angle; the sector is the first sector of the
// reading, in table order, that holds it, as the overlay draws them (row r's labels between
// line r and line r + 1). A mark on a line belongs to the sector that begins there.
class MarkDirections {
public:
    // Bearings closer than this (in degrees) count as the same: a mark placed on a line
    // stays on it whatever the last bits of the arc tangent say.
    static constexpr long double SameBearing = 1e-9L;

    static MarkDirection of(QPointF mark, QPointF centre, const SectorTable& lines);

    // The angle to 0.1 degree, "0.0" to "359.9".
    static QString angleText(long double angle);
    // What shows for a mark on the centre.
    static QString centreText() { return QStringLiteral("中心"); }
};
