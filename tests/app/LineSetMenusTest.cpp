/*
 * Drives the toolbar menus of line sets and places against real dialogs and files in the program
 * folder. The fixture writes Default.sen and a three-place list and loads the list. It then
 * applies the stored preferences and place to a WorkModel, builds the line settings and
 * declination dialogs over that work, and finally builds LineSetMenus over two bare QMenus with a
 * callback that counts repaints. Each test rebuilds a menu before reading or triggering its
 * entries, and marks the current entry only after a rebuild. Results are read back from the
 * dialogs' fields, the work's line table, the check marks and the repaint count.
 */
#include "app/LineSetMenus.h"

#include "declination/PlaceList.h"
#include "lines/LineRows.h"
#include "lines/LineTableModel.h"
#include "lines/SenFile.h"
#include "platform/AppInfo.h"
#include "platform/Cp932.h"
#include "platform/DataFolder.h"
#include "platform/StoredNames.h"
#include "settings/DeclinationDialog.h"
#include "settings/LineSettingsDialog.h"
#include "support/ScriptedFeedback.h"
#include "support/TestData.h"
#include "work/Preferences.h"
#include "work/WorkHistory.h"
#include "work/WorkModel.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The angle in cell (1,1) tells the files apart once loaded; the tests read it back from the
// work's table, as with Other.sen's 5.
void writeSen(const QString& name, const QString& firstAngle) {
    LineTableModel model;
    LineRows::numberRows(model);
    LineRows::setHeader(model, LineRows::columnNames);
    model.setCell(1, 1, firstAngle);
    ASSERT_TRUE(SenFile::write(model, AppInfo::programFolder() + name));
}

class ToolbarMenus : public testing::Test {
protected:
    void SetUp() override {
        writeSen(QStringLiteral("Default.sen"), QStringLiteral("0"));
        // Place entries are a name, a slash and a declination, one per CRLF line in code page 932.
        // Tokyo and TOKYO differ only in letter case.
        TestData::writeBytes(
            AppInfo::programFolder() + QStringLiteral("Henkaku.dat"),
            Cp932::encode(QStringLiteral("札幌/-9.0\r\nTokyo/-7.5\r\nTOKYO/-1.0\r\n")));
        // The work and the list start as the window starts them.
        places.load();
        Preferences::applyTo(work);
        Preferences::applyPlace(work, places);
        lineSettings = std::make_unique<LineSettingsDialog>(work);
        declination = std::make_unique<DeclinationDialog>(work, places);
        // Built last, from the dialogs and the list above. The callback only counts repaints for
        // the tests to compare.
        menus = std::make_unique<LineSetMenus>(&lineSetMenu, &placeMenu, work, history, places,
                                               declination.get(), [this] { ++repaints; });
    }
    // The entries of places or line sets, without the menu's fixed items.
    static QStringList texts(const QMenu& menu) {
        // Only checkable actions count as entries. entryText gives the name without the doubled
        // "&".
        QStringList out;
        for (const QAction* a : menu.actions())
            if (a->isCheckable())
                out << LineSetMenus::entryText(a);
        return out;
    }
    static QStringList checked(const QMenu& menu) {
        QStringList out;
        for (const QAction* a : menu.actions())
            if (a->isChecked())
                out << LineSetMenus::entryText(a);
        return out;
    }
    // The dialogs' fields, by their stored names.
    QLineEdit* fileNameEdit() const {
        return lineSettings->findChild<QLineEdit*>(StoredNames::lineFileName);
    }
    QComboBox* placeCombo() const {
        return declination->findChild<QComboBox*>(StoredNames::placeCombo);
    }
    // Returns nullptr when no action carries that text.
    QAction* entry(QMenu& menu, const QString& text) {
        for (QAction* a : menu.actions())
            if (LineSetMenus::entryText(a) == text)
                return a;
        return nullptr;
    }

    // As the first member, it is in place before the others are built and is destroyed after them.
    ScriptedFeedback feedback;
    WorkModel work;
    // Initialised from work, which must therefore be declared above it.
    WorkHistory history{work};
    PlaceList places;
    std::unique_ptr<LineSettingsDialog> lineSettings;
    std::unique_ptr<DeclinationDialog> declination;
    QMenu lineSetMenu, placeMenu;
    // Declared after the menus and dialogs it uses, so it is destroyed before them.
    std::unique_ptr<LineSetMenus> menus;
    int repaints = 0;
};

// Only regular files ending in .sen, in any letter case, are listed. The hidden file, the text
// file and the folder named like a line set are left out.
TEST_F(ToolbarMenus, LineSetMenuListsTheSenFilesOfTheProgramFolder) {
    QFile::remove(AppInfo::programFolder() + QStringLiteral("Default.sen"));
    menus->rebuildLineSetMenu();
    EXPECT_TRUE(lineSetMenu.actions().isEmpty());

    for (const char* name : {"b.sen", "A&B.sen", "c.SEN", ".hidden.sen", "notes.txt"})
        writeSen(QString::fromLatin1(name), QStringLiteral("1"));
    QDir().mkpath(AppInfo::programFolder() + QStringLiteral("folder.sen"));
    menus->rebuildLineSetMenu();
    EXPECT_EQ(texts(lineSetMenu), (QStringList{QStringLiteral("A&B.sen"), QStringLiteral("b.sen"),
                                               QStringLiteral("c.SEN")}));
    // "&" shows as itself, not as a mnemonic.
    EXPECT_EQ(lineSetMenu.actions().first()->text(), QStringLiteral("A&&B.sen"));
}

// Default.sen, the name the field starts with, is checked. "other.sen" matches no entry, because
// the comparison keeps letter case.
TEST_F(ToolbarMenus, CheckMarksFollowTheFileNameCaseSensitively) {
    writeSen(QStringLiteral("Other.sen"), QStringLiteral("5"));
    menus->rebuildLineSetMenu();
    menus->markCurrentLineSet();
    EXPECT_EQ(checked(lineSetMenu), QStringList{QStringLiteral("Default.sen")});
    fileNameEdit()->setText(QStringLiteral("other.sen"));
    menus->markCurrentLineSet();
    EXPECT_TRUE(checked(lineSetMenu).isEmpty());
}

// Choosing an entry loads the file into the work's table, names it in the field and repaints once.
TEST_F(ToolbarMenus, ChoosingALineSetLoadsItAndRepaints) {
    writeSen(QStringLiteral("Other.sen"), QStringLiteral("5"));
    writeSen(QStringLiteral("Doomed.sen"), QStringLiteral("7"));
    menus->rebuildLineSetMenu();
    entry(lineSetMenu, QStringLiteral("Other.sen"))->trigger();
    EXPECT_EQ(fileNameEdit()->text(), QStringLiteral("Other.sen"));
    EXPECT_EQ(work.lineTable().cell(1, 1), QStringLiteral("5"));
    EXPECT_EQ(repaints, 1);
    menus->markCurrentLineSet();
    EXPECT_EQ(checked(lineSetMenu), QStringList{QStringLiteral("Other.sen")});

    // Deleted after the menu was built: the choice changes nothing and shows nothing.
    QFile::remove(AppInfo::programFolder() + QStringLiteral("Doomed.sen"));
    entry(lineSetMenu, QStringLiteral("Doomed.sen"))->trigger();
    EXPECT_EQ(fileNameEdit()->text(), QStringLiteral("Other.sen"));
    EXPECT_EQ(work.lineTable().cell(1, 1), QStringLiteral("5"));
    // Still 1, because the failed load does not repaint.
    EXPECT_EQ(repaints, 1);
    EXPECT_TRUE(feedback.shown.empty());
}

TEST_F(ToolbarMenus, PlaceMenuChoosesTheFirstMatchIgnoringCase) {
    menus->rebuildPlaceMenu();
    EXPECT_EQ(texts(placeMenu),
              (QStringList{QStringLiteral("札幌/-9.0"), QStringLiteral("Tokyo/-7.5"),
                           QStringLiteral("TOKYO/-1.0")}));
    // No place is current after start-up, so nothing is checked.
    menus->markCurrentPlace();
    EXPECT_TRUE(checked(placeMenu).isEmpty());

    entry(placeMenu, QStringLiteral("札幌/-9.0"))->trigger();
    EXPECT_EQ(placeCombo()->currentIndex(), 0);
    EXPECT_EQ(declination->declinationText(), QStringLiteral("-9.0"));
    EXPECT_EQ(repaints, 1);

    // Two places differing only in letter case: either choice makes the first current.
    QStringList entries = places.entries();
    entries[2] = QStringLiteral("TOKYO/-7.5");
    places.setEntries(entries);
    menus->rebuildPlaceMenu();
    entry(placeMenu, QStringLiteral("TOKYO/-7.5"))->trigger();
    EXPECT_EQ(placeCombo()->currentIndex(), 1);
    EXPECT_EQ(declination->placeName(), QStringLiteral("Tokyo"));
    menus->markCurrentPlace();
    EXPECT_EQ(checked(placeMenu), QStringList{QStringLiteral("Tokyo/-7.5")});

    // A place gone from the list since the menu was built: no current item, empty fields.
    places.setEntries(places.entries().mid(1));
    entry(placeMenu, QStringLiteral("札幌/-9.0"))->trigger();
    EXPECT_EQ(placeCombo()->currentIndex(), -1);
    EXPECT_TRUE(declination->declinationText().isEmpty());
    // Three repaints, one per choice, the stale choice included, unlike the vanished line set.
    EXPECT_EQ(repaints, 3);
}

TEST_F(ToolbarMenus, OneRebuildHoldsAtMost128Entries) {
    QStringList many;
    // 130 places with declinations 0 to 9; a rebuild keeps only the first 128.
    for (int i = 0; i < 130; ++i)
        many << QStringLiteral("地点%1/%2").arg(i).arg(i % 10);
    places.setEntries(many);
    menus->rebuildPlaceMenu();
    EXPECT_EQ(texts(placeMenu), many.mid(0, 128));
    // A rebuild replaces every entry.
    places.setEntries({QStringLiteral("那覇/-4.8")});
    menus->rebuildPlaceMenu();
    EXPECT_EQ(texts(placeMenu), QStringList{QStringLiteral("那覇/-4.8")});
}

// An installed program keeps its line sets in the user's data folder: the menu lists that
// folder, a save goes there and a choice loads from there.
TEST_F(ToolbarMenus, AnInstalledProgramListsTheUsersDataFolder) {
    QTemporaryDir xdg;
    const QByteArray oldXdg = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", xdg.path().toLocal8Bit());
    // The check answers false for every path, so the user's data folder is used in place of the
    // program folder.
    DataFolder::setWritableCheck([](const QString&) { return false; });
    // Restores the check and the variable on every exit from the test, including an ASSERT
    // failure.
    struct Restore {
        QByteArray xdg;
        ~Restore() {
            DataFolder::setWritableCheck({});
            qputenv("XDG_DATA_HOME", xdg);
        }
    } restore{oldXdg};
    const QString user = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + u'/';

    LineTableModel model;
    LineRows::numberRows(model);
    LineRows::setHeader(model, LineRows::columnNames);
    model.setCell(1, 1, QStringLiteral("33"));
    // The folder in the given path is not used: the file lands in the user's folder under its own
    // name.
    ASSERT_TRUE(SenFile::save(model, QStringLiteral("/elsewhere/Mine.sen")));
    EXPECT_TRUE(QFileInfo::exists(user + QStringLiteral("Mine.sen")));
    EXPECT_FALSE(QFileInfo::exists(AppInfo::programFolder() + QStringLiteral("Mine.sen")));

    menus->rebuildLineSetMenu();
    // The program folder's Default.sen and the user's Mine.sen appear in one list.
    EXPECT_EQ(texts(lineSetMenu), (QStringList{"Default.sen", "Mine.sen"}));
    entry(lineSetMenu, QStringLiteral("Mine.sen"))->trigger();
    EXPECT_EQ(work.lineTable().cell(1, 1), QStringLiteral("33"));
}

} // namespace

// The coordinate action sits last, after every entry. Triggering it shows one dialog through the
// feedback, recorded by its object name, and repaints once.
TEST_F(ToolbarMenus, ThePlaceMenuEndsWithTheFormThatComputesADeclination) {
    menus->rebuildPlaceMenu();
    QAction* compute = placeMenu.findChild<QAction*>(QStringLiteral("coordinateAction"));
    ASSERT_NE(compute, nullptr);
    EXPECT_EQ(placeMenu.actions().last(), compute);
    const int before = repaints;
    compute->trigger();
    EXPECT_EQ(feedback.count(QStringLiteral("dialog")), 1);
    EXPECT_EQ(feedback.shown.back().text, QStringLiteral("coordinateDeclinationDialog"));
    EXPECT_EQ(repaints, before + 1);
}
