#pragma once

#include "view/PlanView.h"

#include <QPoint>
#include <QPointF>
#include <QSize>

#include <array>

// Zoom and scroll of the plan in the picture area, without any widget. The space given to
// the area holds the area itself and the scroll bars it needs; the plan lies at the top left
// of the area, scrolled by scroll() area pixels, so that the view's offset is -scroll().
// At 100 % and no scroll the view is the identity: the area shows the plan pixel for pixel.
class ZoomModel {
public:
    static constexpr qreal MinScale = 0.1;
    static constexpr qreal MaxScale = 8.0;
    // The zoom steps from MinScale to MaxScale, in increasing order.
    static const std::array<qreal, 16>& steps();
    // The step above or below a scale (the ends stay); a scale between steps goes to the
    // neighbouring step in that direction.
    static qreal stepUp(qreal scale);
    static qreal stepDown(qreal scale);

    struct Bars {
        bool horizontal = false;
        bool vertical = false;
        bool operator==(const Bars&) const = default;
    };

    QSize planSize() const { return plan_; }
    // A new or changed plan at the current zoom; a fitted view fits the new plan.
    void setPlanSize(QSize plan);
    // A newly opened plan: fitted when larger than the area, else at 100 %, unscrolled.
    void openPlan(QSize plan);
    // The space for the area and its scroll bars; a fitted view fits it again.
    void setAvailableSize(QSize available);
    QSize availableSize() const { return available_; }
    // How much of the space a scroll bar takes.
    void setBarExtent(int extent);
    int barExtent() const { return barExtent_; }

    qreal scale() const { return scale_; }
    QPoint scroll() const { return scroll_; }
    // Whether the last zoom was 全体表示 (kept through resizes and new plans).
    bool fitted() const { return fitted_; }
    PlanView view() const { return PlanView(scale_, -QPointF(scroll_)); }

    // The plan at the current scale, in whole area pixels.
    QSize contentSize() const;
    Bars bars() const;
    // The space less the scroll bars that show.
    QSize areaSize() const;
    QPoint maxScroll() const;

    // The scale at which the whole plan fits the space without scroll bars, within the limits.
    qreal fitScale() const;
    void fit();
    // 100 % around the middle of the area.
    void actualSize();
    // Zooms so that the plan point under the area point anchor stays under it, as far as the
    // scroll limits allow.
    void setScale(qreal scale, QPointF anchor);
    void zoomIn(QPointF anchor) { setScale(stepUp(scale_), anchor); }
    void zoomOut(QPointF anchor) { setScale(stepDown(scale_), anchor); }
    QPointF areaCentre() const;

    void setScroll(QPoint scroll);
    void scrollBy(QPoint delta) { setScroll(scroll_ + delta); }

private:
    // After a change of plan or window: a fitted plan is fitted again, else the scroll kept
    // within range.
    void keepView();
    void clampScroll();

    QSize plan_;
    QSize available_;
    int barExtent_ = 0;
    qreal scale_ = 1.0;
    QPoint scroll_;
    bool fitted_ = false;
};
