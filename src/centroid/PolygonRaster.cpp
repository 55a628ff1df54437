/*
 * Builds a polygon's covered pixels once, at construction, as sorted spans per row. The
 * constructor limits the rows to the polygon's height inside the clip. addInterior then adds the
 * even-odd interior runs, and addEdge adds each edge's one-pixel line. normalise sorts and merges
 * every row so that row, contains and pixelCount can scan spans in order. Coordinates are worked
 * in 64-bit integers with exact floor, ceiling and rounding divisions. linePixels walks an edge's
 * pixels by the same rule as addEdge, without clipping and in order from its first point.
 */
#include "centroid/PolygonRaster.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

using i64 = std::int64_t;

// C++ division truncates toward zero, so a negative inexact quotient is lowered by one: -7 / 2
// gives -3, then -4.
i64 floorDiv(i64 n, i64 d) { // d > 0
    i64 q = n / d;
    if (n % d != 0 && n < 0)
        --q;
    return q;
}

// Raises a positive inexact quotient: 7 / 2 gives 3, then 4; -7 / 2 stays -3.
i64 ceilDiv(i64 n, i64 d) { // d > 0
    i64 q = n / d;
    if (n % d != 0 && n > 0)
        ++q;
    return q;
}

// Nearest integer to n / d, halves upwards (d > 0).
i64 roundDiv(i64 n, i64 d) {
    // floor((2n + d) / 2d) equals floor(n/d + 1/2): n=5, d=2 gives floor(12/4)=3, so 2.5 goes to
    // 3; n=-5, d=2 gives floor(-8/4)=-2.
    return floorDiv(2 * n + d, 2 * d);
}

// row returns a reference, so rows out of range need a lasting empty vector to refer to.
const std::vector<PolygonRaster::Span> kNoSpans;

} // namespace

PolygonRaster::PolygonRaster(const QVector<QPoint>& vertices, const QRect& clip) : clip_(clip) {
    // rows_ stays empty here, so every row is empty and pixelCount is 0.
    if (vertices.size() < 2 || clip.isEmpty())
        return;
    int minY = vertices[0].y(), maxY = minY;
    for (const QPoint& p : vertices) {
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
    }
    // QRect::bottom is inclusive; vertices from y 10 to 50 with clip rows 0 to 29 give top_ 10 and
    // 20 rows.
    top_ = std::max(minY, clip.top());
    const int bottom = std::min(maxY, clip.bottom());
    if (bottom < top_)
        return;
    rows_.resize(std::size_t(bottom - top_ + 1));

    // rows_ must be sized first, since addRun drops runs outside it; interior and edge runs may
    // overlap, which normalise merges.
    addInterior(vertices);
    for (qsizetype i = 0; i < vertices.size(); ++i)
        addEdge(vertices[i], vertices[(i + 1) % vertices.size()]);
    normalise();
}

QVector<QPoint> PolygonRaster::linePixels(QPoint a, QPoint b) {
    QVector<QPoint> pixels;
    // The walk always runs along increasing x on a shallow line and increasing y on a steep one,
    // as in addEdge, so a-to-b and b-to-a cover the same pixels; the reversal afterwards restores
    // the order from a.
    const bool reversed = std::llabs(i64(b.x()) - a.x()) >= std::llabs(i64(b.y()) - a.y())
                              ? a.x() > b.x()
                              : a.y() > b.y();
    if (reversed)
        std::swap(a, b);
    const i64 dx = i64(b.x()) - a.x();
    const i64 dy = i64(b.y()) - a.y();
    if (std::llabs(dx) >= std::llabs(dy)) {
        // One pixel per column, y rounded from the exact line with halves upward; dx is 0 here
        // only when both ends coincide, giving one pixel.
        for (i64 x = a.x(); x <= b.x(); ++x)
            pixels.append(
                QPoint(int(x), int(dx == 0 ? a.y() : a.y() + roundDiv((x - a.x()) * dy, dx))));
    } else {
        // One pixel per row; dy is positive here because its size exceeds that of dx.
        for (i64 y = a.y(); y <= b.y(); ++y)
            pixels.append(QPoint(int(a.x() + roundDiv((y - a.y()) * dx, dy)), int(y)));
    }
    if (reversed)
        std::reverse(pixels.begin(), pixels.end());
    return pixels;
}

const std::vector<PolygonRaster::Span>& PolygonRaster::row(int y) const {
    if (y < top_ || y >= top_ + rowCount())
        return kNoSpans;
    return rows_[std::size_t(y - top_)];
}

bool PolygonRaster::contains(int x, int y) const {
    // Spans are sorted and disjoint, so the scan can stop at the first span starting right of x.
    for (const Span& s : row(y)) {
        if (x < s.left)
            return false;
        if (x <= s.right)
            return true;
    }
    return false;
}

qint64 PolygonRaster::pixelCount() const {
    // Summed in 64 bits so a large clip cannot overflow an int.
    qint64 n = 0;
    for (const auto& r : rows_)
        for (const Span& s : r)
            n += s.right - s.left + 1;
    return n;
}

void PolygonRaster::addInterior(const QVector<QPoint>& v) {
    // Crossings of every scan line with the edges, as the first pixel column at or right of
    // the crossing; sorting those gives the same pairs as sorting the exact crossings.
    std::vector<std::vector<int>> crossings(rows_.size());
    const int n = int(v.size());
    const int last = top_ + rowCount() - 1;
    for (int i = 0; i < n; ++i) {
        QPoint a = v[i], b = v[(i + 1) % n];
        if (a.y() == b.y())
            continue;
        if (a.y() > b.y())
            std::swap(a, b);
        // Half-open in y: the upper end belongs to the edge, the lower end does not.
        const int y0 = std::max(a.y(), top_);
        const int y1 = std::min(b.y() - 1, last);
        const i64 dy = i64(b.y()) - a.y();
        const i64 dx = i64(b.x()) - a.x();
        for (int y = y0; y <= y1; ++y) {
            // The edge meets row y at a.x + (y - a.y)·dx/dy, and ceilDiv takes the first column at
            // or right of it, so a pixel exactly on a left edge is inside; edge (0,0)-(3,2) on row
            // 1 crosses at 1.5, giving column 2.
            const i64 x = a.x() + ceilDiv((i64(y) - a.y()) * dx, dy);
            crossings[std::size_t(y - top_)].push_back(
                int(std::clamp<i64>(x, i64(clip_.left()) - 1, i64(clip_.right()) + 1)));
        }
    }
    for (std::size_t r = 0; r < crossings.size(); ++r) {
        auto& c = crossings[r];
        std::sort(c.begin(), c.end());
        // Pairing the sorted crossings first-second, third-fourth is the even-odd rule; a run ends
        // one column before its right crossing, which lies outside, and equal crossings give no
        // pixel.
        for (std::size_t k = 0; k + 1 < c.size(); k += 2)
            if (c[k + 1] > c[k])
                addRun(top_ + int(r), c[k], c[k + 1] - 1);
    }
}

void PolygonRaster::addEdge(QPoint a, QPoint b) {
    const i64 dx = i64(b.x()) - a.x();
    const i64 dy = i64(b.y()) - a.y();
    if (std::llabs(dx) >= std::llabs(dy)) {
        // One pixel per column, walked left to right whatever the edge's direction, so an
        // edge and its reverse cover the same pixels.
        if (a.x() > b.x())
            std::swap(a, b);
        const i64 ddx = i64(b.x()) - a.x();
        const i64 ddy = i64(b.y()) - a.y();
        // Only columns inside the clip are walked.
        const int x0 = std::max(a.x(), clip_.left());
        const int x1 = std::min(b.x(), clip_.right());
        // Neighbouring pixels on one row are gathered into a single run before being added.
        int runY = 0, runL = 0, runR = -1;
        bool open = false;
        for (int x = x0; x <= x1; ++x) {
            const i64 y = ddx == 0 ? a.y() : a.y() + roundDiv((i64(x) - a.x()) * ddy, ddx);
            if (open && y == runY && x == runR + 1) {
                runR = x;
                continue;
            }
            if (open)
                addRun(runY, runL, runR);
            // A run on a row outside the clip is followed but never added.
            open = y >= clip_.top() && y <= clip_.bottom();
            runY = int(y);
            runL = runR = x;
        }
        if (open)
            addRun(runY, runL, runR);
    } else {
        if (a.y() > b.y())
            std::swap(a, b);
        const i64 ddx = i64(b.x()) - a.x();
        const i64 ddy = i64(b.y()) - a.y();
        // One pixel per row, rows limited to the clip and each column checked against it.
        const int y0 = std::max(a.y(), clip_.top());
        const int y1 = std::min(b.y(), clip_.bottom());
        for (int y = y0; y <= y1; ++y) {
            const i64 x = a.x() + roundDiv((i64(y) - a.y()) * ddx, ddy);
            if (x >= clip_.left() && x <= clip_.right())
                addRun(y, int(x), int(x));
        }
    }
}

void PolygonRaster::addRun(int y, int left, int right) {
    if (y < top_ || y >= top_ + rowCount())
        return;
    // A run wholly outside the clip ends with left above right and is dropped.
    left = std::max(left, clip_.left());
    right = std::min(right, clip_.right());
    if (left <= right)
        rows_[std::size_t(y - top_)].push_back({left, right});
}

void PolygonRaster::normalise() {
    for (auto& r : rows_) {
        if (r.size() < 2)
            continue;
        // Runs touching or overlapping (left at most right + 1) merge: [2,5] and [6,8] become
        // [2,8], and [3,4] inside [2,8] vanishes.
        std::sort(r.begin(), r.end(), [](const Span& a, const Span& b) { return a.left < b.left; });
        std::size_t out = 0;
        for (std::size_t i = 1; i < r.size(); ++i) {
            if (r[i].left <= r[out].right + 1)
                r[out].right = std::max(r[out].right, r[i].right);
            else
                r[++out] = r[i];
        }
        // out indexes the last kept span.
        r.resize(out + 1);
    }
}
