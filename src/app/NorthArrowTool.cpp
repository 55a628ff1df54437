#include "app/NorthArrowTool.h"

#include "view/PlanView.h"
#include "work/PlanTurn.h"
#include "work/WorkEdits.h"
#include "work/WorkModel.h"

#include <QPainter>
#include <QShortcut>
#include <QWidget>

namespace {

const QString stepName = QStringLiteral("方位記号で北を合わせる");

} // namespace

NorthArrowTool::NorthArrowTool(WorkModel& work, Hooks hooks, QWidget* window)
    : QObject(window), work_(work), hooks_(std::move(hooks)) {
    escape_ = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    escape_->setObjectName(QStringLiteral("northArrowEscape"));
    escape_->setEnabled(false);
    connect(escape_, &QShortcut::activated, this, &NorthArrowTool::cancel);
}

void NorthArrowTool::start() {
    picking_ = true;
    tail_.reset();
    pointer_.reset();
    escape_->setEnabled(true);
    hooks_.showHint(QStringLiteral("図面の方位記号の根元をクリックしてください (Esc で中止)"));
    hooks_.repaint();
}

void NorthArrowTool::cancel() {
    if (!picking_)
        return;
    picking_ = false;
    tail_.reset();
    pointer_.reset();
    escape_->setEnabled(false);
    hooks_.showHint(QString());
    hooks_.repaint();
}

bool NorthArrowTool::press(Qt::MouseButton button, QPoint at) {
    if (!picking_)
        return false;
    if (button != Qt::LeftButton)
        return true;
    const QPointF point = hooks_.view().planPointAt(at);
    if (!tail_) {
        tail_ = point;
        pointer_ = at;
        hooks_.showHint(
            QStringLiteral("方位記号の先端 (北を指す側) をクリックしてください (Esc で中止)"));
        hooks_.repaint();
        return true;
    }
    if (point == *tail_) {
        hooks_.showHint(
            QStringLiteral("根元と同じ点です。方位記号の先端をクリックしてください (Esc で中止)"));
        return true;
    }
    finish(point);
    return true;
}

bool NorthArrowTool::move(QPoint at) {
    if (!picking_)
        return false;
    if (tail_) {
        pointer_ = at;
        hooks_.repaint();
    }
    return true;
}

void NorthArrowTool::finish(QPointF head) {
    const std::optional<NorthArrow::Fit> fit = NorthArrow::fit(*tail_, head);
    picking_ = false;
    tail_.reset();
    pointer_.reset();
    escape_->setEnabled(false);
    if (!fit) // a tail and a head on the same point never come here
        return;
    hooks_.record(stepName, [&] { WorkEdits::applyNorthArrow(work_, *fit); });
    hooks_.showHint(doneText(fit->quarterTurns, fit->northOffset));
    hooks_.repaint();
}

QString NorthArrowTool::doneText(int quarterTurns, int northOffset) {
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

void NorthArrowTool::paint(QPainter& painter) const {
    if (!picking_ || !tail_)
        return;
    const QPoint tail = hooks_.view().areaPixelOf(*tail_);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Black under white, so that it shows on any plan.
    const std::pair<QColor, int> strokes[] = {{Qt::black, 3}, {Qt::white, 1}};
    for (const auto& [colour, width] : strokes) {
        painter.setPen(QPen(colour, width));
        painter.setBrush(Qt::NoBrush);
        if (pointer_ && *pointer_ != tail)
            painter.drawLine(tail, *pointer_);
        painter.drawEllipse(QPointF(tail), 4, 4);
    }
    painter.restore();
}
