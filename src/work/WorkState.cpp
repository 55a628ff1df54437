#include "work/WorkState.h"

#include "lines/LineTableModel.h"
#include "work/WorkModel.h"

namespace {

bool samePoints(const CentrePoints& a, const CentrePoints& b) {
    return a.median == b.median && a.mass == b.mass && a.box == b.box;
}

std::vector<QString> cellsOf(const LineTableModel& table) {
    std::vector<QString> cells;
    cells.reserve(std::size_t(table.rowCount()) * table.columnCount());
    for (int r = 0; r < table.rowCount(); ++r)
        for (int c = 0; c < table.columnCount(); ++c)
            cells.push_back(table.cell(r, c));
    return cells;
}

} // namespace

WorkState WorkState::of(const WorkModel& work) {
    WorkState s;
    s.plan = work.plan();
    s.sourcePlan = work.sourcePlan();
    s.straightening = work.straightening();
    s.planSource = work.planSource();
    s.planTurn = work.planTurn();
    s.scale = work.scale();
    s.centre = work.centre();
    s.centreLocked = work.centreLocked();
    s.northOffset = work.northOffset();
    s.declinationText = work.declinationText();
    s.placeEntry = work.placeEntry();
    s.declinationOrigin = work.declinationOrigin();
    s.lineCells = cellsOf(work.lineTable());
    s.lineSetName = work.lineSetName();
    s.defaultLineColor = work.defaultLineColor();
    s.labelFont = work.labelFont();
    s.label1Color = work.label1Color();
    s.label2Color = work.label2Color();
    s.compassTopLeft = work.compassTopLeft();
    s.compassSize = work.compassSize();
    s.compassShown = work.compassShown();
    s.drawing = work.drawing();
    s.outline = work.outline();
    s.centrePoints = work.centrePoints();
    s.centreMethod = work.centreMethod();
    s.marks = work.marks();
    s.print = work.printSettings();
    return s;
}

WorkParts WorkState::differing(const WorkState& a, const WorkState& b) {
    WorkParts parts;
    const auto mark = [&parts](WorkPart part, bool differs) {
        if (differs)
            parts |= part;
    };
    mark(WorkPart::Plan, a.plan.cacheKey() != b.plan.cacheKey() || a.planSource != b.planSource ||
                             a.planTurn != b.planTurn ||
                             a.sourcePlan.cacheKey() != b.sourcePlan.cacheKey() ||
                             a.straightening != b.straightening);
    mark(WorkPart::Scale, a.scale != b.scale);
    mark(WorkPart::Centre, a.centre != b.centre);
    mark(WorkPart::Lock, a.centreLocked != b.centreLocked);
    mark(WorkPart::North, a.northOffset != b.northOffset);
    mark(WorkPart::Declination, a.declinationText != b.declinationText ||
                                    a.placeEntry != b.placeEntry ||
                                    a.declinationOrigin != b.declinationOrigin);
    mark(WorkPart::Lines, a.lineCells != b.lineCells || a.lineSetName != b.lineSetName ||
                              a.defaultLineColor != b.defaultLineColor ||
                              a.labelFont != b.labelFont || a.label1Color != b.label1Color ||
                              a.label2Color != b.label2Color);
    mark(WorkPart::Compass, a.compassTopLeft != b.compassTopLeft ||
                                a.compassSize != b.compassSize || a.compassShown != b.compassShown);
    mark(WorkPart::Drawing, a.drawing != b.drawing);
    mark(WorkPart::Outline, a.outline != b.outline || !samePoints(a.centrePoints, b.centrePoints));
    mark(WorkPart::CentreMethod, a.centreMethod != b.centreMethod);
    mark(WorkPart::Marks, a.marks != b.marks);
    mark(WorkPart::Print, a.print != b.print);
    return parts;
}

void WorkState::applyTo(WorkModel& work, WorkParts parts) const {
    // The plan goes first: whoever follows it (the view, the kept outline) then sees the
    // centre and the outline that belong to it.
    if (parts & WorkPart::Plan &&
        (work.plan().cacheKey() != plan.cacheKey() || work.planSource() != planSource ||
         work.sourcePlan().cacheKey() != sourcePlan.cacheKey() ||
         work.straightening() != straightening || work.planTurn() != planTurn))
        work.setPlan(sourcePlan, planSource, straightening, planTurn, plan);
    if (parts & WorkPart::Scale)
        work.setScale(scale);
    if (parts & WorkPart::Outline &&
        (work.outline() != outline || !samePoints(work.centrePoints(), centrePoints)))
        work.setOutline(outline, centrePoints);
    if (parts & WorkPart::CentreMethod)
        work.setCentreMethod(centreMethod);
    if (parts & WorkPart::Centre)
        work.setCentre(centre);
    if (parts & WorkPart::Lock)
        work.setCentreLocked(centreLocked);
    if (parts & WorkPart::North)
        work.setNorthOffset(northOffset);
    if (parts & WorkPart::Declination) {
        work.setPlaceEntry(placeEntry);
        work.setDeclinationText(declinationText);
        // After the text, which forgets where a value came from.
        work.setDeclinationOrigin(declinationOrigin);
    }
    if (parts & WorkPart::Lines) {
        if (cellsOf(work.lineTable()) != lineCells)
            work.lineTable().setCells(lineCells);
        work.setLineSetName(lineSetName);
        work.setDefaultLineColor(defaultLineColor);
        work.setLabelFont(labelFont);
        work.setLabel1Color(label1Color);
        work.setLabel2Color(label2Color);
    }
    if (parts & WorkPart::Compass) {
        work.setCompassSize(compassSize);
        work.setCompassTopLeft(compassTopLeft);
        work.setCompassShown(compassShown);
    }
    if (parts & WorkPart::Drawing)
        work.setDrawing(drawing);
    if (parts & WorkPart::Marks)
        work.setMarks(marks);
    if (parts & WorkPart::Print)
        work.setPrintSettings(print);
}
