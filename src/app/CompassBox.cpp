#include "app/CompassBox.h"

#include <QMouseEvent>
#include <QPointer>

CompassBox::CompassBox(QWidget* pictureArea) : QWidget(pictureArea) {
    setAttribute(Qt::WA_NoSystemBackground);
    setCursor(Qt::PointingHandCursor);
    resize(DefaultSize, DefaultSize);
}

void CompassBox::setBoxSize(int size) {
    if (size > 0)
        resize(size, size);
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
    }
}

void CompassBox::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_ || !parentWidget())
        return;
    const QPoint inParent = mapToParent(event->position().toPoint());
    if (!parentWidget()->rect().contains(inParent))
        return;
    const QPoint to = inParent - grabOffset_;
    if (to == pos())
        return;
    move(to);
    emit moved();
}

void CompassBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        dragging_ = false;
}
