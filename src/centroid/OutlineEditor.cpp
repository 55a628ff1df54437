/*
 * Keeps an editable copy of a kept outline and changes it through hit tests in plan coordinates.
 * vertexAt and edgeAt find the nearest vertex or edge within reach, and insertVertex, removeVertex
 * and beginDrag build on them. The only state besides the vertices is the index of a held vertex.
 * Replacing, inserting into or removing from the list resets that index to -1, so it never names a
 * shifted slot. A drag runs beginDrag, then dragTo any number of times, then endDrag.
 */
#include "centroid/OutlineEditor.h"

#include "centroid/AreaCentroid.h"

#include <QLineF>

#include <algorithm>
#include <cmath>

namespace {

// The point of segment a-b nearest to p.
QPointF nearestOnSegment(QPointF p, QPointF a, QPointF b) {
    // Projects p onto the line through a and b and clamps the parameter to 0..1 so the point stays
    // on the segment; a=(0,0), b=(10,0), p=(15,3) gives t=1.5, clamped to 1, so the result is
    // (10,0).
    const QPointF d = b - a;
    const qreal length2 = QPointF::dotProduct(d, d);
    // Coincident ends would divide by zero; the segment is then the single point a.
    if (length2 == 0)
        return a;
    const qreal t = std::clamp(QPointF::dotProduct(p - a, d) / length2, 0.0, 1.0);
    return a + d * t;
}

qreal distance(QPointF a, QPointF b) {
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

} // namespace

int OutlineEditor::maxVertices() {
    return AreaCentroid::MaxVertices;
}

void OutlineEditor::setOutline(const QVector<QPointF>& outline) {
    outline_ = outline;
    dragged_ = -1;
}

void OutlineEditor::clear() {
    setOutline({});
}

int OutlineEditor::vertexAt(QPointF at, qreal reach) const {
    int best = -1;
    // Starting at reach admits only hits within reach, and <= lets a later vertex at equal
    // distance win, so among coincident vertices the highest index is returned.
    qreal bestDistance = reach;
    for (int i = 0; i < outline_.size(); ++i) {
        const qreal d = distance(at, outline_[i]);
        if (d <= bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

int OutlineEditor::edgeAt(QPointF at, qreal reach) const {
    const int n = int(outline_.size());
    // Fewer than two vertices make no edge; with two, edges 0 and 1 are the same segment and a tie
    // goes to 1.
    if (n < 2)
        return -1;
    int best = -1;
    qreal bestDistance = reach;
    for (int i = 0; i < n; ++i) {
        // The modulo closes the outline: with four vertices, edge 3 runs from vertex 3 back to
        // vertex 0.
        const QPointF a = outline_[i], b = outline_[(i + 1) % n];
        const qreal d = distance(at, nearestOnSegment(at, a, b));
        if (d <= bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

int OutlineEditor::insertVertex(QPointF at, qreal reach) {
    // A press on a vertex is left to dragging, and an outline at maxVertices takes no more.
    if (outline_.size() >= maxVertices() || vertexAt(at, reach) >= 0)
        return -1;
    const int edge = edgeAt(at, reach);
    if (edge < 0)
        return -1;
    const int n = int(outline_.size());
    const QPointF onEdge = nearestOnSegment(at, outline_[edge], outline_[(edge + 1) % n]);
    // Inserting at edge + 1 puts the vertex between the edge's ends; for the closing edge that
    // index is the list's size, between the last vertex and vertex 0.
    outline_.insert(edge + 1, onEdge);
    // Later indices have shifted, so a held index could now name another vertex.
    dragged_ = -1;
    return edge + 1;
}

bool OutlineEditor::removeVertex(QPointF at, qreal reach) {
    // With MinVertices (3) left, nothing is removed.
    if (outline_.size() <= MinVertices)
        return false;
    const int i = vertexAt(at, reach);
    if (i < 0)
        return false;
    outline_.removeAt(i);
    dragged_ = -1;
    return true;
}

bool OutlineEditor::beginDrag(QPointF at, qreal reach) {
    // A miss sets -1, which also drops any earlier hold.
    dragged_ = vertexAt(at, reach);
    return dragged_ >= 0;
}

bool OutlineEditor::dragTo(QPointF to) {
    // Returning false for an unchanged position lets the caller skip a redraw.
    if (dragged_ < 0 || outline_[dragged_] == to)
        return false;
    outline_[dragged_] = to;
    return true;
}

bool OutlineEditor::endDrag() {
    const bool held = dragged_ >= 0;
    dragged_ = -1;
    return held;
}
