#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QVector>

#include <functional>

struct CentroidOutcome {
    enum class Status { Ok, TooSmall, NoFreeColour, Cancelled };
    Status status = Status::Ok;
    // The area-halving point. After a cancel only the coordinates flagged below are valid:
    // the scans write each coordinate as they pass half of the area, and a stop keeps what
    // was written.
    QPoint point;
    bool hasX = false;
    bool hasY = false;
    // Red value of the fill colour (v, 0, 0); -1 when no value was free or none was chosen.
    int fillValue = -1;
    qint64 filledPixels = 0;
};

// The point that halves a traced area in x and in y, measured on a picture of the area.
//
// The polygon is filled in the largest pure red (v, 0, 0), v from 255 down, that no pixel of
// its bounding rectangle shows, outline included; x is the column where the filled pixels
// counted column by column from the left reach half of the total, y the row where those
// counted row by row from the top do (each the last pixel visited while the running count
// equals half). Fewer than 200 filled pixels is too small to measure.
class AreaCentroid {
public:
    enum Phase { ColourSearch = 1, Count = 2, ColumnScan = 3, RowScan = 4 };
    static constexpr int MinimumPixels = 200;
    // Most vertices a traced area may have, wherever it is traced.
    static constexpr int MaxVertices = 1024;

    // progress(phase, line) runs before each scan line (a row, or a column in the column
    // scan) and stops the computation when it answers false. filled(v) runs once the fill
    // colour is chosen, so that a caller can show the fill.
    static CentroidOutcome compute(const QImage& snapshot, const QVector<QPoint>& vertices,
                                   const std::function<bool(int phase, int row)>& progress = {},
                                   const std::function<void(int fillValue)>& filled = {});

    // The rectangle searched and scanned: the vertices' bounds widened from the start values
    // (area width - 1, area height - 1, 0, 0); empty when there are no vertices.
    static QRect boundingRect(QSize area, const QVector<QPoint>& vertices);
};
