#pragma once

#include "work/WorkModel.h"

#include <memory>

// A settings dialog over a work of its own, which goes with it, as the window gives each of
// its dialogs the window's work.
template <class Dialog> std::unique_ptr<Dialog> withOwnWork() {
    auto* work = new WorkModel;
    auto dialog = std::make_unique<Dialog>(*work);
    work->setParent(dialog.get());
    return dialog;
}

// The work a dialog made by withOwnWork edits.
template <class Dialog> WorkModel& workOf(const Dialog& dialog) {
    return *dialog.template findChild<WorkModel*>(QString(), Qt::FindDirectChildrenOnly);
}
