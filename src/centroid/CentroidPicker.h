#pragma once

#include "centroid/AreaCentroid.h"
#include "view/PlanView.h"

#include <QPoint>
#include <QPointF>
#include <QVector>
#include <Qt>

#include <functional>

class QPainter;

// Tracing state of area picking: the vertices placed so far, the rubber band that follows
// the mouse from the last vertex, and the drawing of both (and of the fill while the area
// is measured) as a layer over the picture area.
//
// The vertices belong to the plan: they are kept in plan coordinates, to a fraction of a
// plan pixel where one area pixel is not one plan pixel, and drawn through the view. The
// band's free end is the pointer, in area pixels. Without a view plan and area coincide.
class CentroidPicker {
public:
    enum class Press {
        Added,         // a vertex was placed
        Full,          // left press with every vertex slot used: ignored
        Finish,        // right press after tracing: measure the area
        NothingTraced, // right press before any vertex: the mode stays on
    };

    // The vertices on the plan pixels nearest to them: what the measurement scans.
    QVector<QPoint> vertices() const;
    const QVector<QPointF>& planVertices() const { return vertices_; }
    int vertexCount() const { return int(vertices_.size()); }
    // Forgets the placed vertices.
    void clearVertices() { vertices_.clear(); }

    // The band from the last vertex to the mouse.
    bool rubberActive() const { return rubberActive_; }
    void hideRubberBand() { rubberActive_ = false; }
    // The last vertex placed (plan pixels) and the pointer (area pixels).
    QPoint rubberStart() const { return rubberStart_.toPoint(); }
    QPoint rubberEnd() const { return rubberEnd_; }

    // One press on the picture area in picking mode: at is the plan point under the pointer,
    // areaAt the pointer in the area.
    Press press(Qt::MouseButton button, QPointF at, QPoint areaAt);
    // The same where plan and area coincide.
    Press press(Qt::MouseButton button, QPoint at) { return press(button, QPointF(at), at); }
    // Moves the rubber band's free end (area pixels); false when no band is shown.
    bool move(QPoint to);

    // While the area is measured its fill shows in (value, 0, 0); -1 hides it.
    void setFill(int value) { fillValue_ = value; }
    int fill() const { return fillValue_; }

    // Placed edges in red (copy), the fill, and the rubber band in fuchsia (XOR), onto the
    // picture area that shows the plan through the view.
    void paint(QPainter& painter, const PlanView& view) const;
    void paint(QPainter& painter) const { paint(painter, PlanView()); }
    std::function<void(QPainter&)> layer() const;

private:
    QVector<QPointF> vertices_;
    bool rubberActive_ = false;
    QPointF rubberStart_;
    QPoint rubberEnd_;
    int fillValue_ = -1;
};
