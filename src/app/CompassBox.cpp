#include "app/CompassBox.h"

#include "work/WorkModel.h"

#include <QMouseEvent>
#include <QPointer>

#include <algorithm>
#include <utility>

CompassBox::CompassBox(WorkModel& work, QWidget* pictureArea) : QWidget(pictureArea), work_(work) {
    setAttribute(Qt::WA_NoSystemBackground);
    setCursor(Qt::PointingHandCursor);
    resize(DefaultSize, DefaultSize);
    connect(&work_, &WorkModel::compassChanged, this, &CompassBox::showWork);
    showWork();
}

void CompassBox::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    work_.setCompassTopLeft(pos());
}

void CompassBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    work_.setCompassSize(width());
}

void CompassBox::showWork() {
    const QSize before = size();
    move(work_.compassTopLeft());
    if (work_.compassSize() > 0)
        resize(work_.compassSize(), work_.compassSize());
    // A larger rose grows from its top left corner and is then pulled back into the area, as
    // a drag is, so that near the bottom right it does not go out of sight. Before the window
    // shows, the area has no size yet; the first show pulls the box in.
    if (size() != before && parentWidget() && parentWidget()->isVisible())
        keepInside();
}

void CompassBox::paintEvent(QPaintEvent*) {
    // The rose is part of the picture-area image; the box itself shows what lies under it.
}

void CompassBox::mousePressEvent(QMouseEvent* event) {
    const QPointer<CompassBox> self(this);
    emit pressed(event->button(), event->modifiers(), event->position().toPoint());
    // The handler may have run a modal form; the box may be gone or hidden by now.
    if (!self || !isVisible())
        return;
    if (event->button() == Qt::LeftButton && !(event->buttons() & Qt::RightButton)) {
        dragging_ = true;
        grabOffset_ = event->position().toPoint();
        emit dragStarted();
    }
}

void CompassBox::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_ || !parentWidget())
        return;
    const QPoint inParent = mapToParent(event->position().toPoint());
    if (!parentWidget()->rect().contains(inParent))
        return;
    // The grabbed spot stays under the pointer as far as the whole box stays in the area.
    const QPoint to = placedInside(inParent - grabOffset_, size(), parentWidget()->size());
    if (to == pos())
        return;
    move(to);
}

QPoint CompassBox::placedInside(QPoint topLeft, QSize box, QSize area) {
    const int x = std::max(0, std::min(topLeft.x(), area.width() - box.width()));
    const int y = std::max(0, std::min(topLeft.y(), area.height() - box.height()));
    return {x, y};
}

void CompassBox::keepInside() {
    if (!parentWidget())
        return;
    const QPoint to = placedInside(pos(), size(), parentWidget()->size());
    if (to != pos())
        move(to);
}

void CompassBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && std::exchange(dragging_, false))
        emit dragEnded();
}
