#pragma once

#include "app/PlanTool.h"
#include "centroid/CentrePoints.h"

#include <optional>

class MarkCommands;

// The picture area's default tool. A press puts the centre of the lines there, unless the
// centre is locked; a press on a room mark's pin drags it (a right press renames or deletes
// it), and a press on a marker of the kept outline's centres makes that centre the centre.
// Each press is one step of the history, a drag from the press to the release.
class CentreTool : public PlanTool {
    Q_OBJECT
public:
    CentreTool(ToolContext& context, MarkCommands& marks, QObject* parent = nullptr);

    void deactivate() override;
    void press(const ToolEvent& event) override;
    void move(const ToolEvent& event) override;
    void release(const ToolEvent& event) override;

    // The mark being dragged, or -1.
    int draggedMark() const { return dragged_; }

protected:
    // What a press does, inside its step; true while it goes on as a drag.
    virtual bool pressed(const ToolEvent& event);
    virtual void moved(const ToolEvent& event);
    virtual void released(const ToolEvent& event);

    // A press on a pin: its drag starts, or its dialog asks. True when it hit one.
    bool pressPin(const ToolEvent& event);
    // A left press on a centre's marker: the centre goes there (while locked, the marker only
    // says what it is). True when it hit one.
    bool pressMarker(const ToolEvent& event);
    // The centre to the pressed point, unless it is locked.
    void setCentre(const ToolEvent& event);
    // The marker under the pointer names itself in the status bar.
    void showMarkerHint(QPoint at);
    // Whether the kept outline and its markers show.
    bool outlineShown() const;

    MarkCommands& marks_;

private:
    void endStep();

    int step_ = 0;
    int dragged_ = -1;
    // Where the pin's drag began, in the area and on the plan.
    QPoint dragFrom_;
    QPointF dragStart_;
    std::optional<CentreMethod> hovered_;
};
