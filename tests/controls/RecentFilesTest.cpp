/*
 * Tests RecentFiles, which reads a line-separated file list from SettingsStore, builds numbered
 * menu items for the files and for their folders, and writes the list back on save. Files added
 * during a run go on top, case-insensitive duplicates are merged, and the list is cut to
 * MaxHistory. Items go either into a submenu (sub places) or straight after a given action (up
 * places). Triggering an item emits fileChosen or folderChosen. The helpers store and stored read
 * and write the raw text under a single name shared by every test, so each test writes the store
 * before loading.
 */
#include "controls/RecentFiles.h"
#include "platform/SettingsStore.h"
#include "platform/StoredNames.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kName = QStringLiteral("Software\\Tessel\\ZenoV2");

void store(const QString& text) {
    SettingsStore::writeString(StoredNames::historyKey, kName, text);
}

// Returns no value when nothing is stored under the name, as the fresh-save check relies on.
std::optional<QString> stored() {
    return SettingsStore::readString(StoredNames::historyKey, kName);
}

QStringList captions(const QMenu& menu) {
    QStringList out;
    for (QAction* a : menu.actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

// A form with a File menu (Open, separator, Exit) and a Folder menu, like the main window.
struct MenuFixture : testing::Test {
    // The form is declared first because the menus are parented to it. history comes last, so it
    // is built after the menus and destroyed before them.
    QWidget form;
    QMenu* file = new QMenu(QStringLiteral("File"), &form);
    QMenu* folders = new QMenu(QStringLiteral("Folders"), &form);
    QAction* open = file->addAction(QStringLiteral("Open"));
    QAction* exit = nullptr;
    RecentFiles history{&form};

    // Open at 0, the separator at 1 and Exit at 2 are the three fixed actions, which is why tests
    // skip three actions with mid(3) or 3 + n. The Folders menu starts disabled so the tests can
    // see loading enable it.
    void SetUp() override {
        file->addSeparator();
        exit = file->addAction(QStringLiteral("Exit"));
        folders->menuAction()->setEnabled(false);
    }
};

TEST(RecentFilesText, ItemPrefixes) {
    const struct {
        int n;
        const char* prefix;
    } cases[] = {{0, "&0 "}, {9, "&9 "}, {10, "&A "}, {35, "&Z "}, {36, ""}, {500, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(RecentFiles::itemPrefix(c.n), QString::fromUtf8(c.prefix)) << c.n;
}

TEST(RecentFilesText, FolderOfAFile) {
    const struct {
        const char* file;
        const char* folder;
    } cases[] = {
        {"/home/u/plans/a.bmp", "/home/u/plans"},
        {"/a.bmp", "/"},
        {"//server/a.bmp", "//server"},
        // Only "/" separates folders: a colon or a backslash is part of the name.
        {"a:b.bmp", ""},
        {"/plans/a:b.bmp", "/plans"},
        {"/plans/a\\b.bmp", "/plans"},
        {"C:\\plans\\a.bmp", ""},
        {"C:/plans/a.bmp", "C:/plans"},
        {"a.bmp", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RecentFiles::folderOf(QString::fromUtf8(c.file)), QString::fromUtf8(c.folder))
            << c.file;
}

TEST_F(MenuFixture, CaptionsOfFirstEleventhAndThirtySeventhItem) {
    QString text;
    for (int i = 0; i < 40; ++i)
        text += QStringLiteral("/plans/p%1.bmp\r\n").arg(i);
    store(text);
    history.setSubFileItem(file->menuAction());
    history.loadHistory(kName);

    // Every stored entry is listed, MaxHistory or not.
    const QList<QAction*> items = file->actions().mid(3);
    ASSERT_EQ(items.size(), 40);
    EXPECT_EQ(items.at(0)->text(), QStringLiteral("&0 /plans/p0.bmp"));
    EXPECT_EQ(items.at(10)->text(), QStringLiteral("&A /plans/p10.bmp"));
    EXPECT_EQ(items.at(36)->text(), QStringLiteral("/plans/p36.bmp"));
    EXPECT_EQ(history.createdItems().size(), 40);

    // The first save cuts the list to MaxHistory.
    history.addFile(QStringLiteral("/plans/p5.bmp"));
    history.saveHistory(kName);
    EXPECT_EQ(history.history().size(), 10);
    EXPECT_EQ(history.history().first(), QStringLiteral("/plans/p5.bmp"));
    EXPECT_EQ(history.history().last(), QStringLiteral("/plans/p9.bmp"));
}

TEST_F(MenuFixture, AmpersandInNameShowsAsItself) {
    store(QStringLiteral("/plans/A&B.bmp\r\n"));
    history.setSubFileItem(file->menuAction());
    history.loadHistory(kName);
    // The ampersand is doubled so the menu shows it literally instead of using it as a shortcut
    // marker.
    EXPECT_EQ(file->actions().last()->text(), QStringLiteral("&0 /plans/A&&B.bmp"));
}

TEST(RecentFilesSave, RunFilesGoOnTopInOrderOfLastOpening) {
    store(QStringLiteral("/old/c.bmp\r\n/old/d.bmp\r\n"));
    RecentFiles history;
    history.loadHistory(kName);
    history.addFile(QStringLiteral("/new/a.bmp"));
    history.addFile(QStringLiteral("/new/b.bmp"));
    // Adding a file again does not duplicate it. The most recent opening comes first: a, then b.
    history.addFile(QStringLiteral("/new/a.bmp")); // the same file twice
    ASSERT_NE(history.sessionFiles(), nullptr);
    EXPECT_EQ(*history.sessionFiles(), QStringList({"/new/a.bmp", "/new/b.bmp"}));
    history.saveHistory(kName);
    EXPECT_EQ(stored(), QStringLiteral("/new/a.bmp\r\n/new/b.bmp\r\n/old/c.bmp\r\n/old/d.bmp\r\n"));

    // The session is never emptied: a later save puts the run's files on top again.
    store(QStringLiteral("/other/x.bmp\r\n"));
    history.loadHistory(kName);
    history.saveHistory(kName);
    EXPECT_EQ(stored(), QStringLiteral("/new/a.bmp\r\n/new/b.bmp\r\n/other/x.bmp\r\n"));
}

// Paths are compared without case. The last-added spelling survives, and stored entries merge with
// added ones, so /Plans/House.BMP gives way to /plans/house.bmp.
TEST(RecentFilesSave, CaseVariantsMergeKeepingLatestSpelling) {
    store(QStringLiteral("/Plans/House.BMP\r\n/plans/shed.bmp\r\n"));
    RecentFiles history;
    history.loadHistory(kName);
    history.addFile(QStringLiteral("/plans/SHED.bmp"));
    history.addFile(QStringLiteral("/plans/shed.BMP"));
    history.addFile(QStringLiteral("/plans/house.bmp"));
    history.saveHistory(kName);
    EXPECT_EQ(history.history(), QStringList({"/plans/house.bmp", "/plans/shed.BMP"}));
}

// With nothing added in the run, saving writes nothing, not even a copy cut to a maximum of 1.
TEST(RecentFilesSave, NothingRecordedLeavesStoreAlone) {
    const QString text = QStringLiteral("/a.bmp\r\n/b.bmp\r\n/c.bmp\r\n");
    store(text);
    RecentFiles history;
    history.setMaxHistory(1);
    history.loadHistory(kName);
    history.saveHistory(kName);
    EXPECT_EQ(stored(), text);

    // And with nothing stored, nothing is created.
    RecentFiles fresh;
    fresh.saveHistory(QStringLiteral("Software\\Other"));
    EXPECT_FALSE(SettingsStore::readString(StoredNames::historyKey, "Software\\Other"));
}

// With a maximum of zero or less, saving writes an empty string rather than skipping the write.
TEST(RecentFilesSave, LimitOfZeroOrLessStoresEmptyList) {
    for (int max : {0, -3}) {
        store(QStringLiteral("/a.bmp\r\n"));
        RecentFiles history;
        history.setMaxHistory(max);
        history.loadHistory(kName);
        history.addFile(QStringLiteral("/b.bmp"));
        history.saveHistory(kName);
        EXPECT_EQ(stored(), QString()) << max;
    }
}

TEST(RecentFilesLoad, AnyLineEndEndsAnEntry) {
    // A CR, an LF, a CR LF and the end of the text each end an entry.
    store(QStringLiteral("/a.bmp\r/b.bmp\n/c.bmp\r\n/d.bmp"));
    RecentFiles history;
    history.loadHistory(kName);
    EXPECT_EQ(history.history(), QStringList({"/a.bmp", "/b.bmp", "/c.bmp", "/d.bmp"}));
    // historyName records the name passed to the last load.
    EXPECT_EQ(history.historyName(), kName);
}

TEST_F(MenuFixture, EmptyStoreCreatesNoItemAndLeavesMenuAlone) {
    // Both an empty store and a lone line end give no entries. The same component is reloaded for
    // each.
    for (const QString& text : {QString(), QStringLiteral("\r\n")}) {
        store(text);
        history.setSubFileItem(folders->menuAction());
        history.loadHistory(kName);
        EXPECT_TRUE(folders->actions().isEmpty());
        EXPECT_FALSE(folders->menuAction()->isEnabled());
        EXPECT_TRUE(history.createdItems().isEmpty());
    }
}

// Ten files in /plans, one in /PLANS and one in /sheds make twelve file items. /PLANS merges with
// /plans regardless of case, keeping the first spelling, so there are only two folder items.
TEST_F(MenuFixture, TenFilesInOneFolderGiveOneFolderItem) {
    QString text;
    for (int i = 0; i < 10; ++i)
        text += QStringLiteral("/plans/p%1.bmp\r\n").arg(i);
    text += QStringLiteral("/PLANS/q.bmp\r\n/sheds/s.bmp\r\n");
    store(text);
    history.setSubFileItem(file->menuAction());
    history.setSubFolderItem(folders->menuAction());
    QObject* fileSender = nullptr;
    QString opened, folder;
    QObject::connect(&history, &RecentFiles::fileChosen, [&](QObject* sender, const QString& name) {
        fileSender = sender;
        opened = name;
    });
    QObject::connect(&history, &RecentFiles::folderChosen,
                     [&](QObject*, const QString& dir) { folder = dir; });
    history.loadHistory(kName);

    EXPECT_EQ(file->actions().size(), 3 + 12);
    EXPECT_EQ(captions(*folders), QStringList({"&0 /plans", "&1 /sheds"}));
    EXPECT_TRUE(folders->menuAction()->isEnabled());

    // Index 3 + 2 skips the fixed actions and lands on the third history entry, p2.
    QAction* third = file->actions().at(3 + 2);
    third->trigger();
    EXPECT_EQ(fileSender, third); // the item, not the component
    EXPECT_EQ(opened, QStringLiteral("/plans/p2.bmp"));
    folders->actions().at(1)->trigger();
    EXPECT_EQ(folder, QStringLiteral("/sheds"));
}

// No handlers are connected, so triggering an item simply emits to nothing.
TEST_F(MenuFixture, UnassignedEventsDoNothing) {
    store(QStringLiteral("/plans/a.bmp\r\n"));
    history.setSubFileItem(file->menuAction());
    history.loadHistory(kName);
    file->actions().last()->trigger(); // no crash, nothing happens
    SUCCEED();
}

// File items go right after Open and folder items right after Exit. Loading also makes the hidden
// Open action visible.
TEST_F(MenuFixture, UpItemsInsertAfterTheirPlace) {
    store(QStringLiteral("/p/a.bmp\r\n/q/b.bmp\r\n/p/c.bmp\r\n"));
    open->setVisible(false);
    history.setUpFileItem(open);
    history.setUpFolderItem(exit);
    history.loadHistory(kName);
    EXPECT_EQ(captions(*file), QStringList({"Open", "&0 /p/a.bmp", "&1 /q/b.bmp", "&2 /p/c.bmp",
                                            "-", "Exit", "&0 /p", "&1 /q"}));
    EXPECT_TRUE(open->isVisible());

    // A refresh replaces the items, with the run's file first.
    history.addFile(QStringLiteral("/r/d.bmp"));
    history.refreshHistory();
    EXPECT_EQ(captions(*file),
              QStringList({"Open", "&0 /r/d.bmp", "&1 /p/a.bmp", "&2 /q/b.bmp", "&3 /p/c.bmp", "-",
                           "Exit", "&0 /r", "&1 /p", "&2 /q"}));
    EXPECT_EQ(history.createdItems().size(), 4 + 3);
}

TEST_F(MenuFixture, SettingAPlaceClearsItsPartner) {
    using Setter = void (RecentFiles::*)(QAction*);
    using Getter = QAction* (RecentFiles::*)() const;
    const struct {
        Setter first;
        Getter firstGet;
        Setter second;
        Getter secondGet;
    } cases[] = {
        {&RecentFiles::setSubFileItem, &RecentFiles::subFileItem, &RecentFiles::setUpFileItem,
         &RecentFiles::upFileItem},
        {&RecentFiles::setUpFileItem, &RecentFiles::upFileItem, &RecentFiles::setSubFileItem,
         &RecentFiles::subFileItem},
        {&RecentFiles::setSubFolderItem, &RecentFiles::subFolderItem, &RecentFiles::setUpFolderItem,
         &RecentFiles::upFolderItem},
        {&RecentFiles::setUpFolderItem, &RecentFiles::upFolderItem, &RecentFiles::setSubFolderItem,
         &RecentFiles::subFolderItem},
    };
    // Within the file places, and within the folder places, setting one place clears the other.
    // Each case sets the first place, then the second, and checks that only the second remains.
    for (const auto& c : cases) {
        RecentFiles h;
        (h.*c.first)(file->menuAction());
        (h.*c.second)(open);
        EXPECT_EQ((h.*c.firstGet)(), nullptr);
        EXPECT_EQ((h.*c.secondGet)(), open);
    }
    // File and folder places do not touch each other.
    RecentFiles h;
    h.setSubFileItem(file->menuAction());
    h.setUpFolderItem(exit);
    EXPECT_EQ(h.subFileItem(), file->menuAction());
}

TEST_F(MenuFixture, DestroyedPlaceClearsItself) {
    auto* extra = file->addAction(QStringLiteral("Extra"));
    // Deleting the action clears the stored place, so the load that follows has nowhere to insert.
    // The file menu keeps only its three fixed actions.
    history.setUpFileItem(extra);
    delete extra;
    EXPECT_EQ(history.upFileItem(), nullptr);
    store(QStringLiteral("/a.bmp\r\n"));
    history.loadHistory(kName); // nothing to insert into, no crash
    EXPECT_EQ(file->actions().size(), 3);
}

} // namespace

namespace {

// The owner reopens a file from its handler, which rebuilds the list the entry came from.
TEST_F(MenuFixture, HandlerMayRebuildTheListItCameFrom) {
    store(QStringLiteral("/plans/a.bmp\r\n/plans/b.bmp\r\n"));
    history.setSubFileItem(file->menuAction());
    QString seen;
    // The handler re-adds the chosen file and refreshes, which replaces the menu items, including
    // the one whose trigger is still running.
    QObject::connect(&history, &RecentFiles::fileChosen, [&](QObject*, const QString& name) {
        history.addFile(name);
        history.refreshHistory();
        seen = name;
    });
    history.loadHistory(kName);
    // The last action is the second stored entry, b. After the rebuild it is listed first.
    file->actions().last()->trigger();
    EXPECT_EQ(seen, QStringLiteral("/plans/b.bmp"));
    EXPECT_EQ(captions(*file).mid(3), QStringList({"&0 /plans/b.bmp", "&1 /plans/a.bmp"}));
}

} // namespace
