/*
 * Passes a tool's questions about the view on to the shown picture, and its changes on to the
 * work.
 */
#include "app/ToolContext.h"

#include "app/ShownPicture.h"
#include "render/SceneComposer.h"
#include "view/PlanView.h"
#include "work/WorkModel.h"

ToolContext::ToolContext(WorkModel& work, WorkHistory& history, ShownPicture& picture,
                         QWidget* window)
    : work_(work), history_(history), picture_(picture), window_(window) {}

PlanView ToolContext::view() const {
    return picture_.view();
}

void ToolContext::repaint() const {
    picture_.repaint();
}

SceneState ToolContext::measuredScene(QSize atLeast) const {
    return picture_.measuredScene(atLeast);
}

QImage ToolContext::planSnapshot() const {
    // The plan's own size is the least size asked for, so the snapshot holds the whole plan at 100
    // %.
    return SceneComposer::compose(picture_.measuredScene(work_.plan().size()));
}

void ToolContext::moveCentre(QPointF at) const {
    // The banner ends before the repaint, so the new image is composed without it.
    picture_.endBanner();
    work_.setCentre(at);
    picture_.repaint();
}
