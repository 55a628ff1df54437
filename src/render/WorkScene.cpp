/*
 * Fills a SceneState from the work's current settings for a given view and area; measuredPlan
 * derives the area-picking scene from it.
 */
#include "render/WorkScene.h"

#include "render/OverlaySource.h"
#include "work/WorkModel.h"

SceneState WorkScene::of(const WorkModel& work, const PlanView& view, QSize area) {
    SceneState state;
    state.area = area;
    state.picture = work.plan();
    state.view = view;
    state.drawOverlay = work.drawing();
    state.centre = work.centre();
    state.overlay = OverlaySource::fromWork(work);
    // The rose is shown only while the drawing toggle is on as well.
    state.showCompass = work.drawing() && work.compassShown();
    state.compassTopLeft = work.compassTopLeft();
    state.compassSize = work.compassSize();
    // Outline and marks are copied only when shown; otherwise they stay empty and the composer
    // draws nothing for them.
    if (work.outlineShown()) {
        state.outline = work.outline();
        state.centrePoints = work.centrePoints();
    }
    if (work.marksShown())
        state.marks = work.marks();
    return state;
}

SceneState WorkScene::measuredPlan(const WorkModel& work, QSize area) {
    // The default PlanView puts the plan at natural size at the top left; centroidMode leaves out
    // the lines, the outline and the pins.
    SceneState state = of(work, PlanView(), area);
    state.centroidMode = true;
    state.showCompass = false;
    return state;
}
