/*
 * Turns presses on the picture area into changes of the work. A press on a mark's pin drags or
 * edits that mark, a press on a centre marker of the kept outline moves the centre there, and a
 * press anywhere else sets the centre to the pressed plan point. press opens a history step and
 * hands over to the virtual pressed. The step stays open only while a pin drag goes on, so moved
 * and released add to it until release or deactivate closes it. dragged_ is the drag's index,
 * reset when the mark list shrinks below it.
 */
#include "app/CentreTool.h"

#include "app/MarkCommands.h"
#include "app/ToolContext.h"
#include "centroid/OutlineLayer.h"
#include "render/MarkPins.h"
#include "view/PlanView.h"
#include "work/WorkHistory.h"
#include "work/WorkModel.h"

#include <utility>

CentreTool::CentreTool(ToolContext& context, MarkCommands& marks, QObject* parent)
    : PlanTool(context, parent), marks_(marks) {
    // A mark that went cannot be dragged on.
    connect(&context.work(), &WorkModel::marksChanged, this, [this] {
        // Only an index past the new end of the list is dropped.
        if (dragged_ >= this->context().work().marks().size())
            dragged_ = -1;
    });
}

void CentreTool::deactivate() {
    dragged_ = -1;
    // Leaving the tool during a drag closes the open step.
    endStep();
    hovered_.reset();
}

void CentreTool::endStep() {
    // std::exchange hands the current step to end and leaves step_ at 0 for the next press.
    context().history().end(std::exchange(step_, 0));
}

void CentreTool::press(const ToolEvent& event) {
    // A press is one step; a drag is one from the press to the release. A release that never
    // came ends the last one here.
    endStep();
    step_ = context().history().begin();
    // Anything but a pin drag finishes within the press, so its step closes at once.
    if (!pressed(event))
        endStep();
}

void CentreTool::move(const ToolEvent& event) {
    moved(event);
}

void CentreTool::release(const ToolEvent& event) {
    released(event);
    endStep();
}

bool CentreTool::pressed(const ToolEvent& event) {
    // Pins are tested before markers, so a pin over a marker wins. A right press on a pin opens
    // its dialog, and because dragged_ stays -1 the step closes.
    if (pressPin(event))
        return dragged_ >= 0;
    if (!pressMarker(event))
        setCentre(event);
    return false;
}

void CentreTool::moved(const ToolEvent& event) {
    if (dragged_ < 0) {
        showMarkerHint(event.at);
        return;
    }
    // By as much as the pointer went, on the plan's scale: the pin stays where it was taken.
    context().work().moveMark(dragged_, dragStart_ + QPointF(event.at - dragFrom_) /
                                                         context().view().scale());
    context().repaint();
}

void CentreTool::released(const ToolEvent& event) {
    if (event.button != Qt::LeftButton || dragged_ < 0)
        return;
    // The release position is applied as the last move before the drag ends.
    moved(event);
    dragged_ = -1;
}

bool CentreTool::pressPin(const ToolEvent& event) {
    const WorkModel& work = context().work();
    // Hidden marks cannot be hit. Buttons other than left and right fall through to the marker and
    // centre tests.
    const int hit =
        work.marksShown() ? MarkPins::markAt(work.marks(), context().view(), event.at) : -1;
    if (hit < 0 || (event.button != Qt::LeftButton && event.button != Qt::RightButton))
        return false;
    if (event.button == Qt::RightButton) {
        marks_.edit(hit);
        return true;
    }
    dragged_ = hit;
    dragFrom_ = event.at;
    dragStart_ = work.marks()[hit].point;
    marks_.setHighlighted(hit);
    return true;
}

bool CentreTool::outlineShown() const {
    const WorkModel& work = context().work();
    return !work.outline().isEmpty() && work.outlineShown();
}

bool CentreTool::pressMarker(const ToolEvent& event) {
    if (event.button != Qt::LeftButton || !outlineShown())
        return false;
    const CentrePoints& points = context().work().centrePoints();
    const std::optional<CentreMethod> m =
        OutlineLayer::markerAt(points, event.at, context().view());
    if (!m)
        return false;
    // While the position is locked only a measurement moves the centre: the marker just says
    // what it is.
    if (context().work().centreLocked())
        setStatusText(OutlineLayer::markerHint(*m));
    else if (const std::optional<QPointF> p = points.point(*m))
        context().moveCentre(QPointF(p->toPoint()));
    return true;
}

void CentreTool::setCentre(const ToolEvent& event) {
    if (!context().work().centreLocked())
        context().work().setCentre(event.planPoint);
    // The picture is repainted even when the lock kept the centre still.
    context().repaint();
}

void CentreTool::showMarkerHint(QPoint at) {
    const std::optional<CentreMethod> over =
        outlineShown()
            ? OutlineLayer::markerAt(context().work().centrePoints(), at, context().view())
            : std::nullopt;
    // The status text changes only when the hovered marker does.
    if (over == hovered_)
        return;
    hovered_ = over;
    setStatusText(over ? OutlineLayer::markerHint(*over) : QString());
}
