#include "app/LineSetMenus.h"

#include "declination/DeclinationList.h"
#include "declination/PlaceList.h"
#include "lines/SenFile.h"
#include "platform/DataFolder.h"
#include "platform/Texts.h"
#include "settings/DeclinationDialog.h"
#include "work/WorkEdits.h"
#include "work/WorkHistory.h"
#include "work/WorkModel.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>

LineSetMenus::LineSetMenus(QMenu* lineSetMenu, QMenu* placeMenu, WorkModel& work,
                           WorkHistory& history, const PlaceList& places,
                           DeclinationDialog* declination, std::function<void()> repaint)
    : lineSetMenu_(lineSetMenu), placeMenu_(placeMenu), work_(work), history_(history),
      places_(places), declination_(declination), repaint_(std::move(repaint)) {}

QStringList LineSetMenus::senFileNames(const QString& folder) {
    // Without QDir::Hidden and QDir::System only ordinary, visible files are listed; the
    // name filter ignores case as the file list of the original platform does.
    return QDir(folder).entryList({QStringLiteral("*.sen")}, QDir::Files,
                                  QDir::Name | QDir::IgnoreCase);
}

QString LineSetMenus::entryText(const QAction* entry) {
    return entry->data().toString();
}

void LineSetMenus::fill(QMenu* menu, const QStringList& strings,
                        void (LineSetMenus::*choose)(const QAction*)) {
    menu->clear();
    for (int i = 0; i < strings.size() && i < MaxEntries; ++i) {
        auto* entry = new QAction(Texts::menuEscaped(strings.at(i)), menu);
        entry->setData(strings.at(i));
        entry->setCheckable(true);
        entry->setChecked(true);
        QObject::connect(entry, &QAction::triggered, menu,
                         [this, choose, entry] { (this->*choose)(entry); });
        menu->addAction(entry);
    }
}

void LineSetMenus::rebuildLineSetMenu() {
    fill(lineSetMenu_, senFileNames(DataFolder::current()), &LineSetMenus::chooseLineSet);
}

void LineSetMenus::rebuildPlaceMenu() {
    fill(placeMenu_, places_.entries(), &LineSetMenus::choosePlace);
    placeMenu_->addSeparator();
    QAction* compute = placeMenu_->addAction(QStringLiteral("座標から求める…"));
    compute->setObjectName(QStringLiteral("coordinateAction"));
    QObject::connect(compute, &QAction::triggered, placeMenu_, [this] {
        // The value taken is one step, as through 偏角の設定.
        history_.record(QStringLiteral("座標から求める"), [this] {
            declination_->showCoordinateDialog();
            if (repaint_)
                repaint_();
        });
    });
}

void LineSetMenus::markCurrentLineSet() {
    const QString current = work_.lineSetName();
    for (QAction* entry : lineSetMenu_->actions())
        entry->setChecked(entryText(entry) == current);
}

void LineSetMenus::markCurrentPlace() {
    // The work's entry, once: no entry is marked while none is selected, and of two equal
    // entries the first, as a choice from this menu selects it.
    const QString current = work_.placeEntry();
    bool marked = current.isEmpty();
    for (QAction* entry : placeMenu_->actions()) {
        const bool mark = !marked && entryText(entry) == current;
        entry->setChecked(mark);
        marked |= mark;
    }
}

void LineSetMenus::chooseLineSet(const QAction* entry) {
    const QString name = entryText(entry);
    // The file may have gone since the menu was built: then the choice does nothing.
    if (!QFileInfo(DataFolder::current() + name).isFile())
        return;
    // The repaint settles what the choice leaves (an empty angle reads 0.0): inside the step.
    history_.record(QStringLiteral("線の選択"), [this, &name] {
        SenFile::report(WorkEdits::takeLineSet(work_, DataFolder::current() + name), name);
        if (repaint_)
            repaint_();
    });
}

void LineSetMenus::choosePlace(const QAction* entry) {
    const QString place = entryText(entry);
    history_.record(QStringLiteral("場所の選択"), [this, &place] {
        // The work takes the list's own entry and its angle; the dialog follows the work.
        const int index = Texts::indexOfCaseless(places_.entries(), place);
        const QString entry = index < 0 ? QString() : places_.entries().at(index);
        work_.setPlaceEntry(entry);
        work_.setDeclinationText(DeclinationList::split(entry).angle);
        if (repaint_)
            repaint_();
    });
}
