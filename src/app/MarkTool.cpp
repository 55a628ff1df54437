/*
 * Drives the room marks from the picture area's mouse. press finds the pin under the pointer
 * through MarkPins and the hooked view, then edits that mark, starts a drag or places a new mark.
 * move turns the pointer's travel into a new plan position, and release ends the drag. Every
 * change to what is shown calls the repaint hook.
 */
#include "app/MarkTool.h"

#include "app/MarkNameDialog.h"
#include "platform/Feedback.h"
#include "render/MarkPins.h"
#include "view/PlanView.h"
#include "work/WorkModel.h"

#include <QAction>
#include <QWidget>

MarkTool::MarkTool(WorkModel& work, Hooks hooks, QWidget* window)
    : QObject(window), work_(work), hooks_(std::move(hooks)), window_(window) {
    placeAction_ = new QAction(QStringLiteral("印を置く(&K)"), this);
    placeAction_->setObjectName(QStringLiteral("placeMarkAction"));
    placeAction_->setCheckable(true);
    placeAction_->setStatusTip(QStringLiteral(
        "図面のクリックで部屋の印を置く（印のドラッグで移動、右クリックで名前の変更・削除）"));

    showAction_ = new QAction(QStringLiteral("印を表示(&B)"), this);
    showAction_->setObjectName(QStringLiteral("showMarksAction"));
    showAction_->setCheckable(true);
    showAction_->setChecked(work_.marksShown());
    showAction_->setStatusTip(QStringLiteral("部屋の印を図面に表示する"));
    connect(showAction_, &QAction::toggled, &work_, &WorkModel::setMarksShown);
    connect(&work_, &WorkModel::marksShownChanged, this, [this] {
        showAction_->setChecked(work_.marksShown());
        hooks_.repaint();
    });
    // A mark that went takes its highlight with it; a later one moves up an index.
    connect(&work_, &WorkModel::marksChanged, this, [this] {
        if (highlighted_ >= work_.marks().size())
            setHighlighted(-1);
        if (dragged_ >= work_.marks().size())
            dragged_ = -1;
    });
}

bool MarkTool::placing() const {
    return placeAction_->isChecked();
}

void MarkTool::setHighlighted(int mark) {
    if (mark == highlighted_)
        return;
    highlighted_ = mark;
    emit highlightChanged(mark);
    hooks_.repaint();
}

bool MarkTool::press(Qt::MouseButton button, QPoint at) {
    // Hidden pins cannot be hit, so with 印を表示 off, every press falls through to placing or to the
    // caller.
    const int hit = work_.marksShown() ? MarkPins::markAt(work_.marks(), hooks_.view(), at) : -1;
    // The checks run in this order: a right press on a pin edits it, a left press on a pin drags
    // it, and only a left press off the pins places a mark.
    if (hit >= 0 && button == Qt::RightButton) {
        edit(hit);
        return true;
    }
    if (hit >= 0 && button == Qt::LeftButton) {
        dragged_ = hit;
        dragFrom_ = at;
        // The start is kept in both spaces so that each move is measured from the start of the
        // drag, not step by step.
        dragStart_ = work_.marks()[hit].point;
        setHighlighted(hit);
        return true;
    }
    if (placing() && button == Qt::LeftButton) {
        place(at);
        return true;
    }
    return false;
}

bool MarkTool::move(QPoint at) {
    if (dragged_ < 0)
        return false;
    // By as much as the pointer went, on the plan's scale: the pin stays where it was taken.
    work_.moveMark(dragged_, dragStart_ + QPointF(at - dragFrom_) / hooks_.view().scale());
    hooks_.repaint();
    return true;
}

void MarkTool::release(Qt::MouseButton button, QPoint at) {
    if (button != Qt::LeftButton || dragged_ < 0)
        return;
    // The last position is applied before the drag ends. A release of any other button leaves the
    // drag running.
    move(at);
    dragged_ = -1;
}

MarkNameDialog* MarkTool::nameDialog() {
    // Made at its first use: the window's dialogs at start are the settings' own.
    if (!nameDialog_)
        nameDialog_ = new MarkNameDialog(window_);
    return nameDialog_;
}

void MarkTool::place(QPoint at) {
    // The point is mapped before the dialog opens, with the view as it was at the press.
    const QPointF point = hooks_.view().planPointAt(at);
    nameDialog()->ask(QString(), false);
    if (Feedback::instance().execDialog(nameDialog_) != QDialog::Accepted)
        return;
    const QString name = nameDialog_->name();
    if (name.isEmpty()) {
        Feedback::instance().beep();
        return;
    }
    // Shown, or the mark just placed could not be seen.
    work_.setMarksShown(true);
    setHighlighted(work_.addMark({name, point}));
    hooks_.repaint();
}

void MarkTool::edit(int mark) {
    nameDialog()->ask(work_.marks()[mark].name, true);
    const int answer = Feedback::instance().execDialog(nameDialog_);
    // The highlight shifts before the removal so that it keeps pointing at the same mark. With
    // mark 2 highlighted, deleting mark 0 makes the highlight 1.
    if (answer == MarkNameDialog::DeleteResult) {
        if (highlighted_ == mark)
            setHighlighted(-1);
        else if (highlighted_ > mark)
            setHighlighted(highlighted_ - 1);
        work_.removeMark(mark);
    } else if (answer == QDialog::Accepted) {
        const QString name = nameDialog_->name();
        if (name.isEmpty())
            Feedback::instance().beep();
        else
            work_.renameMark(mark, name);
    }
    // Repaints after every answer, キャンセル included.
    hooks_.repaint();
}
