/*
 * Records edits as before and after snapshots of WorkState. begin snapshots the work and issues a
 * ticket. end compares that snapshot with the work's current state, keeps only the recorded parts
 * that differ, names the step and pushes a WorkStep onto the QUndoStack. undo and redo refuse
 * while an action is open and set applying_, so that a begin made while the restored state is
 * being set gets no ticket. A WorkStep sets only its own parts, through WorkModel::setState.
 */
#include "work/WorkHistory.h"

#include "work/WorkModel.h"

#include <QScopedValueRollback>
#include <QUndoStack>

#include <utility>

WorkStep::WorkStep(WorkModel& work, const QString& name, WorkState before, WorkState after,
                   WorkParts parts)
    : QUndoCommand(name), work_(work), before_(std::move(before)), after_(std::move(after)),
      parts_(parts) {}

void WorkStep::undo() {
    work_.setState(before_, parts_);
}

void WorkStep::redo() {
    // QUndoStack::push calls redo at once. That first call finds pushed_ false, sets it and
    // returns, because the work already holds the after state. Every later redo applies after_.
    if (!std::exchange(pushed_, true))
        return;
    work_.setState(after_, parts_);
}

WorkHistory::WorkHistory(WorkModel& work, QObject* parent)
    : QObject(parent), work_(work), stack_(new QUndoStack(this)) {
    // Each step may hold a plan of its own (the plan before one that was opened): the oldest
    // steps go, so that a long session does not keep every plan it ever showed.
    stack_->setUndoLimit(UndoLimit);
    // The undo and redo texts can change without the index changing, so all three signals report
    // availability.
    connect(stack_, &QUndoStack::indexChanged, this, &WorkHistory::availabilityChanged);
    connect(stack_, &QUndoStack::undoTextChanged, this, &WorkHistory::availabilityChanged);
    connect(stack_, &QUndoStack::redoTextChanged, this, &WorkHistory::availabilityChanged);
}

WorkHistory::Action WorkHistory::begin(const QString& name) {
    // A nested begin gets 0, so its end does nothing and its changes fall into the outer step.
    if (open_ || applying_)
        return 0;
    // Tickets start at 1 and only grow, so 0 is never a real ticket, and a stale ticket cannot end
    // a later action.
    open_ = Open{nextTicket_++, name, work_.state()};
    // While an action is open, canUndo and canRedo are false, so listeners must look again.
    emit availabilityChanged();
    return open_->ticket;
}

bool WorkHistory::end(Action action, const QString& name) {
    if (action == 0 || !open_ || open_->ticket != action)
        return false;
    // The action is closed before anything else, so it ends even when nothing changed.
    Open open = std::move(*open_);
    open_.reset();
    WorkState after = work_.state();
    // How the outline and the marks are shown is the window's view: no step of its own.
    const WorkParts parts = WorkState::differing(open.before, after) & WorkState::recorded();
    // No step is pushed, but undo and redo become possible again, hence the signal.
    if (!parts) {
        emit availabilityChanged();
        return false;
    }
    // The name comes from end's name first, then begin's. A step that only moved marks takes
    // marksStepName, and otherwise the first matching part in nameOf.
    QString stepName = !name.isEmpty()            ? name
                       : !open.name.isEmpty()     ? open.name
                       : parts == WorkPart::Marks ? marksStepName(open.before.marks, after.marks)
                                                  : nameOf(parts);
    // The stack owns the step. Its immediate redo is skipped by pushed_.
    stack_->push(new WorkStep(work_, stepName, std::move(open.before), std::move(after), parts));
    return true;
}

bool WorkHistory::record(const QString& name, const std::function<void()>& edit) {
    const Action action = begin(name);
    // When begin returned 0, end(0) returns false and the edit belongs to the enclosing action.
    edit();
    return end(action);
}

bool WorkHistory::canUndo() const {
    return !open_ && stack_->canUndo();
}

bool WorkHistory::canRedo() const {
    return !open_ && stack_->canRedo();
}

void WorkHistory::undo() {
    if (!canUndo())
        return;
    // The guard puts applying_ back when undo returns, so later user actions record again.
    const QScopedValueRollback<bool> guard(applying_, true);
    stack_->undo();
}

void WorkHistory::redo() {
    if (!canRedo())
        return;
    const QScopedValueRollback<bool> guard(applying_, true);
    stack_->redo();
}

void WorkHistory::clear() {
    // Dropping the open action makes a later end with its ticket return false.
    open_.reset();
    stack_->clear();
    emit availabilityChanged();
}

void WorkHistory::setClean() {
    stack_->setClean();
}

bool WorkHistory::isClean() const {
    return stack_->isClean();
}

// Only counts and names are compared. Three marks becoming three with the second renamed give the
// rename name, and equal names with a different list give the move name.
QString WorkHistory::marksStepName(const MarkList& before, const MarkList& after) {
    if (after.size() > before.size())
        return QStringLiteral("印の追加");
    if (after.size() < before.size())
        return QStringLiteral("印の削除");
    for (qsizetype i = 0; i < after.size(); ++i)
        if (after[i].name != before[i].name)
            return QStringLiteral("印の名前の変更");
    return QStringLiteral("印の移動");
}

QString WorkHistory::nameOf(WorkParts parts) {
    static const struct {
        WorkPart part;
        const char16_t* name;
    } names[] = {
        {WorkPart::Plan, u"図面の読み込み"},    {WorkPart::Outline, u"囲みの修正"},
        {WorkPart::Scale, u"縮尺の設定"},       {WorkPart::Lines, u"方位線の設定"},
        {WorkPart::Declination, u"偏角の設定"}, {WorkPart::North, u"真北の設定"},
        {WorkPart::Compass, u"コンパスの変更"}, {WorkPart::CentreMethod, u"中心の求め方"},
        {WorkPart::Lock, u"中心の固定"},        {WorkPart::Drawing, u"描画の切り替え"},
        {WorkPart::Centre, u"中心の移動"},      {WorkPart::Marks, u"印の変更"},
        {WorkPart::Print, u"印刷の設定"},
    };
    // Table order sets priority: the first part present wins, so Plan together with Centre is
    // named after Plan. Parts absent from the table give an empty name.
    for (const auto& n : names)
        if (parts & n.part)
            return QString::fromUtf16(n.name);
    return {};
}
