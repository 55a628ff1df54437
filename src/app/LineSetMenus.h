#pragma once

#include <QStringList>

#include <functional>

class QAction;
class QMenu;
class PlaceList;
class WorkHistory;
class WorkModel;
class DeclinationDialog;

// The drop-down menus of the toolbar's split buttons: the line-set menu lists the SEN files
// of the data folder, the place menu the user's places (PlaceList). A press on a
// button rebuilds its menu, the drop-down marks the current entry, a choice loads the file or
// picks the place and repaints. Built once by the window, it outlives every entry it makes.
class LineSetMenus {
public:
    static constexpr int MaxEntries = 128;

    LineSetMenus(QMenu* lineSetMenu, QMenu* placeMenu, WorkModel& work, WorkHistory& history,
                 const PlaceList& places, DeclinationDialog* declination,
                 std::function<void()> repaint);
    LineSetMenus(const LineSetMenus&) = delete;
    LineSetMenus& operator=(const LineSetMenus&) = delete;

    // Names of the ordinary "*.sen" files of the folder, sorted without regard to case.
    static QStringList senFileNames(const QString& folder);

    void rebuildLineSetMenu();
    // The places, then 座標から求める… (the declination from coordinates), whose value is one
    // step of the history.
    void rebuildPlaceMenu();
    void markCurrentLineSet();
    void markCurrentPlace();
    void chooseLineSet(const QAction* entry);
    void choosePlace(const QAction* entry);

    // The text an entry stands for (its caption, kept apart from the shown text in which
    // "&" is doubled so that it does not become a mnemonic).
    static QString entryText(const QAction* entry);

private:
    // Rebuilds the menu from the strings (at most MaxEntries of them); a chosen entry goes
    // to choose.
    void fill(QMenu* menu, const QStringList& strings,
              void (LineSetMenus::*choose)(const QAction*));

    QMenu* lineSetMenu_;
    QMenu* placeMenu_;
    WorkModel& work_;
    WorkHistory& history_;
    const PlaceList& places_;
    DeclinationDialog* declination_;
    std::function<void()> repaint_;
};
