#include "centroid/AreaCentroid.h"

#include "centroid/PolygonRaster.h"

#include <algorithm>
#include <bitset>
#include <optional>
#include <vector>

namespace {

using Status = CentroidOutcome::Status;

// Which pure reds (v, 0, 0) occur in the rectangle; false when stopped.
bool scanReds(const QImage& image, const QRect& rect, std::bitset<256>& present,
              const std::function<bool(int, int)>& progress) {
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        if (progress && !progress(AreaCentroid::ColourSearch, y))
            return false;
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QRgb p = line[x];
            if ((p & 0xFFFFu) == 0)
                present.set((p >> 16) & 0xFFu);
        }
    }
    return true;
}

// One halving scan, line by line in scan order; totals[i] is the count of filled pixels in
// line first + i. The scan writes the line's coordinate at every pixel it visits while the
// running count of filled pixels equals half:
//   - a line that ends with the count at exactly half writes its coordinate;
//   - the line that takes the count past half writes it too, unless the count was at half
//     when the line began and its first pixel is filled: then the line before keeps it.
// The scan ends as soon as its value is final, so that line is not visited at all in the
// second case. progress runs before every visited line; a stop keeps what was written by
// then, nothing while the count has not reached half.
struct ScanResult {
    bool finished = false;
    std::optional<int> written;
};

ScanResult halvingScan(int phase, int first, const std::vector<qint64>& totals, qint64 half,
                       const std::function<bool(int line)>& firstPixelFilled,
                       const std::function<bool(int, int)>& progress) {
    ScanResult scan;
    qint64 before = 0;
    for (std::size_t i = 0; i < totals.size(); ++i) {
        const int line = first + int(i);
        const bool passesHalf = before + totals[i] > half;
        if (passesHalf && before == half && firstPixelFilled(line))
            break;
        if (progress && !progress(phase, line))
            return scan;
        if (passesHalf) {
            scan.written = line;
            break;
        }
        before += totals[i];
        if (before == half)
            scan.written = line;
    }
    scan.finished = true;
    return scan;
}

} // namespace

QRect AreaCentroid::boundingRect(QSize area, const QVector<QPoint>& vertices) {
    if (vertices.isEmpty())
        return {};
    int minX = area.width() - 1, minY = area.height() - 1, maxX = 0, maxY = 0;
    for (const QPoint& p : vertices) {
        maxX = std::max(maxX, p.x());
        maxY = std::max(maxY, p.y());
        minX = std::min(minX, p.x());
        minY = std::min(minY, p.y());
    }
    return QRect(QPoint(minX, minY), QPoint(maxX, maxY));
}

CentroidOutcome AreaCentroid::compute(const QImage& snapshot, const QVector<QPoint>& vertices,
                                      const std::function<bool(int phase, int row)>& progress,
                                      const std::function<void(int fillValue)>& filled) {
    CentroidOutcome out;
    QImage image = snapshot;
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image = snapshot.convertToFormat(QImage::Format_RGB32);

    const QRect rect = boundingRect(image.size(), vertices);
    // Pixels beyond the picture have no colour: they neither block a fill value nor count.
    const QRect visible = rect.intersected(image.rect());

    std::bitset<256> present;
    if (!scanReds(image, visible, present, progress)) {
        out.status = Status::Cancelled;
        return out;
    }
    int v = 255;
    while (v >= 0 && present.test(std::size_t(v)))
        --v;
    if (v < 0) {
        out.status = Status::NoFreeColour;
        return out;
    }
    out.fillValue = v;
    if (filled)
        filled(v);

    // The fill colour is absent from the rectangle and the polygon lies within it, so after
    // the fill the pixels of that colour are exactly the polygon's pixels.
    const PolygonRaster fill(vertices, visible);

    // Count, row by row, keeping the per-row and per-column totals for the two scans.
    const int width = std::max(visible.width(), 0);
    std::vector<qint64> columnDelta(std::size_t(width) + 1, 0);
    std::vector<qint64> rowTotal(std::size_t(std::max(visible.height(), 0)), 0);
    qint64 count = 0;
    for (int y = visible.top(); y <= visible.bottom(); ++y) {
        if (progress && !progress(Count, y)) {
            out.status = Status::Cancelled;
            return out;
        }
        qint64 n = 0;
        for (const PolygonRaster::Span& s : fill.row(y)) {
            n += s.right - s.left + 1;
            columnDelta[std::size_t(s.left - visible.left())] += 1;
            columnDelta[std::size_t(s.right - visible.left() + 1)] -= 1;
        }
        rowTotal[std::size_t(y - visible.top())] = n;
        count += n;
    }
    out.filledPixels = count;

    const qint64 half = count / 2;
    if (half < MinimumPixels / 2) {
        out.status = Status::TooSmall;
        return out;
    }

    std::vector<qint64> columnTotal(std::size_t(width), 0);
    qint64 inColumn = 0;
    for (int i = 0; i < width; ++i)
        columnTotal[std::size_t(i)] = inColumn += columnDelta[std::size_t(i)];

    // Column scan: columns from the left, each from the rectangle's top row down; row scan:
    // rows from the top, each from the rectangle's left column. The first pixel a scan visits
    // in a line is on the rectangle's edge, which may lie outside the picture.
    const ScanResult columns = halvingScan(
        ColumnScan, visible.left(), columnTotal, half,
        [&](int x) { return fill.contains(x, rect.top()); }, progress);
    ScanResult rows;
    if (columns.finished)
        rows = halvingScan(
            RowScan, visible.top(), rowTotal, half,
            [&](int y) { return fill.contains(rect.left(), y); }, progress);
    if (!columns.finished || !rows.finished)
        out.status = Status::Cancelled;
    out.hasX = columns.written.has_value();
    out.hasY = rows.written.has_value();
    const int x = columns.written.value_or(0);
    const int y = rows.written.value_or(0);
    out.point = QPoint(x, y);
    return out;
}
