#pragma once

#include "app/CentreTool.h"
#include "centroid/OutlineEditor.h"

class QAction;

// 囲みの修正: the kept outline is corrected on the plan. A vertex is dragged, a double click on
// an edge adds one, a right press on a vertex removes it; the three centres follow every
// change, and with 中心を追従 the centre follows the chosen one. Pins and markers work as with
// the centre tool; a press beside the outline leaves the centre where it is. While the outline
// is hidden or empty the tool is the centre tool.
class OutlineEditTool : public CentreTool {
    Q_OBJECT
public:
    // How far from a vertex or an edge a press still hits it, in area pixels.
    static constexpr int Reach = 5;

    OutlineEditTool(ToolContext& context, MarkCommands& marks, QObject* parent = nullptr);

    // 中心を追従: a correction moves the centre to the chosen method's point.
    QAction* followAction() const { return followAction_; }
    bool following() const;
    // The outline is being corrected: the tool is active and the outline shows.
    bool editing() const;
    bool draggingVertex() const { return editor_.dragging(); }
    // When false the area median waits for the end of a drag; the other two follow each move.
    void setMedianWhileDragging(bool on) { medianWhileDragging_ = on; }

    void activate() override;
    void deactivate() override;
    void doubleClick(const ToolEvent& event) override;
    void decorate(SceneState& scene) const override;

protected:
    bool pressed(const ToolEvent& event) override;
    void moved(const ToolEvent& event) override;
    void released(const ToolEvent& event) override;

private:
    qreal planReach() const;
    // Recomputes the centres of the edited outline, the median too unless told otherwise, and
    // keeps them in the work.
    void recompute(bool median);
    // The editor follows the work when something else changed its outline.
    void showWork();

    OutlineEditor editor_;
    QAction* followAction_ = nullptr;
    bool active_ = false;
    bool keeping_ = false;
    bool medianWhileDragging_ = false;
};
