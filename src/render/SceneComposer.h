#pragma once

#include "centroid/CentrePoints.h"
#include "plan/PdfDrawing.h"
#include "render/DirectionOverlay.h"
#include "view/PlanView.h"
#include "work/Mark.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QSize>

#include <functional>
#include <memory>

class QPainter;
class ScaledPlanCache;

// Everything one picture-area image is made of.
struct SceneState {
    QSize area;
    QImage picture; // drawn through the view, clipped to the area
    // On paper, a PDF plan's page as vector graphics, drawn where the picture would lie
    // instead of it; the screen and the image files always take the picture.
    std::shared_ptr<const PdfDrawing> planDrawing;
    // The quarter turns clockwise the plan was given after its page was read: on paper the
    // page turns with it.
    int planPageTurn = 0;
    PlanView view; // the default shows the picture at the top left at natural size
    // Keeps the scaled plan between composes of a zoomed view; none draws it every time.
    ScaledPlanCache* planCache = nullptr;
    bool showBanner = false;
    bool drawOverlay = true; // the drawing toggle (drawing button down)
    bool centroidMode = false;
    // The centre of the lines, a point on the plan; the lines start at the area pixel the
    // view shows it at (centreInArea).
    QPointF centre;
    OverlayInputs overlay;
    bool showCompass = false;
    QPoint compassTopLeft; // picture-area pixels
    int compassSize = 80;
    // The kept outline and the markers of its centres, drawn over the lines; handles on its
    // vertices while it is being corrected. Not drawn while an area is picked.
    QVector<QPointF> outline;
    CentrePoints centrePoints;
    bool outlineHandles = false;
    // Drawn over the outline and under the pins, with the painter in plan coordinates (the
    // view's transform set): what a tool draws on the plan.
    std::function<void(QPainter&, const PlanView&)> planLayer;
    // The room marks, drawn as pins over the plan layer; highlightedMark (an index, or -1)
    // stands out.
    MarkList marks;
    int highlightedMark = -1;
    // Drawn last (the traced edges and the rubber band while an area is being picked).
    std::function<void(QPainter&)> pickingLayer;
    // Background; invalid means the application palette's window colour.
    QColor background;

    QPoint centreInArea() const { return view.areaPixelOf(centre); }
};

// Builds the picture-area image: background, banner, picture, direction lines and labels,
// the kept outline, the plan layer, the room marks, compass rose, picking layer. The window shows
// this image, the clipboard and BMP exports take it as it is, and the batch renderer writes it, so
// all of them agree pixel for pixel.
class SceneComposer {
public:
    // overlayResult receives the outcome of the line drawing (ok when it did not run).
    static QImage compose(const SceneState& state, OverlayResult* overlayResult = nullptr);
    // The same scene on any painter (paper, PDF), in the painter's current coordinates with
    // one unit per area pixel: lines of penWidth units, labels as text at the size the screen
    // gives them, and the rose in black and white instead of by inverting.
    static OverlayResult paint(QPainter& painter, const SceneState& state, qreal penWidth = 1.0);
};
