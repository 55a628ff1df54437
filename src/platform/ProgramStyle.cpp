/*
 * Wraps the platform style in a proxy that passes every standard icon through except the two
 * toolbar extension icons. It draws those itself as two chevrons in the widget's active
 * button-text colour, at 16 and 32 pixels, so no image file is read for them.
 */
#include "platform/ProgramStyle.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QStyleFactory>
#include <QWidget>

namespace {

// Two chevrons pointing right (horizontal bars) or down (vertical bars).
QPixmap overflowArrows(int size, bool horizontal, const QColor& color) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, true);
    if (!horizontal) {
        // A quarter turn about the top-right corner maps the square onto itself, so the chevrons
        // drawn pointing right end up pointing down.
        p.translate(size, 0);
        p.rotate(90);
    }
    QPen pen(color);
    pen.setWidthF(size / 8.0);
    p.setPen(pen);
    const qreal unit = size / 16.0;
    // On a 16-unit grid, each chevron runs from x to x+3 units with its tip at mid-height 8, so
    // the drawing scales with size.
    for (const qreal x : {4.5, 9.0}) {
        p.drawPolyline(QPolygonF(
            {{x * unit, 4.5 * unit}, {(x + 3) * unit, 8 * unit}, {x * unit, 11.5 * unit}}));
    }
    return pm;
}

} // namespace

ProgramStyle::ProgramStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

void ProgramStyle::install() {
    QApplication::setStyle(new ProgramStyle);
}

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                 const QWidget* widget) const {
    if (icon != SP_ToolBarHorizontalExtensionButton && icon != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(icon, option, widget);
    const QColor color = (widget ? widget->palette() : QApplication::palette())
                             .color(QPalette::Active, QPalette::ButtonText);
    QIcon arrows;
    for (const int size : {16, 32})
        arrows.addPixmap(overflowArrows(size, icon == SP_ToolBarHorizontalExtensionButton, color));
    return arrows;
}
