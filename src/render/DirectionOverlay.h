#pragma once

#include "reading/DirectionTable.h"
#include "reading/SectorTable.h"

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QSize>

#include <optional>

class QPainter;

// What one drawing of the direction lines reads: the table with north and the declination,
// as the reading takes them, and what only the drawing needs.
struct OverlayInputs : DirectionTable {
    QFont labelFont;
    QColor label1Color = QColor(0, 128, 128);
    QColor label2Color = QColor(0, 0, 255);
    // Line width in the painter's units; 0 is one device pixel, as on screen. Paper needs
    // lines that a printer does not thin away.
    qreal lineWidth = 0;
    // The drawing toggle: when off nothing is drawn, but every cell is still read and
    // converted, so a text that is not a number is reported all the same.
    bool drawingToggle = true;
};

// A drawing ends as its reading did, or on an arithmetic error of its own (row -1).
using OverlayResult = ReadingResult;

// The pointer at the edge of the area toward a centre that lies outside it: a shaft from the
// tail to the tip, the tip just inside the edge nearest the centre, and the two barbs of its
// head.
struct CentreArrow {
    QPoint tip;
    QPoint tail;
    QPoint barb1;
    QPoint barb2;
};

// The direction lines radiating from the centre and each sector's two labels at the
// border of the picture area, in the middle of the sector. The centre may lie outside the
// area (a scrolled or zoomed view): the lines still radiate from it, clipped to the area,
// each sector's labels stand where its middle leaves the area (none where it never crosses
// it), and an arrow at the edge points toward the centre.
class DirectionOverlay {
public:
    // Draws onto the painter of the picture-area image of the given size. The painter's
    // state is restored afterwards. Never shows a message: the caller reports the result.
    // The lines are the sectors DirectionReading reads from the same inputs.
    static OverlayResult draw(QPainter& painter, QSize area, QPoint center,
                              const OverlayInputs& in);
    // The arrow toward a centre outside the area; none for a centre on or inside it.
    static std::optional<CentreArrow> centreArrow(QSize area, QPoint center);
};
