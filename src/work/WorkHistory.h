#pragma once

#include "work/WorkState.h"

#include <QObject>
#include <QString>
#include <QUndoCommand>

#include <functional>
#include <optional>

class QUndoStack;
class WorkModel;

// One thing the user did to the work: the parts it changed, as they were before and after.
// Undo and redo set those parts of the work and nothing else; no file is read or written.
class WorkStep : public QUndoCommand {
public:
    WorkStep(WorkModel& work, const QString& name, WorkState before, WorkState after,
             WorkParts parts);

    WorkParts parts() const { return parts_; }
    const WorkState& before() const { return before_; }
    const WorkState& after() const { return after_; }

    void undo() override;
    void redo() override;

private:
    WorkModel& work_;
    WorkState before_;
    WorkState after_;
    WorkParts parts_;
    // The step is pushed once it has been done: the first redo finds the work as it is.
    bool pushed_ = false;
};

// The undo history of a work. An edit is recorded at the user's action boundaries: the state
// is taken where the action starts (a press, a dialog opening, a menu choice) and compared
// where it ends (the release, the dialog closing); what changed in between is one step, and
// an action that changed nothing leaves none. So a drag is one step, and a dialog that
// changed the work live while open is one step when it closes.
//
// Only one action is recorded at a time: an action that starts inside another (a press
// while an area is traced) is part of the outer one. While an action is being recorded,
// undo and redo wait, so that a step is never taken back from under a drag.
class WorkHistory : public QObject {
    Q_OBJECT
public:
    using Action = int;
    static constexpr int UndoLimit = 100;

    explicit WorkHistory(WorkModel& work, QObject* parent = nullptr);

    // The stack the steps go on: its clean index is the saved state, and its cleanChanged()
    // says when the work leaves or comes back to it.
    QUndoStack* stack() const { return stack_; }

    // Starts recording an action named name and returns its ticket; 0 when another action is
    // being recorded, which then takes in this one, or while an undo or redo runs. An empty name is
    // made from the parts that changed (nameOf).
    Action begin(const QString& name = {});
    // Ends the action of that ticket and pushes what it changed as one step; a ticket of 0,
    // or of an action already ended, does nothing. A name given here replaces the one given at
    // the start. True when a step was pushed.
    bool end(Action action, const QString& name = {});
    // Runs an edit as one action.
    bool record(const QString& name, const std::function<void()>& edit);
    bool recording() const { return open_.has_value(); }

    bool canUndo() const;
    bool canRedo() const;
    void undo();
    void redo();

    // Forgets every step, as when another work is opened or a new one started.
    void clear();
    // The work as it is now is the saved one.
    void setClean();
    bool isClean() const;

    // The name a step takes from the parts it changed, the weightiest first.
    static QString nameOf(WorkParts parts);
    // The step that changed the room marks alone: added, deleted, renamed or moved.
    static QString marksStepName(const MarkList& before, const MarkList& after);

signals:
    // Whether undo or redo can run, or what they would undo or redo, may have changed.
    void availabilityChanged();

private:
    struct Open {
        Action ticket = 0;
        QString name;
        WorkState before;
    };

    WorkModel& work_;
    QUndoStack* stack_;
    std::optional<Open> open_;
    // An undo or redo is setting the work: whatever follows it (a toggle, a dialog's field)
    // is no action of the user's.
    bool applying_ = false;
    Action nextTicket_ = 1;
};
