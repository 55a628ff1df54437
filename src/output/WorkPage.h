#pragma once

#include "output/PageComposer.h"

class WorkModel;

// What a work puts on its printed page besides the scene: the title block, and the
// resolution and scale its plan prints at. The window and the batch renderer both ask here.
class WorkPage {
public:
    // The title block for the work as it stands today. The marks' table goes with the pins:
    // hidden marks stay off the paper. The centre method is named when a measurement is kept.
    static TitleBlock title(const WorkModel& work);
};
