/*
 * Wraps the picture area in a widget with two scroll bars and keeps both in step with a ZoomModel,
 * which holds the scale and scroll and decides which bars show. Every public action changes the
 * model and then calls sync. sync writes the model into the bars and the area's geometry, and
 * emits viewChanged only when the resulting PlanView differs from the last one shown. Bar moves
 * travel the other way, into the model, except while sync itself is setting the bars. An event
 * filter on the area takes the wheel and middle-button drags; other events pass through.
 */
#include "view/PlanViewport.h"

#include "view/PictureArea.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

namespace {

// Area pixels one wheel notch scrolls.
constexpr int NotchPixels = 60;
// One wheel notch in QWheelEvent::angleDelta units (eighths of a degree, 15 degrees per notch).
constexpr int Notch = 120;

} // namespace

PlanViewport::PlanViewport(PictureArea* area, QWidget* parent)
    : QWidget(parent), area_(area), horizontalBar_(new QScrollBar(Qt::Horizontal, this)),
      verticalBar_(new QScrollBar(Qt::Vertical, this)) {
    setObjectName(QStringLiteral("planViewport"));
    // Reparented so the viewport places it; the filter sees the area's events before the area
    // does.
    area_->setParent(this);
    area_->installEventFilter(this);
    horizontalBar_->setObjectName(QStringLiteral("horizontalScrollBar"));
    verticalBar_->setObjectName(QStringLiteral("verticalScrollBar"));
    for (QScrollBar* bar : {horizontalBar_, verticalBar_}) {
        bar->hide();
        bar->setFocusPolicy(Qt::NoFocus);
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            // Setting range and value in sync emits valueChanged; without this guard those values
            // would be written back into the model in the middle of the update.
            if (syncing_)
                return;
            model_.setScroll(QPoint(horizontalBar_->value(), verticalBar_->value()));
            sync();
        });
    }
    // The bar thickness comes from the style, so the model can reserve room for each bar.
    model_.setBarExtent(style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this));
}

void PlanViewport::setPlanSize(QSize plan) {
    model_.setPlanSize(plan);
    sync();
}

void PlanViewport::openPlan(QSize plan) {
    model_.openPlan(plan);
    sync();
}

void PlanViewport::fitWhole() {
    model_.fit();
    sync();
}

void PlanViewport::actualSize() {
    model_.actualSize();
    sync();
}

void PlanViewport::zoomIn() {
    zoomAt(1, model_.areaCentre());
}

void PlanViewport::zoomOut() {
    zoomAt(-1, model_.areaCentre());
}

void PlanViewport::zoomAt(int steps, QPointF anchor) {
    // One zoom to the last step, so that the scroll is rounded once.
    qreal scale = model_.scale();
    // For example, scale 1 with steps 2 goes to 1.25 and then 1.5, and only 1.5 reaches setScale.
    for (; steps > 0; --steps)
        scale = ZoomModel::stepUp(scale);
    for (; steps < 0; ++steps)
        scale = ZoomModel::stepDown(scale);
    model_.setScale(scale, anchor);
    sync();
}

void PlanViewport::zoomTo(qreal scale, QPointF anchor) {
    model_.setScale(scale, anchor);
    sync();
}

void PlanViewport::scrollBy(QPoint delta) {
    model_.scrollBy(delta);
    sync();
}

void PlanViewport::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    sync();
}

void PlanViewport::sync() {
    // Only a real change of size goes to the model, because that refits a fitted view or clamps
    // the scroll again.
    if (model_.availableSize() != size())
        model_.setAvailableSize(size());
    syncing_ = true;
    const ZoomModel::Bars bars = model_.bars();
    const QSize area = model_.areaSize();
    const QPoint most = model_.maxScroll();
    const int extent = model_.barExtent();
    horizontalBar_->setRange(0, most.x());
    horizontalBar_->setPageStep(qMax(1, area.width()));
    horizontalBar_->setSingleStep(qMax(1, area.width() / 20));
    horizontalBar_->setValue(model_.scroll().x());
    // The horizontal bar sits under the area and the vertical bar to its right, each as long as
    // the area, so the corner square stays empty when both show.
    horizontalBar_->setGeometry(0, area.height(), area.width(), extent);
    horizontalBar_->setVisible(bars.horizontal);
    verticalBar_->setRange(0, most.y());
    verticalBar_->setPageStep(qMax(1, area.height()));
    verticalBar_->setSingleStep(qMax(1, area.height() / 20));
    verticalBar_->setValue(model_.scroll().y());
    verticalBar_->setGeometry(area.width(), 0, extent, area.height());
    verticalBar_->setVisible(bars.vertical);
    syncing_ = false;
    // A new size composes the area again by itself; a new view is announced here.
    area_->setGeometry(QRect(QPoint(), area.expandedTo(QSize(1, 1))));
    // Comparing with the last view shown keeps a resize or a zoom that changes nothing from
    // announcing an unchanged view.
    if (shown_ != model_.view()) {
        shown_ = model_.view();
        emit viewChanged();
    }
}

bool PlanViewport::eventFilter(QObject* watched, QEvent* event) {
    // A press being replayed goes straight to the area.
    if (watched != area_ || replaying_)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Wheel:
        return wheel(static_cast<QWheelEvent*>(event));
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::MiddleButton)
            break;
        // The press is held back, because only later moves or the release tell a pan from a click.
        middleDown_ = true;
        panning_ = false;
        middlePress_ = e->position().toPoint();
        panFrom_ = middlePress_;
        middleModifiers_ = e->modifiers();
        return true;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (!middleDown_)
            break;
        const QPoint at = e->position().toPoint();
        // Below the drag distance the move still reaches the area as an ordinary move.
        if (!panning_ && (at - middlePress_).manhattanLength() < QApplication::startDragDistance())
            break;
        panning_ = true;
        area_->setCursor(Qt::ClosedHandCursor);
        // Scrolling against the pointer makes the plan follow it: a drag 5 px to the right scrolls
        // 5 px to the left.
        scrollBy(panFrom_ - at);
        panFrom_ = at;
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::MiddleButton || !middleDown_)
            break;
        middleDown_ = false;
        if (panning_) {
            panning_ = false;
            area_->unsetCursor();
            return true;
        }
        // A click, not a drag: the picture area takes the press where it was.
        replaying_ = true;
        // At the release the middle button is already gone from buttons(), so it is added back for
        // the press; the release itself then goes on to the area after it.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(middlePress_),
                          area_->mapToGlobal(QPointF(middlePress_)), Qt::MiddleButton,
                          e->buttons() | Qt::MiddleButton, middleModifiers_);
        QCoreApplication::sendEvent(area_, &press);
        replaying_ = false;
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool PlanViewport::wheel(QWheelEvent* event) {
    QPoint delta = event->angleDelta();
    if (event->modifiers() & Qt::ControlModifier) {
        // Precise wheels send fractions of a notch and the rest is kept: three deltas of 40 make
        // one step in, and −130 makes one step out with −10 left over.
        wheelRest_ += delta.y() != 0 ? delta.y() : delta.x();
        const int steps = wheelRest_ / Notch;
        wheelRest_ -= steps * Notch;
        if (steps != 0)
            zoomAt(steps, event->position());
        event->accept();
        return true;
    }
    if (event->modifiers() & Qt::ShiftModifier)
        delta = delta.transposed();
    const QPoint pixels = event->pixelDelta();
    // A pixel delta is used as it is; otherwise one notch scrolls NotchPixels. An angle y of −120
    // (one notch toward the user) gives a move y of +60, down the plan.
    const QPoint move = !pixels.isNull() ? -pixels : -delta * NotchPixels / Notch;
    // Shift has already swapped the angle delta; the pixel delta is swapped here.
    scrollBy(event->modifiers() & Qt::ShiftModifier && !pixels.isNull() ? move.transposed() : move);
    event->accept();
    // The wheel never reaches the area.
    return true;
}
