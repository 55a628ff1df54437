#pragma once

#include <QPointF>
#include <QVector>

// Corrections to a kept outline: dragging a vertex, inserting one on an edge, deleting one.
// Positions are in plan coordinates; reach is how far from a vertex or an edge a press still
// hits it, also in plan coordinates (a few screen pixels over the view's scale). Edge i runs
// from vertex i to vertex i + 1; the last edge closes the outline back to vertex 0.
class OutlineEditor {
public:
    // An outline keeps at least this many vertices, and no more than a tracing may have.
    static constexpr int MinVertices = 3;
    static int maxVertices();

    const QVector<QPointF>& outline() const { return outline_; }
    void setOutline(const QVector<QPointF>& outline);
    void clear();
    bool isEmpty() const { return outline_.isEmpty(); }

    // The nearest vertex within reach, or -1.
    int vertexAt(QPointF at, qreal reach) const;
    // The nearest edge within reach, or -1.
    int edgeAt(QPointF at, qreal reach) const;

    // A new vertex on the edge under at, where at falls onto it; its index, or -1 when no
    // edge is within reach, a vertex is (that one would be dragged instead) or the outline is
    // full. On the closing edge the vertex goes to the end.
    int insertVertex(QPointF at, qreal reach);
    // Deletes the vertex under at; false when none is there or only MinVertices are left.
    bool removeVertex(QPointF at, qreal reach);

    // A drag holds the vertex under the press until endDrag().
    bool beginDrag(QPointF at, qreal reach);
    // Moves the held vertex; false when nothing is held or it did not move.
    bool dragTo(QPointF to);
    // Lets go; true when a vertex was held.
    bool endDrag();
    bool dragging() const { return dragged_ >= 0; }
    int draggedVertex() const { return dragged_; }

private:
    QVector<QPointF> outline_;
    int dragged_ = -1;
};
