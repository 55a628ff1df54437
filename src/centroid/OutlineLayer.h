#pragma once

#include "centroid/CentrePoints.h"
#include "view/PlanView.h"

#include <QColor>
#include <QPointF>
#include <QString>
#include <QVector>

#include <optional>

class QPainter;

// The kept outline and the markers of its three centres, drawn over the plan. The painter is
// in plan coordinates (the view's plan-to-area transform on the area's); the line is one area
// pixel wide and the markers keep their size in area pixels whatever the zoom, so they read
// the same on screen and in a copy, and keep a size of a few millimetres on paper, where an
// area pixel is 1/96 inch. Draws through the painter only, so every output uses the same
// drawing.
class OutlineLayer {
public:
    // Half the width of a marker, in area pixels.
    static constexpr int MarkerRadius = 5;
    // How far from a marker's middle a press still hits it, in area pixels.
    static constexpr int MarkerReach = MarkerRadius + 2;
    static const QColor outlineColour;

    struct Content {
        QVector<QPointF> outline;
        CentrePoints points;
        // Handles on the vertices while the outline is being edited.
        bool showVertices = false;
    };

    // view is the one the painter's plan coordinates were set from.
    static void paint(QPainter& painter, const Content& content, const PlanView& view = {});
    // A marker drawn at the given point of the painter's coordinates.
    static void paintMarker(QPainter& painter, CentreMethod which, QPointF at);

    static QColor markerColour(CentreMethod which);
    // The marker under an area point, the one nearest its middle when markers overlap.
    static std::optional<CentreMethod> markerAt(const CentrePoints& points, QPointF areaPoint,
                                                const PlanView& view);
    // What the status bar says while the pointer is over a marker.
    static QString markerHint(CentreMethod which);
};
