#pragma once

#include "render/DirectionOverlay.h"
#include "render/PlanView.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QSize>

#include <functional>
#include <optional>

class QPainter;
class ScaledPlanCache;

// Everything one picture-area image is made of.
struct SceneState {
    QSize area;
    QImage picture; // drawn through the view, clipped to the area
    PlanView view;  // the default shows the picture at the top left at natural size
    // Keeps the scaled plan between composes of a zoomed view; none draws it every time.
    ScaledPlanCache* planCache = nullptr;
    bool showBanner = false;
    bool drawOverlay = true; // the drawing toggle (drawing button down)
    bool centroidMode = false;
    QPoint center;
    // The centre as a plan pixel, when the scene's owner keeps it so: a whole-plan export
    // takes it from here rather than from the area pixel the view rounded it to.
    std::optional<QPoint> planCentre;
    OverlayInputs overlay;
    bool showCompass = false;
    QPoint compassTopLeft; // picture-area pixels
    int compassSize = 80;
    // Drawn over the lines and under the rose, with the painter in plan coordinates (the
    // view's transform set): what belongs to the plan, such as a kept outline and markers.
    std::function<void(QPainter&, const PlanView&)> planLayer;
    // Drawn last (the traced edges and the rubber band while an area is being picked).
    std::function<void(QPainter&)> pickingLayer;
    // Background; invalid means the application palette's window colour.
    QColor background;
};

// Builds the picture-area image: background, banner, picture, direction lines and labels,
// compass rose, picking layer. The window shows this image, the clipboard and BMP exports
// take it as it is, and the batch renderer writes it, so all of them agree pixel for pixel.
class SceneComposer {
public:
    // overlayResult receives the outcome of the line drawing (ok when it did not run).
    static QImage compose(const SceneState& state, OverlayResult* overlayResult = nullptr);
    // The same scene on any painter (paper, PDF), in the painter's current coordinates with
    // one unit per area pixel: lines of penWidth units, labels as text at the size the screen
    // gives them, and the rose in black and white instead of by inverting.
    static OverlayResult paint(QPainter& painter, const SceneState& state, qreal penWidth = 1.0);
};
