#pragma once

#include "declination/PlaceList.h"
#include "settings/DeclinationDialog.h"
#include "work/Preferences.h"
#include "work/WorkModel.h"

#include <memory>

// A settings dialog over a work of its own, which goes with it, as the window gives each of
// its dialogs the window's work. start, when given, makes the work as the window starts its
// own before it builds the dialogs.
template <class Dialog> std::unique_ptr<Dialog> withOwnWork(void (*start)(WorkModel&) = nullptr) {
    auto* work = new WorkModel;
    if (start)
        start(*work);
    auto dialog = std::make_unique<Dialog>(*work);
    work->setParent(dialog.get());
    return dialog;
}

// The window's start of a work: from the user's preferences.
inline void startFromPreferences(WorkModel& work) {
    Preferences::applyTo(work);
}

// The declination dialog over a work and a place list of its own, which go with it, started as
// the window starts them: the list read from Henkaku.dat, the place chosen last taken from it.
inline std::unique_ptr<DeclinationDialog> declinationDialogOfItsOwn() {
    auto* work = new WorkModel;
    auto* places = new PlaceList;
    places->load();
    Preferences::applyPlace(*work, *places);
    auto dialog = std::make_unique<DeclinationDialog>(*work, *places);
    work->setParent(dialog.get());
    places->setParent(dialog.get());
    return dialog;
}

// The work a dialog made by withOwnWork edits.
template <class Dialog> WorkModel& workOf(const Dialog& dialog) {
    return *dialog.template findChild<WorkModel*>(QString(), Qt::FindDirectChildrenOnly);
}
