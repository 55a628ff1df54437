#pragma once

#include "centroid/AreaCentroid.h"

#include <QPoint>
#include <QVector>
#include <Qt>

#include <array>
#include <functional>

class QPainter;

// Tracing state of area picking: the vertices placed so far, the rubber band that follows
// the mouse from the last vertex, and the drawing of both (and of the fill while the area
// is measured) as a layer over the picture area.
class CentroidPicker {
public:
    enum class Press {
        Added,         // a vertex was placed
        Full,          // left press with every vertex slot used: ignored
        Finish,        // right press after tracing: measure the area
        NothingTraced, // right press before any vertex: the mode stays on
    };

    QVector<QPoint> vertices() const;
    int vertexCount() const { return vertexCount_; }
    // Forgets the placed vertices.
    void clearVertices() { vertexCount_ = 0; }

    // The band from the last vertex to the mouse.
    bool rubberActive() const { return rubberActive_; }
    void hideRubberBand() { rubberActive_ = false; }
    QPoint rubberStart() const { return rubberStart_; }
    QPoint rubberEnd() const { return rubberEnd_; }

    // One press on the picture area in picking mode.
    Press press(Qt::MouseButton button, QPoint at);
    // Moves the rubber band's free end; false when no band is shown.
    bool move(QPoint to);

    // While the area is measured its fill shows in (value, 0, 0); -1 hides it.
    void setFill(int value) { fillValue_ = value; }
    int fill() const { return fillValue_; }

    // Placed edges in red (copy), the fill, and the rubber band in fuchsia (XOR).
    void paint(QPainter& painter) const;
    std::function<void(QPainter&)> layer() const;

private:
    std::array<QPoint, AreaCentroid::MaxVertices> vertices_{};
    int vertexCount_ = 0;
    bool rubberActive_ = false;
    QPoint rubberStart_;
    QPoint rubberEnd_;
    int fillValue_ = -1;
};
