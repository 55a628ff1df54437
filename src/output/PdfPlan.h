#pragma once

#include "plan/PlanSource.h"

class WorkModel;

// A plan that is a page of a PDF, as it goes onto paper: the page itself, turned as the plan
// was, rather than its picture.
struct PdfPlan {
    PlanSource source;
    int turn = 0; // quarter turns clockwise given to the plan after it was read

    bool isPage() const { return source.pdfPage >= 0 && !source.bytes.isEmpty(); }
    // The work's plan; no page when it is not a PDF's, or when it was straightened, for the
    // plan is then a photograph made straight.
    static PdfPlan of(const WorkModel& work);
};
