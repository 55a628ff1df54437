#pragma once

#include "render/SceneComposer.h"

class WorkModel;

// The scene of a work as a view shows it: the plan, the centre, the lines with the work's line
// set, north and declination, the kept outline with its centres, the room marks, and the rose
// where the work keeps it. Every picture of a work starts here: the window, the files, paper,
// the batch renderer and the thumbnails. What only a window has (the banner, the active tool's
// drawing, the background) is left to the caller.
class WorkScene {
public:
    // The overlay reads the work's table while it draws: the work must outlive the scene.
    static SceneState of(const WorkModel& work, const PlanView& view, QSize area);
    // The plan as area picking measures it: at 100 %, with nothing drawn over it.
    static SceneState measuredPlan(const WorkModel& work, QSize area);
};
