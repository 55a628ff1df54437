/*
 * Adds outline correction on top of CentreTool. While editing, which means the tool is active and
 * the outline is shown, presses, moves and releases go to an OutlineEditor that holds its own copy
 * of the outline; otherwise they go to the centre tool. recompute writes each edited outline back
 * to the work with fresh centres and sets keeping_ while it does. Because of keeping_, showWork,
 * which copies the work's outline into the editor on outlineChanged, ignores the tool's own
 * writes. During a drag, each move updates the work, including the area median only when
 * medianWhileDragging_ is set, and the release does a full update.
 */
#include "app/OutlineEditTool.h"

#include "app/ToolContext.h"
#include "render/SceneComposer.h"
#include "view/PlanView.h"
#include "work/WorkHistory.h"
#include "work/WorkModel.h"

#include <QAction>
#include <QScopedValueRollback>

OutlineEditTool::OutlineEditTool(ToolContext& context, MarkCommands& marks, QObject* parent)
    : CentreTool(context, marks, parent) {
    auto* edit = new QAction(QStringLiteral("囲みの修正(&D)"), this);
    edit->setObjectName(QStringLiteral("editOutlineAction"));
    edit->setCheckable(true);
    edit->setStatusTip(QStringLiteral(
        "頂点のドラッグで移動、辺のダブルクリックで頂点を追加、頂点の右クリックで削除"));
    setAction(edit);
    followAction_ = new QAction(QStringLiteral("中心を追従(&F)"), this);
    followAction_->setObjectName(QStringLiteral("followCentreAction"));
    followAction_->setCheckable(true);
    followAction_->setStatusTip(QStringLiteral("囲みを直すと中心も選んだ求め方の点へ動かす"));
    connect(&context.work(), &WorkModel::outlineChanged, this, &OutlineEditTool::showWork);
    // The editor starts from the work's current outline.
    showWork();
}

bool OutlineEditTool::following() const {
    return followAction_->isChecked();
}

bool OutlineEditTool::editing() const {
    return active_ && outlineShown();
}

void OutlineEditTool::activate() {
    active_ = true;
    // A drag left over from an earlier use is dropped.
    editor_.endDrag();
    context().repaint();
}

void OutlineEditTool::deactivate() {
    // The base class is deactivated first; then this tool's own drag is ended.
    CentreTool::deactivate();
    active_ = false;
    editor_.endDrag();
    context().repaint();
}

void OutlineEditTool::showWork() {
    // keeping_ is set only while recompute writes to the work, so the work's echo of that write
    // does not replace the editor's outline.
    if (keeping_)
        return;
    // The editor is reset only when the outlines differ.
    if (context().work().outline() != editor_.outline())
        editor_.setOutline(context().work().outline());
}

qreal OutlineEditTool::planReach() const {
    // Reach is given in area pixels and is divided by the view scale to get plan pixels. For
    // example, at scale 2 a press hits within 2.5 plan pixels.
    return Reach / context().view().scale();
}

void OutlineEditTool::recompute(bool median) {
    WorkModel& work = context().work();
    // The work's current median is handed in and is replaced below only when median is true.
    // Dragging relies on this to avoid the median computation on every move.
    CentrePoints points = CentrePoints::of(editor_.outline(), work.centrePoints().median);
    if (median)
        points.median = CentrePoints::medianOn(context().planSnapshot(), editor_.outline());
    {
        // The rollback restores keeping_ to its earlier value when the block ends.
        const QScopedValueRollback<bool> guard(keeping_, true);
        work.setOutline(editor_.outline(), points);
    }
    // The centre moves only while following is on and the chosen method has a point; the point is
    // rounded to whole pixels first.
    if (following())
        if (const std::optional<QPointF> p = points.point(work.centreMethod()))
            context().moveCentre(QPointF(p->toPoint()));
}

bool OutlineEditTool::pressed(const ToolEvent& event) {
    if (!editing())
        return CentreTool::pressed(event);
    // A pin press comes first, and it is taken only when it starts dragging a mark.
    if (pressPin(event))
        return draggedMark() >= 0;
    const QPointF plan = context().view().toPlan(QPointF(event.at));
    // A left press within reach of a vertex starts a drag and is taken.
    if (event.button == Qt::LeftButton && editor_.beginDrag(plan, planReach()))
        return true;
    if (event.button == Qt::RightButton) {
        // A right press removes a vertex within reach and does a full recompute; it never starts a
        // drag.
        if (editor_.removeVertex(plan, planReach())) {
            recompute(true);
            context().repaint();
        }
        return false;
    }
    // A press beside the outline must not throw the centre away.
    pressMarker(event);
    return false;
}

void OutlineEditTool::moved(const ToolEvent& event) {
    if (!editor_.dragging()) {
        CentreTool::moved(event);
        return;
    }
    if (editor_.dragTo(context().view().toPlan(QPointF(event.at)))) {
        // Each move that changes the outline updates the work, with the median only when
        // medianWhileDragging_ is set.
        recompute(medianWhileDragging_);
        context().repaint();
    }
}

void OutlineEditTool::released(const ToolEvent& event) {
    if (!editor_.dragging()) {
        CentreTool::released(event);
        return;
    }
    // Other buttons released during a drag are ignored, and the drag goes on.
    if (event.button != Qt::LeftButton)
        return;
    // The release position is applied before the drag ends, so the last position counts even
    // without a move event. The full recompute then adds the median.
    editor_.dragTo(context().view().toPlan(QPointF(event.at)));
    editor_.endDrag();
    recompute(true);
    context().repaint();
}

void OutlineEditTool::doubleClick(const ToolEvent& event) {
    if (event.button != Qt::LeftButton || !editing())
        return;
    // The insertion is one history step with an empty name. A drag begun by the double click's
    // first press is ended before the vertex is added.
    context().history().record({}, [&] {
        editor_.endDrag();
        // On an edge the outline keeps its shape, and so do its centres; they are recomputed
        // all the same, so the new vertex is where they come from.
        if (editor_.insertVertex(context().view().toPlan(QPointF(event.at)), planReach()) >= 0) {
            recompute(true);
            context().repaint();
        }
    });
}

void OutlineEditTool::decorate(SceneState& scene) const {
    // Vertex handles are drawn only while editing.
    scene.outlineHandles = editing();
}
