/*
 * Keeps the vertices of an area being traced and draws them as a layer. press adds vertices in
 * plan coordinates and starts the rubber band, and move drags the band's free end. paint draws the
 * placed edges, the measurement fill and the band through a PlanView.
 */
#include "centroid/CentroidPicker.h"

#include "centroid/PolygonRaster.h"

#include <QPaintDevice>
#include <QPainter>

namespace {

// A one-pixel line without its last pixel, so that the two-pixel vertex mark is two pixels
// and each edge ends where the next one starts.
void drawThinLine(QPainter& painter, QPoint from, QPoint to, const QColor& colour) {
    const QVector<QPoint> pixels = PolygonRaster::linePixels(from, to);
    // The last pixel of the list is never filled, so a list of one pixel draws nothing.
    for (qsizetype i = 0; i + 1 < pixels.size(); ++i)
        painter.fillRect(QRect(pixels[i], QSize(1, 1)), colour);
}

} // namespace

QVector<QPoint> CentroidPicker::vertices() const {
    QVector<QPoint> pixels;
    pixels.reserve(vertices_.size());
    for (const QPointF& v : vertices_)
        pixels.append(v.toPoint());
    return pixels;
}

CentroidPicker::Press CentroidPicker::press(Qt::MouseButton button, QPointF at, QPoint areaAt) {
    if (button == Qt::RightButton) {
        // Finishing depends on the band, not on how many vertices there are: any left press starts
        // the band, so a right press after a single vertex still finishes.
        const bool traced = rubberActive_;
        rubberActive_ = false;
        return traced ? Press::Finish : Press::NothingTraced;
    }
    // This is checked before the band is touched, so a press beyond MaxVertices leaves the band
    // and the vertices as they were.
    if (vertices_.size() >= AreaCentroid::MaxVertices)
        return Press::Full;
    // The band becomes the placed red edge from the last vertex to this one.
    rubberActive_ = true;
    rubberStart_ = at;
    // Until the pointer moves, the band runs from the vertex to two pixels right of it; drawn
    // without its last pixel, it is the two-pixel vertex mark.
    rubberEnd_ = QPoint(areaAt.x() + 2, areaAt.y());
    vertices_.append(at);
    return Press::Added;
}

bool CentroidPicker::move(QPoint to) {
    if (!rubberActive_)
        return false;
    rubberEnd_ = to;
    return true;
}

void CentroidPicker::paint(QPainter& painter, const PlanView& view) const {
    const auto onArea = [&view](QPointF plan) { return view.toArea(plan).toPoint(); };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Source mode writes the colours as given, without blending, so the fill value reaches the
    // pixels unchanged.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (qsizetype i = 1; i < vertices_.size(); ++i)
        drawThinLine(painter, onArea(vertices_[i - 1]), onArea(vertices_[i]), QColor(255, 0, 0));

    if (fillValue_ >= 0 && painter.device()) {
        // The plan pixels that the measurement counts, shown through the view.
        const QColor colour(fillValue_, 0, 0);
        // Only the plan rectangle that the painted device covers is rasterised, so rows outside
        // the view are skipped.
        const QRect area(0, 0, painter.device()->width(), painter.device()->height());
        const QRectF planArea(view.toPlan(QPointF(area.topLeft())),
                              view.toPlan(QPointF(area.bottomRight() + QPoint(1, 1))));
        const PolygonRaster raster(vertices(), planArea.toAlignedRect());
        for (int r = 0; r < raster.rowCount(); ++r) {
            const int y = raster.top() + r;
            for (const PolygonRaster::Span& s : raster.row(y)) {
                const QRect span(s.left, y, s.right - s.left + 1, 1);
                if (view.isIdentity())
                    painter.fillRect(span, colour);
                else
                    painter.fillRect(view.toArea(QRectF(span)).toAlignedRect(), colour);
            }
        }
    }

    if (rubberActive_) {
        // XOR keeps the band visible over any colour.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        drawThinLine(painter, onArea(rubberStart_), rubberEnd_, QColor(255, 0, 255));
    }
    painter.restore();
}

std::function<void(QPainter&)> CentroidPicker::layer() const {
    return [this](QPainter& painter) { paint(painter); };
}
