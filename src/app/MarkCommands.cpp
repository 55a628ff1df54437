/*
 * Keeps the 印を表示 action in step with the work's toggle, keeps the highlighted mark index valid,
 * and runs the name dialog to place, rename and delete marks. Each command ends by emitting
 * changed, which asks the picture to redraw. setHighlighted also emits highlightChanged for the
 * 方位一覧.
 */
#include "app/MarkCommands.h"

#include "app/MarkNameDialog.h"
#include "platform/Feedback.h"
#include "work/WorkModel.h"

#include <QAction>
#include <QWidget>

MarkCommands::MarkCommands(WorkModel& work, QWidget* window)
    : QObject(window), work_(work), window_(window) {
    showAction_ = new QAction(QStringLiteral("印を表示(&B)"), this);
    showAction_->setObjectName(QStringLiteral("showMarksAction"));
    showAction_->setCheckable(true);
    showAction_->setChecked(work_.marksShown());
    showAction_->setStatusTip(QStringLiteral("部屋の印を図面に表示する"));
    // The action and the work feed each other. A QAction emits toggled only when its checked state
    // really changes, so setting it to the state it already has ends the round.
    connect(showAction_, &QAction::toggled, &work_, &WorkModel::setMarksShown);
    connect(&work_, &WorkModel::marksShownChanged, this, [this] {
        showAction_->setChecked(work_.marksShown());
        emit changed();
    });
    // A mark that went takes its highlight with it.
    connect(&work_, &WorkModel::marksChanged, this, [this] {
        // Only an index past the end is cleared. For example, with mark 3 highlighted and three
        // marks left, the highlight becomes -1.
        if (highlighted_ >= work_.marks().size())
            setHighlighted(-1);
    });
}

MarkNameDialog* MarkCommands::nameDialog() {
    // Made at its first use: the window's dialogs at start are the settings' own.
    if (!nameDialog_)
        nameDialog_ = new MarkNameDialog(window_);
    return nameDialog_;
}

void MarkCommands::setHighlighted(int mark) {
    // Setting the mark that is already highlighted emits nothing, so the panel's reselection does
    // not echo back.
    if (mark == highlighted_)
        return;
    highlighted_ = mark;
    emit highlightChanged(mark);
    emit changed();
}

void MarkCommands::place(QPointF point) {
    // The dialog is reused, so ask resets its title, its delete button and its text before each
    // run. A new mark starts with an empty name.
    nameDialog()->ask(QString(), false);
    if (Feedback::instance().execDialog(nameDialog_) != QDialog::Accepted)
        return;
    const QString name = nameDialog_->name();
    // A name of blanks places nothing and only beeps.
    if (name.isEmpty()) {
        Feedback::instance().beep();
        return;
    }
    // Shown, or the mark just placed could not be seen.
    work_.setMarksShown(true);
    // The index that addMark returns is taken as the new mark and highlighted.
    setHighlighted(work_.addMark({name, point}));
    emit changed();
}

void MarkCommands::edit(int mark) {
    nameDialog()->ask(work_.marks()[mark].name, true);
    const int answer = Feedback::instance().execDialog(nameDialog_);
    // The highlight is moved before removeMark so that it stays on the same mark. With marks 0 to
    // 4 and mark 4 highlighted, deleting mark 1 moves the highlight to 3. Deleting the highlighted
    // mark clears the highlight.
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
    // Emitted for every answer, キャンセル included.
    emit changed();
}
