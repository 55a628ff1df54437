#pragma once

#include <QCursor>
#include <QImage>
#include <QPoint>

// The two custom mouse cursors of the picture area, drawn in code as 32 x 32 monochrome
// pictures: 1, the pencil used while tracing an area, and 2, the point used otherwise.
class Cursors {
public:
    enum Shape { PenLine = 1, Point = 2 };

    static QCursor cursor(Shape shape);
    static QPoint hotSpot(Shape shape);
    // The picture as 32 x 32 ARGB: black and white pixels opaque, the rest transparent.
    static QImage picture(Shape shape);
};
