/*
 * Runs the point picking shared by the plan measures. Activation starts the picker with the hints.
 * Each left press adds a plan point and moves the status hint on. The press that completes the set
 * gives the area back and then calls done() with the points. A change of plan while picking ends
 * the tool through finished(). deactivate() cancels a pick still under way, so a half-picked set
 * never carries over.
 */
#include "app/PointPickTool.h"

#include "app/ToolContext.h"
#include "platform/Feedback.h"
#include "render/SceneComposer.h"
#include "view/PlanView.h"
#include "work/WorkModel.h"

#include <QDialog>

PointPickTool::PointPickTool(ToolContext& context, QStringList hints, QObject* parent)
    : PlanTool(context, parent), hints_(std::move(hints)) {
    // Points picked on another picture (a new plan, an undone straightening) mean nothing.
    connect(&context.work(), &WorkModel::planChanged, this, [this] {
        if (picker_.active())
            emit finished();
    });
}

bool PointPickTool::mayActivate() {
    if (!context().work().plan().isNull())
        return true;
    Feedback::instance().message(context().window(), QStringLiteral("先に図面を開いてください。"));
    return false;
}

void PointPickTool::activate() {
    picker_.start(hints_);
    setStatusText(picker_.hint());
    context().repaint();
}

void PointPickTool::deactivate() {
    // Only a pick still under way is cancelled and its hint cleared.
    if (!picker_.active())
        return;
    picker_.cancel();
    setStatusText(QString());
    context().repaint();
}

void PointPickTool::cancel() {
    emit finished();
}

void PointPickTool::press(const ToolEvent& event) {
    if (!picker_.active() || event.button != Qt::LeftButton)
        return;
    // add() returning false means more points are wanted: the hint moves on to the next one.
    if (!picker_.add(event.planPoint)) {
        setStatusText(picker_.hint());
        context().repaint();
        return;
    }
    // The points are taken out before finished() is emitted, because whatever answers that signal
    // may cancel the picker.
    const QVector<QPointF> points = picker_.points();
    setStatusText(QString());
    context().repaint();
    // The area is given back before the measure asks the rest: its forms are modal.
    emit finished();
    done(points);
}

void PointPickTool::move(const ToolEvent& event) {
    if (!picker_.active())
        return;
    picker_.setPointer(event.planPoint);
    context().repaint();
}

bool PointPickTool::askUntilRead(QDialog* form,
                                 const std::function<bool(QString* error)>& answered) {
    // Loops until the answer reads or the form is dismissed; each failed read shows its error
    // before the form opens again.
    for (;;) {
        if (Feedback::instance().execDialog(form) != QDialog::Accepted)
            return false;
        QString error;
        if (answered(&error))
            return true;
        Feedback::instance().message(context().window(), error);
    }
}

void PointPickTool::decorate(SceneState& scene) const {
    // The layer captures this, so the scene must not be kept beyond the tool.
    if (picker_.active())
        scene.pickingLayer = [this](QPainter& p) { picker_.paint(p, context().view()); };
}
