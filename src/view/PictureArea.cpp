/*
 * Holds the composed picture and hands presses, moves, releases and double clicks on as signals
 * carrying the button, the modifiers and an integer position, leaving their meaning to the owner.
 * The owner draws into image() or replaces it. Each paint first emits painting, so a handler can
 * swap the image for that paint alone, and then draws the image over the window colour.
 */
#include "view/PictureArea.h"

#include <QMouseEvent>
#include <QPainter>

PictureArea::PictureArea(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pictureArea"));
    // Each paint fills the whole rect itself, so Qt need not erase the widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves matter also without a pressed button (the rubber band follows the pointer).
    setMouseTracking(true);
    // A 1×1 placeholder in the window colour, so a paint before the first setImage still draws
    // something defined.
    image_ = QImage(QSize(1, 1), QImage::Format_RGB32);
    image_.fill(palette().color(QPalette::Window));
}

void PictureArea::setImage(const QImage& image) {
    image_ = image;
    update();
}

void PictureArea::paintEvent(QPaintEvent* event) {
    emit painting();
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    p.drawImage(0, 0, image_);
}

void PictureArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    emit resized();
}

void PictureArea::mousePressEvent(QMouseEvent* event) {
    emit mousePressed(event->button(), event->modifiers(), event->position().toPoint());
}

void PictureArea::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMoved(event->modifiers(), event->position().toPoint());
}

void PictureArea::mouseReleaseEvent(QMouseEvent* event) {
    emit mouseReleased(event->button(), event->modifiers(), event->position().toPoint());
}

void PictureArea::mouseDoubleClickEvent(QMouseEvent* event) {
    emit mouseDoubleClicked(event->button(), event->modifiers(), event->position().toPoint());
    // Qt delivers the second press of a double click only as this event, so the press is handed on
    // here as well.
    mousePressEvent(event);
}
