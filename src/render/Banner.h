#pragma once

#include <QPainter>
#include <QSize>

// The start banner over the empty picture area: maker, credit line and title, each in blue
// over an aqua shadow towards the bottom right.
class Banner {
public:
    static void draw(QPainter& painter, QSize area);
};
