#pragma once

#include <QStringList>

#include <functional>

class QAction;
class QMenu;
class LineSettingsDialog;
class DeclinationDialog;

// The drop-down menus of the toolbar's split buttons: Pop1 lists the SEN files of the
// program folder, Pop2 the places of the declination list. A press on a button rebuilds its
// menu, the drop-down marks the current entry, a choice loads the file or picks the place
// and repaints. The class keeps no state of its own beyond the parts it works on, so a
// copy made at any time behaves the same.
class LineSetMenus {
public:
    static constexpr int MaxEntries = 128;

    LineSetMenus(QMenu* pop1, QMenu* pop2, LineSettingsDialog* senF, DeclinationDialog* sysF, std::function<void()> repaint);

    // Names of the ordinary "*.sen" files of the folder, sorted without regard to case.
    static QStringList senFileNames(const QString& folder);

    // Rebuilds the menu from the strings (at most MaxEntries of them).
    void FillPopup(QMenu* menu, const QStringList& strings) const;

    void SenBtnMouseDown() const;
    void SysBtnMouseDown() const;
    void SenBtnDropdown() const;
    void SysBtnDropdown() const;
    void LineSetItemClick(QAction* entry) const;
    void DeclinationItemClick(QAction* entry) const;

    // The text an entry stands for (its caption, kept apart from the shown text in which
    // "&" is doubled so that it does not become a mnemonic).
    static QString entryText(const QAction* entry);

private:
    QMenu* pop1_;
    QMenu* pop2_;
    LineSettingsDialog* senF_;
    DeclinationDialog* sysF_;
    std::function<void()> repaint_;
};
