#pragma once

#include "render/DirectionOverlay.h"
#include "render/SceneComposer.h"
#include "view/PlanView.h"

#include <QImage>
#include <QObject>
#include <QSize>

#include <functional>
#include <memory>

class PictureArea;
class PlanViewport;
class QLabel;
class QWidget;
class ScaledPlanCache;
class WorkModel;

// What the picture area shows: the work's scene as the viewport shows it, with what only the
// window adds (the start banner, the active tool's drawing, the highlighted mark). It composes
// the image when the work or the view changes, once per turn of the event loop, and keeps the
// outcome of the last drawing: a text that ends it shows in the status bar at every redraw,
// the error box comes only when the user commits (a dialog closes, copy, save).
class ShownPicture : public QObject {
    Q_OBJECT
public:
    ShownPicture(WorkModel& work, PictureArea* area, PlanViewport* viewport, QLabel* drawingStatus,
                 QWidget* window);
    ~ShownPicture() override;

    PlanView view() const;
    // The scene of the picture area now; every consumer of "what the window shows" takes it.
    SceneState scene() const;
    // The plan as area picking measures it: at 100 %, nothing over it, the size of the area or
    // at least atLeast.
    SceneState measuredScene(QSize atLeast = {}) const;
    // What the active tool and the window's view add to the work's scene.
    void setDecoration(std::function<void(SceneState&)> decorate);

    // The start banner shows until the first press on the picture area or the first plan.
    bool bannerShown() const { return bannerShown_; }
    void endBanner() { bannerShown_ = false; }

    // Composes the picture-area image now and keeps the drawing's outcome.
    QImage compose();
    // Composes it and shows it at once; the image shown.
    QImage repaint();
    // The same, except before the window first painted the area: that paint composes it, at
    // the size the window shows.
    void repaintOrDefer();
    const OverlayResult& lastDrawing() const { return lastDrawing_; }
    // The error box for a drawing that a text ended; true when the drawing went through.
    bool reportDrawingError();

signals:
    // The picture was composed or is about to be: the window's caption and the compass box
    // follow.
    void shown();

private:
    void workChanged();

    WorkModel& work_;
    PictureArea* area_;
    PlanViewport* viewport_;
    QLabel* drawingStatus_;
    QWidget* window_;
    std::unique_ptr<ScaledPlanCache> planCache_;
    std::function<void(SceneState&)> decorate_;
    OverlayResult lastDrawing_;
    bool bannerShown_ = true;
    bool areaPainted_ = false;
    bool composePending_ = true;
    // The work changed after the last compose.
    bool workDirty_ = false;
};
