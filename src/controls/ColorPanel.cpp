/*
 * Paints a raised panel filled with the colour decoded from the stored colour value, starting with
 * ColorRef::buttonFace, and emits clicked on a left press.
 */
#include "controls/ColorPanel.h"

#include "platform/ColorRef.h"

#include <QMouseEvent>
#include <QPainter>

ColorPanel::ColorPanel(QWidget* parent) : QFrame(parent), colorRef_(ColorRef::buttonFace) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
}

void ColorPanel::setColorRef(qint32 ref) {
    if (ref == colorRef_)
        return;
    colorRef_ = ref;
    update();
}

QColor ColorPanel::color() const {
    return ColorRef::toQColor(colorRef_);
}

void ColorPanel::paintEvent(QPaintEvent* event) {
    {
        // Scoped so this painter ends before the base class opens its own to draw the frame over
        // the fill.
        QPainter p(this);
        p.fillRect(contentsRect(), color());
    }
    QFrame::paintEvent(event);
}

void ColorPanel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QFrame::mousePressEvent(event);
}
