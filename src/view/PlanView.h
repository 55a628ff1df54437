#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

// Where the plan lies in the picture area: plan pixel p shows at area point
// p * scale + offset. The plan, the centre, the traced outline and the measured points live
// in plan coordinates; the direction lines and their labels are drawn in area coordinates.
// The default view (scale 1, no offset) shows the plan pixel for pixel at the top left.
class PlanView {
public:
    PlanView() = default;
    PlanView(qreal scale, QPointF offset) : scale_(scale), offset_(offset) {}

    qreal scale() const { return scale_; }
    QPointF offset() const { return offset_; }
    void setScale(qreal scale) { scale_ = scale; }
    void setOffset(QPointF offset) { offset_ = offset; }

    bool isIdentity() const { return scale_ == 1.0 && offset_.isNull(); }

    QPointF toArea(QPointF plan) const { return plan * scale_ + offset_; }
    QPointF toPlan(QPointF area) const { return (area - offset_) / scale_; }
    QRectF toArea(const QRectF& plan) const {
        return QRectF(toArea(plan.topLeft()), plan.size() * scale_);
    }
    // Where a point kept on the plan ((x, y) the middle of plan pixel (x, y)) is drawn, and
    // the point a press at an area pixel keeps: the one that shows at that very pixel, at any
    // zoom.
    QPoint areaPixelOf(QPointF plan) const {
        return (toArea(plan + QPointF(0.5, 0.5)) - QPointF(0.5, 0.5)).toPoint();
    }
    QPointF planPointAt(QPoint area) const {
        return toPlan(QPointF(area) + QPointF(0.5, 0.5)) - QPointF(0.5, 0.5);
    }
    QTransform planToArea() const {
        return QTransform(scale_, 0, 0, scale_, offset_.x(), offset_.y());
    }

    bool operator==(const PlanView&) const = default;

private:
    qreal scale_ = 1.0;
    QPointF offset_;
};
