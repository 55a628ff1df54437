#include "centroid/OutlineLayer.h"

#include <QPainter>
#include <QPolygonF>

#include <cmath>

const QColor OutlineLayer::outlineColour(255, 128, 0);

namespace {

constexpr CentreMethod kMethods[] = {CentreMethod::Median, CentreMethod::Mass, CentreMethod::Box};

} // namespace

QColor OutlineLayer::markerColour(CentreMethod which) {
    switch (which) {
    case CentreMethod::Median:
        return QColor(0, 0, 224);
    case CentreMethod::Mass:
        return QColor(224, 0, 0);
    case CentreMethod::Box:
        return QColor(0, 144, 0);
    }
    return Qt::black;
}

void OutlineLayer::paintMarker(QPainter& painter, CentreMethod which, QPointF at) {
    const qreal r = MarkerRadius;
    // A white rim keeps the marker visible over dark lines.
    painter.setPen(QPen(Qt::white, 1.5));
    painter.setBrush(markerColour(which));
    switch (which) {
    case CentreMethod::Median: // diamond
        painter.drawPolygon(QPolygonF({at + QPointF(0, -r - 1), at + QPointF(r + 1, 0),
                                       at + QPointF(0, r + 1), at + QPointF(-r - 1, 0)}));
        break;
    case CentreMethod::Mass: // disc
        painter.drawEllipse(at, r, r);
        break;
    case CentreMethod::Box: // square
        painter.drawRect(QRectF(at - QPointF(r - 1, r - 1), QSizeF(2 * r - 2, 2 * r - 2)));
        break;
    }
}

void OutlineLayer::paint(QPainter& painter, const Content& content, const PlanView& view) {
    if (content.outline.size() < 2)
        return;
    painter.save();
    // Outline, handles and markers keep their size in area pixels: drawn in the area's
    // coordinates at the mapped points.
    const QTransform planToArea = view.planToArea();
    const QTransform areaToDevice = planToArea.inverted() * painter.worldTransform();
    painter.setTransform(areaToDevice);
    QPolygonF outline;
    outline.reserve(content.outline.size());
    for (const QPointF& v : content.outline)
        outline << planToArea.map(v);
    // Crisp and on the traced pixels, like the edges were while tracing; one pixel on
    // screen, one area pixel wide where an area pixel is larger than a device pixel.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(outlineColour, areaToDevice.isScaling() ? 1.0 : 0.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(outline);

    if (content.showVertices) {
        painter.setPen(QPen(outlineColour, 1));
        painter.setBrush(Qt::white);
        for (const QPointF& v : outline)
            painter.drawRect(QRectF(v - QPointF(3, 3), QSizeF(6, 6)));
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (CentreMethod which : kMethods)
        if (const std::optional<QPointF> p = content.points.point(which))
            paintMarker(painter, which, planToArea.map(*p));
    painter.restore();
}

std::optional<CentreMethod> OutlineLayer::markerAt(const CentrePoints& points, QPointF areaPoint,
                                                   const PlanView& view) {
    std::optional<CentreMethod> best;
    qreal bestDistance = MarkerReach;
    // Drawn last means on top: with equal distances the later one wins.
    for (CentreMethod which : kMethods) {
        const std::optional<QPointF> p = points.point(which);
        if (!p)
            continue;
        const QPointF d = view.toArea(*p) - areaPoint;
        const qreal distance = std::max(std::abs(d.x()), std::abs(d.y()));
        if (distance <= bestDistance) {
            best = which;
            bestDistance = distance;
        }
    }
    return best;
}

QString OutlineLayer::markerHint(CentreMethod which) {
    switch (which) {
    case CentreMethod::Median:
        return QStringLiteral("面積二分点（青い菱形）: 囲んだ面積を縦・横それぞれ半分に分ける点。"
                              "クリックで中心にします");
    case CentreMethod::Mass:
        return QStringLiteral("重心（赤い丸）: 囲んだ形を板から切り抜いたときに釣り合う点。"
                              "クリックで中心にします");
    case CentreMethod::Box:
        return QStringLiteral("外接矩形の中心（緑の四角）: 囲みに外接する長方形の中心。"
                              "クリックで中心にします");
    }
    return {};
}
