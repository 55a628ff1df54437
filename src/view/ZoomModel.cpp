/*
 * Computes zoom and scroll for a plan shown in an available size that may need scroll bars. Scale
 * and integer scroll are the stored state. Content size, the bars that show, the area size and the
 * largest scroll are derived from that state on each call. A fitted view is fitted again when the
 * plan or the available size changes, until a scale is set or a small plan is opened.
 */
#include "view/ZoomModel.h"

#include <QtMath>

#include <algorithm>

namespace {

// Scales closer than this count as the same step.
constexpr qreal Tolerance = 1e-6;

int wholePixels(qreal length) {
    // Rounds up, but a length a hair above a whole number counts as that number: a 300 px plan at
    // 1/3 gives 100, not 101.
    return qMax(0, qCeil(length - Tolerance));
}

} // namespace

const std::array<qreal, 16>& ZoomModel::steps() {
    static const std::array<qreal, 16> list = {0.1, 0.15, 0.2, 0.25, 1.0 / 3, 0.5, 2.0 / 3, 0.75,
                                               1.0, 1.25, 1.5, 2.0,  3.0,     4.0, 6.0,     8.0};
    return list;
}

qreal ZoomModel::stepUp(qreal scale) {
    // Returns the first preset clearly above the scale: 1.0 gives 1.25, 0.9 gives 1.0, and
    // anything from 8 up gives MaxScale.
    for (qreal s : steps())
        if (s > scale * (1 + Tolerance))
            return s;
    return MaxScale;
}

qreal ZoomModel::stepDown(qreal scale) {
    const auto& list = steps();
    // Searches from the top down: 1.0 gives 0.75, and anything at or below 0.1 gives MinScale.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (*it < scale * (1 - Tolerance))
            return *it;
    return MinScale;
}

void ZoomModel::setPlanSize(QSize plan) {
    plan_ = plan;
    keepView();
}

void ZoomModel::keepView() {
    if (fitted_)
        fit();
    else
        clampScroll();
}

void ZoomModel::openPlan(QSize plan) {
    plan_ = plan;
    // A plan larger than the whole available size in either direction is fitted; otherwise it
    // opens at 100 % at the top left.
    if (plan.width() > available_.width() || plan.height() > available_.height()) {
        fit();
        return;
    }
    fitted_ = false;
    scale_ = 1.0;
    scroll_ = QPoint();
}

void ZoomModel::setAvailableSize(QSize available) {
    available_ = available;
    keepView();
}

void ZoomModel::setBarExtent(int extent) {
    barExtent_ = qMax(0, extent);
    clampScroll();
}

QSize ZoomModel::contentSize() const {
    return QSize(wholePixels(plan_.width() * scale_), wholePixels(plan_.height() * scale_));
}

ZoomModel::Bars ZoomModel::bars() const {
    const QSize content = contentSize();
    Bars b;
    // For example, with available 500×400, a 16 px bar and content 600×390, the horizontal bar
    // leaves 384 px of height, so the vertical bar is needed too.
    b.horizontal = content.width() > available_.width();
    b.vertical = content.height() > available_.height();
    // A bar takes room from the other direction, which may then need its own bar too.
    if (b.horizontal && !b.vertical)
        b.vertical = content.height() > available_.height() - barExtent_;
    if (b.vertical && !b.horizontal)
        b.horizontal = content.width() > available_.width() - barExtent_;
    return b;
}

QSize ZoomModel::areaSize() const {
    const Bars b = bars();
    return QSize(qMax(0, available_.width() - (b.vertical ? barExtent_ : 0)),
                 qMax(0, available_.height() - (b.horizontal ? barExtent_ : 0)));
}

QPoint ZoomModel::maxScroll() const {
    const QSize content = contentSize();
    const QSize area = areaSize();
    return QPoint(qMax(0, content.width() - area.width()),
                  qMax(0, content.height() - area.height()));
}

qreal ZoomModel::fitScale() const {
    if (plan_.isEmpty() || available_.isEmpty())
        return 1.0;
    // The scale is taken against the whole available size, so a fitted plan needs no bars:
    // 1600×900 in 800×600 gives 0.5.
    const qreal s = std::min(qreal(available_.width()) / plan_.width(),
                             qreal(available_.height()) / plan_.height());
    return std::clamp(s, MinScale, MaxScale);
}

void ZoomModel::fit() {
    if (plan_.isEmpty())
        return;
    scale_ = fitScale();
    scroll_ = QPoint();
    fitted_ = true;
    clampScroll();
}

void ZoomModel::actualSize() {
    setScale(1.0, areaCentre());
}

QPointF ZoomModel::areaCentre() const {
    const QSize area = areaSize();
    return QPointF(area.width() / 2.0, area.height() / 2.0);
}

void ZoomModel::setScale(qreal scale, QPointF anchor) {
    // Without a plan there is nothing to zoom; the centre must not drift.
    if (plan_.isEmpty())
        return;
    scale = std::clamp(scale, MinScale, MaxScale);
    // The plan point under the anchor stays under it: at scale 1, scroll 0 and anchor (100, 50), a
    // new scale of 2 gives scroll (100, 50), which is clamped afterwards.
    const QPointF planPoint = (anchor + QPointF(scroll_)) / scale_;
    scale_ = scale;
    // An explicit scale ends fitting, so later resizes only clamp the scroll.
    fitted_ = false;
    const QPointF scrolled = planPoint * scale_ - anchor;
    scroll_ = QPoint(qRound(scrolled.x()), qRound(scrolled.y()));
    clampScroll();
}

void ZoomModel::setScroll(QPoint scroll) {
    scroll_ = scroll;
    clampScroll();
}

void ZoomModel::clampScroll() {
    const QPoint most = maxScroll();
    scroll_ = QPoint(std::clamp(scroll_.x(), 0, most.x()), std::clamp(scroll_.y(), 0, most.y()));
}
