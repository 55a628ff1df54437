#pragma once

#include <QPoint>
#include <QRect>
#include <QVector>

#include <vector>

// The pixels a polygon covers when it is filled with the alternate (even-odd) rule and
// outlined with a one-pixel pen of the same colour, kept as spans per row.
//
// Interior: pixel (x, y) is inside when its sample point (x, y) lies inside by the even-odd
// rule, left and top edges included, right and bottom edges excluded. Outline: every edge,
// the closing one too, as a one-pixel line through its two end points. Fewer than two
// vertices cover nothing (such a polygon cannot be drawn).
class PolygonRaster {
public:
    struct Span {
        int left;  // inclusive
        int right; // inclusive
    };

    PolygonRaster(const QVector<QPoint>& vertices, const QRect& clip);

    // The pixels of the one-pixel line from a to b, both ends included, in order from a; the
    // same pixels the outline uses for that edge.
    static QVector<QPoint> linePixels(QPoint a, QPoint b);

    // Rows top() .. top() + rowCount() - 1 may hold spans; all others are empty.
    int top() const { return top_; }
    int rowCount() const { return int(rows_.size()); }
    // Disjoint spans in increasing order, clipped to the clip rectangle.
    const std::vector<Span>& row(int y) const;
    bool contains(int x, int y) const;
    qint64 pixelCount() const;

private:
    void addInterior(const QVector<QPoint>& v);
    void addEdge(QPoint a, QPoint b);
    void addRun(int y, int left, int right);
    void normalise();

    QRect clip_;
    int top_ = 0;
    std::vector<std::vector<Span>> rows_;
};
