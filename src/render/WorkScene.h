#pragma once

#include "render/SceneComposer.h"

class WorkModel;

// The scene of a work as a view shows it: the plan, the centre, the lines with the work's line
// set, north and declination, and the rose where the work keeps it. What only a window has
// (the banner, area picking, the layers over the plan, the background) is left to the caller.
class WorkScene {
public:
    // The overlay reads the work's table while it draws: the work must outlive the scene.
    static SceneState of(const WorkModel& work, const PlanView& view, QSize area);
};
