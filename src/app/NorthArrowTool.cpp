/*
 * Runs a two-click pick of the north arrow drawn on the plan. Activation starts picking. The first
 * left press stores the tail in plan points and the pointer in area pixels, and later moves update
 * the pointer for the rubber line. The second press fits the arrow and records the result as one
 * history step. picking_, tail_ and pointer_ are cleared together whenever a pick ends, and
 * cancel, the completing press and a plan change during picking each emit finished.
 */
#include "app/NorthArrowTool.h"

#include "app/ToolContext.h"
#include "platform/Feedback.h"
#include "render/SceneComposer.h"
#include "view/PlanView.h"
#include "work/PlanTurn.h"
#include "work/WorkEdits.h"
#include "work/WorkHistory.h"
#include "work/WorkModel.h"

#include <QAction>
#include <QPainter>

NorthArrowTool::NorthArrowTool(ToolContext& context, QObject* parent) : PlanTool(context, parent) {
    auto* start = new QAction(QStringLiteral("方位記号で北を合わせる(&N)"), this);
    start->setObjectName(QStringLiteral("northFromArrowAction"));
    setAction(start);
    // A tail clicked on another plan (opened, undone) means nothing on this one.
    connect(&context.work(), &WorkModel::planChanged, this, [this] {
        if (picking_)
            emit finished();
    });
}

// Activation is refused with a beep while no plan is open, so picking never starts on an empty
// work.
bool NorthArrowTool::mayActivate() {
    if (!context().work().plan().isNull())
        return true;
    Feedback::instance().beep();
    return false;
}

void NorthArrowTool::activate() {
    picking_ = true;
    tail_.reset();
    pointer_.reset();
    setStatusText(QStringLiteral("図面の方位記号の根元をクリックしてください (Esc で中止)"));
    context().repaint();
}

void NorthArrowTool::deactivate() {
    // press clears picking_ before it emits finished, so if a deactivation follows a completed
    // pick, this guard leaves the done text that press wrote in the status bar.
    if (!picking_)
        return;
    picking_ = false;
    tail_.reset();
    pointer_.reset();
    setStatusText(QString());
    context().repaint();
}

void NorthArrowTool::cancel() {
    // Cancel clears no state itself; clearing the pick is left to deactivate.
    emit finished();
}

void NorthArrowTool::press(const ToolEvent& event) {
    if (!picking_ || event.button != Qt::LeftButton)
        return;
    // The tail is kept in plan points so it stays on the same spot of the plan. The pointer is
    // kept in area pixels because paint draws in area pixels.
    if (!tail_) {
        tail_ = event.planPoint;
        pointer_ = event.at;
        setStatusText(
            QStringLiteral("方位記号の先端 (北を指す側) をクリックしてください (Esc で中止)"));
        context().repaint();
        return;
    }
    // A head on the tail's exact point gives the arrow no direction, so it is refused and the tail
    // is kept for another try.
    if (event.planPoint == *tail_) {
        setStatusText(
            QStringLiteral("根元と同じ点です。方位記号の先端をクリックしてください (Esc で中止)"));
        return;
    }
    const std::optional<NorthArrow::Fit> fit = NorthArrow::fit(*tail_, event.planPoint);
    // The pick is cleared before the edit, so the repaint shows no rubber line. If the edit emits
    // planChanged, the connection made in the constructor does not emit finished a second time.
    picking_ = false;
    tail_.reset();
    pointer_.reset();
    if (fit) { // a tail and a head on the same point never come here
        WorkModel& work = context().work();
        // The edit runs inside record as one undoable step under that name; the lambda captures by
        // reference, which works because record calls it before this block ends.
        context().history().record(QStringLiteral("方位記号で北を合わせる"),
                                   [&] { WorkEdits::applyNorthArrow(work, *fit); });
        setStatusText(doneText(fit->quarterTurns, fit->northOffset));
    }
    context().repaint();
    emit finished();
}

void NorthArrowTool::move(const ToolEvent& event) {
    // Moves matter only after the tail is taken; before that, nothing is drawn.
    if (picking_ && tail_) {
        pointer_ = event.at;
        context().repaint();
    }
}

QString NorthArrowTool::doneText(int quarterTurns, int northOffset) {
    // Only the normalised turns 1, 2 and 3 add a clause; any other value leaves just the offset
    // sentence. For example, doneText(0, 12) reads only the north sentence with 12.
    QString turn;
    switch (PlanTurn::normalized(quarterTurns)) {
    case 1:
        turn = QStringLiteral("図面を右に90度回転し、");
        break;
    case 2:
        turn = QStringLiteral("図面を180度回転し、");
        break;
    case 3:
        turn = QStringLiteral("図面を左に90度回転し、");
        break;
    default:
        break;
    }
    return turn + QStringLiteral("北を方位記号に合わせました (北の補正 %1 度)").arg(northOffset);
}

void NorthArrowTool::decorate(SceneState& scene) const {
    // The picking layer is handed to the scene only while a tail is held, so a scene composed at
    // any other time draws nothing for this tool.
    if (picking_ && tail_)
        scene.pickingLayer = [this](QPainter& p) { paint(p); };
}

void NorthArrowTool::paint(QPainter& painter) const {
    if (!picking_ || !tail_)
        return;
    // The tail is converted from plan points to area pixels on every paint, so the ring follows
    // zooming and scrolling.
    const QPoint tail = context().view().areaPixelOf(*tail_);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Black under white, so that it shows on any plan.
    const std::pair<QColor, int> strokes[] = {{Qt::black, 3}, {Qt::white, 1}};
    // Each pass draws the line and then the ring: first wide black, then narrow white on top.
    for (const auto& [colour, width] : strokes) {
        painter.setPen(QPen(colour, width));
        painter.setBrush(Qt::NoBrush);
        // With no pointer yet, or the pointer exactly on the tail, only the ring is drawn.
        if (pointer_ && *pointer_ != tail)
            painter.drawLine(tail, *pointer_);
        painter.drawEllipse(QPointF(tail), 4, 4);
    }
    // save and restore keep this pen, brush and antialiasing out of later layers.
    painter.restore();
}
