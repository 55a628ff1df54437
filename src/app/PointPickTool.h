#pragma once

#include "app/PlanTool.h"
#include "view/PlanPointPicker.h"

#include <QStringList>
#include <QVector>

#include <functional>

class QDialog;

// A measure taken from a few points clicked on the plan: each click takes the next point, the
// status bar says which one is asked for, and the points picked so far show with a rubber line
// to the pointer. Esc gives up. Once the last point is in, the measure (done()) asks the rest
// and changes the work in one step.
class PointPickTool : public PlanTool {
    Q_OBJECT
public:
    // hints: what the status bar asks for each point in turn.
    PointPickTool(ToolContext& context, QStringList hints, QObject* parent = nullptr);

    bool picking() const { return picker_.active(); }

    bool mayActivate() override;
    void activate() override;
    void deactivate() override;
    void cancel() override;
    bool temporary() const override { return true; }
    bool cancellable() const override { return true; }
    void press(const ToolEvent& event) override;
    void move(const ToolEvent& event) override;
    void decorate(SceneState& scene) const override;

protected:
    // Every point is in, in plan pixels: the measure is taken.
    virtual void done(const QVector<QPointF>& points) = 0;
    // Shows the form until its answer reads (answered, or the message why not, which is
    // shown before the form comes again); false when the user gives up.
    bool askUntilRead(QDialog* form, const std::function<bool(QString* error)>& answered);

private:
    QStringList hints_;
    PlanPointPicker picker_;
};
