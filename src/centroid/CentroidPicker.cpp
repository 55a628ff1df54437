#include "centroid/CentroidPicker.h"

#include "centroid/PolygonRaster.h"

#include <QPaintDevice>
#include <QPainter>

namespace {

// A one-pixel line without its last pixel, so that the two-pixel vertex mark is two pixels
// and each edge ends where the next one starts.
void drawThinLine(QPainter& painter, QPoint from, QPoint to, const QColor& colour) {
    const QVector<QPoint> pixels = PolygonRaster::linePixels(from, to);
    for (qsizetype i = 0; i + 1 < pixels.size(); ++i)
        painter.fillRect(QRect(pixels[i], QSize(1, 1)), colour);
}

} // namespace

QVector<QPoint> CentroidPicker::vertices() const {
    return QVector<QPoint>(vertices_.begin(), vertices_.begin() + vertexCount_);
}

CentroidPicker::Press CentroidPicker::press(Qt::MouseButton button, QPoint at) {
    if (button == Qt::RightButton) {
        const bool traced = rubberActive_;
        rubberActive_ = false;
        return traced ? Press::Finish : Press::NothingTraced;
    }
    if (vertexCount_ >= AreaCentroid::MaxVertices)
        return Press::Full;
    if (rubberActive_)
        rubberEnd_ = at; // the band becomes the placed red edge rubberStart_ -> at
    else
        rubberActive_ = true;
    rubberStart_ = at;
    rubberEnd_ = QPoint(at.x() + 2, at.y());
    vertices_[std::size_t(vertexCount_++)] = at;
    return Press::Added;
}

bool CentroidPicker::move(QPoint to) {
    if (!rubberActive_)
        return false;
    rubberEnd_ = to;
    return true;
}

void CentroidPicker::paint(QPainter& painter) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (int i = 1; i < vertexCount_; ++i)
        drawThinLine(painter, vertices_[std::size_t(i - 1)], vertices_[std::size_t(i)],
                     QColor(255, 0, 0));

    if (fillValue_ >= 0 && painter.device()) {
        const QColor colour(fillValue_, 0, 0);
        const QRect area(0, 0, painter.device()->width(), painter.device()->height());
        const PolygonRaster raster(vertices(), area);
        for (int r = 0; r < raster.rowCount(); ++r) {
            const int y = raster.top() + r;
            for (const PolygonRaster::Span& s : raster.row(y))
                painter.fillRect(QRect(s.left, y, s.right - s.left + 1, 1), colour);
        }
    }

    if (rubberActive_) {
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        drawThinLine(painter, rubberStart_, rubberEnd_, QColor(255, 0, 255));
    }
    painter.restore();
}

std::function<void(QPainter&)> CentroidPicker::layer() const {
    return [this](QPainter& painter) { paint(painter); };
}
