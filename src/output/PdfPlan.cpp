/*
 * Picks the work's PDF page for paper, or none once straightened.
 */
#include "output/PdfPlan.h"

#include "work/WorkModel.h"

PdfPlan PdfPlan::of(const WorkModel& work) {
    if (work.straightening().set)
        return {};
    return {work.planSource(), work.planTurn()};
}
