#include "controls/RecentFiles.h"
#include "platform/SettingsStore.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kName = QStringLiteral("Software\\Tessel\\ZenoV2");

void store(const QString& text) {
    SettingsStore::writeString(RecentFiles::storeKey(), kName, text);
}

std::optional<QString> stored() {
    return SettingsStore::readString(RecentFiles::storeKey(), kName);
}

QStringList captions(const QMenu& menu) {
    QStringList out;
    for (QAction* a : menu.actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

// A form with a File menu (Open, separator, Exit) and a Folder menu, like the main window.
struct MenuFixture : testing::Test {
    QWidget form;
    QMenu* file = new QMenu(QStringLiteral("File"), &form);
    QMenu* folders = new QMenu(QStringLiteral("Folders"), &form);
    QAction* open = file->addAction(QStringLiteral("Open"));
    QAction* exit = nullptr;
    RecentFiles history{&form};

    void SetUp() override {
        file->addSeparator();
        exit = file->addAction(QStringLiteral("Exit"));
        folders->menuAction()->setEnabled(false);
    }
};

TEST(TOpenFileHistoriesText, ItemPrefix) {
    const struct {
        int n;
        const char* prefix;
    } cases[] = {{0, "&0 "}, {9, "&9 "}, {10, "&A "}, {35, "&Z "}, {36, ""}, {500, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(RecentFiles::ItemPrefix(c.n), QString::fromUtf8(c.prefix)) << c.n;
}

TEST(TOpenFileHistoriesText, FolderOf) {
    const struct {
        const char* file;
        const char* folder;
    } cases[] = {
        {"/home/u/plans/a.bmp", "/home/u/plans"},
        {"/a.bmp", "/"},
        {"C:\\plans\\a.bmp", "C:\\plans"},
        {"C:\\a.bmp", "C:\\"},
        {"C:/plans/a.bmp", "C:/plans"},
        {"C:a.bmp", "C:"},
        {"\\\\server\\a.bmp", "\\\\server"},
        {"a.bmp", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RecentFiles::FolderOf(QString::fromUtf8(c.file)),
                  QString::fromUtf8(c.folder))
            << c.file;
}

TEST_F(MenuFixture, CaptionsOfFirstEleventhAndThirtySeventhItem) {
    QString text;
    for (int i = 0; i < 40; ++i)
        text += QStringLiteral("/plans/p%1.bmp\r\n").arg(i);
    store(text);
    history.setSubFileItem(file->menuAction());
    history.LoadHistory(kName);

    // Every stored entry is listed, MaxHistory or not.
    const QList<QAction*> items = file->actions().mid(3);
    ASSERT_EQ(items.size(), 40);
    EXPECT_EQ(items.at(0)->text(), QStringLiteral("&0 /plans/p0.bmp"));
    EXPECT_EQ(items.at(10)->text(), QStringLiteral("&A /plans/p10.bmp"));
    EXPECT_EQ(items.at(36)->text(), QStringLiteral("/plans/p36.bmp"));
    EXPECT_EQ(history.CreatedItems().size(), 40);

    // The first save cuts the list to MaxHistory.
    history.AddFile(QStringLiteral("/plans/p5.bmp"));
    history.SaveHistory(kName);
    EXPECT_EQ(history.History().size(), 10);
    EXPECT_EQ(history.History().first(), QStringLiteral("/plans/p5.bmp"));
    EXPECT_EQ(history.History().last(), QStringLiteral("/plans/p9.bmp"));
}

TEST_F(MenuFixture, AmpersandInNameShowsAsItself) {
    store(QStringLiteral("/plans/A&B.bmp\r\n"));
    history.setSubFileItem(file->menuAction());
    history.LoadHistory(kName);
    EXPECT_EQ(file->actions().last()->text(), QStringLiteral("&0 /plans/A&&B.bmp"));
}

TEST(TOpenFileHistoriesSave, RunFilesGoOnTopInOrderOfLastOpening) {
    store(QStringLiteral("/old/c.bmp\r\n/old/d.bmp\r\n"));
    RecentFiles history;
    history.LoadHistory(kName);
    history.AddFile(QStringLiteral("/new/a.bmp"));
    history.AddFile(QStringLiteral("/new/b.bmp"));
    history.AddFile(QStringLiteral("/new/a.bmp")); // the same file twice
    ASSERT_NE(history.SessionFiles(), nullptr);
    EXPECT_EQ(*history.SessionFiles(), QStringList({"/new/a.bmp", "/new/b.bmp"}));
    history.SaveHistory(kName);
    EXPECT_EQ(stored(), QStringLiteral("/new/a.bmp\r\n/new/b.bmp\r\n/old/c.bmp\r\n/old/d.bmp\r\n"));

    // The session is never emptied: a later save puts the run's files on top again.
    store(QStringLiteral("/other/x.bmp\r\n"));
    history.LoadHistory(kName);
    history.SaveHistory(kName);
    EXPECT_EQ(stored(), QStringLiteral("/new/a.bmp\r\n/new/b.bmp\r\n/other/x.bmp\r\n"));
}

TEST(TOpenFileHistoriesSave, CaseVariantsMergeKeepingLatestSpelling) {
    store(QStringLiteral("/Plans/House.BMP\r\n/plans/shed.bmp\r\n"));
    RecentFiles history;
    history.LoadHistory(kName);
    history.AddFile(QStringLiteral("/plans/SHED.bmp"));
    history.AddFile(QStringLiteral("/plans/shed.BMP"));
    history.AddFile(QStringLiteral("/plans/house.bmp"));
    history.SaveHistory(kName);
    EXPECT_EQ(history.History(), QStringList({"/plans/house.bmp", "/plans/shed.BMP"}));
}

TEST(TOpenFileHistoriesSave, NothingRecordedLeavesStoreAlone) {
    const QString text = QStringLiteral("/a.bmp\r\n/b.bmp\r\n/c.bmp\r\n");
    store(text);
    RecentFiles history;
    history.setMaxHistory(1);
    history.LoadHistory(kName);
    history.SaveHistory(kName);
    EXPECT_EQ(stored(), text);

    // And with nothing stored, nothing is created.
    RecentFiles fresh;
    fresh.SaveHistory(QStringLiteral("Software\\Other"));
    EXPECT_FALSE(SettingsStore::readString(RecentFiles::storeKey(), "Software\\Other"));
}

TEST(TOpenFileHistoriesSave, LimitOfZeroOrLessStoresEmptyList) {
    for (int max : {0, -3}) {
        store(QStringLiteral("/a.bmp\r\n"));
        RecentFiles history;
        history.setMaxHistory(max);
        history.LoadHistory(kName);
        history.AddFile(QStringLiteral("/b.bmp"));
        history.SaveHistory(kName);
        EXPECT_EQ(stored(), QString()) << max;
    }
}

TEST(TOpenFileHistoriesLoad, AnyLineEndEndsAnEntry) {
    store(QStringLiteral("/a.bmp\r/b.bmp\n/c.bmp\r\n/d.bmp"));
    RecentFiles history;
    history.LoadHistory(kName);
    EXPECT_EQ(history.History(), QStringList({"/a.bmp", "/b.bmp", "/c.bmp", "/d.bmp"}));
    EXPECT_EQ(history.HistoryKey(), kName);
}

TEST_F(MenuFixture, EmptyStoreCreatesNoItemAndLeavesMenuAlone) {
    for (const QString& text : {QString(), QStringLiteral("\r\n")}) {
        store(text);
        history.setSubFileItem(folders->menuAction());
        history.LoadHistory(kName);
        EXPECT_TRUE(folders->actions().isEmpty());
        EXPECT_FALSE(folders->menuAction()->isEnabled());
        EXPECT_TRUE(history.CreatedItems().isEmpty());
    }
}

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
    history.OnOpenFile = [&](QObject* sender, const QString& name) {
        fileSender = sender;
        opened = name;
    };
    history.OnOpenDialog = [&](QObject*, const QString& dir) { folder = dir; };
    history.LoadHistory(kName);

    EXPECT_EQ(file->actions().size(), 3 + 12);
    EXPECT_EQ(captions(*folders), QStringList({"&0 /plans", "&1 /sheds"}));
    EXPECT_TRUE(folders->menuAction()->isEnabled());

    QAction* third = file->actions().at(3 + 2);
    third->trigger();
    EXPECT_EQ(fileSender, third); // the item, not the component
    EXPECT_EQ(opened, QStringLiteral("/plans/p2.bmp"));
    folders->actions().at(1)->trigger();
    EXPECT_EQ(folder, QStringLiteral("/sheds"));
}

TEST_F(MenuFixture, UnassignedEventsDoNothing) {
    store(QStringLiteral("/plans/a.bmp\r\n"));
    history.setSubFileItem(file->menuAction());
    history.LoadHistory(kName);
    file->actions().last()->trigger(); // no crash, nothing happens
    SUCCEED();
}

TEST_F(MenuFixture, UpItemsInsertAfterTheirPlace) {
    store(QStringLiteral("/p/a.bmp\r\n/q/b.bmp\r\n/p/c.bmp\r\n"));
    open->setVisible(false);
    history.setUpFileItem(open);
    history.setUpFolderItem(exit);
    history.LoadHistory(kName);
    EXPECT_EQ(captions(*file), QStringList({"Open", "&0 /p/a.bmp", "&1 /q/b.bmp", "&2 /p/c.bmp",
                                            "-", "Exit", "&0 /p", "&1 /q"}));
    EXPECT_TRUE(open->isVisible());

    // A refresh replaces the items, with the run's file first.
    history.AddFile(QStringLiteral("/r/d.bmp"));
    history.RefreshHistory();
    EXPECT_EQ(captions(*file),
              QStringList({"Open", "&0 /r/d.bmp", "&1 /p/a.bmp", "&2 /q/b.bmp", "&3 /p/c.bmp", "-",
                           "Exit", "&0 /r", "&1 /p", "&2 /q"}));
    EXPECT_EQ(history.CreatedItems().size(), 4 + 3);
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
        {&RecentFiles::setSubFileItem, &RecentFiles::SubFileItem,
         &RecentFiles::setUpFileItem, &RecentFiles::UpFileItem},
        {&RecentFiles::setUpFileItem, &RecentFiles::UpFileItem,
         &RecentFiles::setSubFileItem, &RecentFiles::SubFileItem},
        {&RecentFiles::setSubFolderItem, &RecentFiles::SubFolderItem,
         &RecentFiles::setUpFolderItem, &RecentFiles::UpFolderItem},
        {&RecentFiles::setUpFolderItem, &RecentFiles::UpFolderItem,
         &RecentFiles::setSubFolderItem, &RecentFiles::SubFolderItem},
    };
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
    EXPECT_EQ(h.SubFileItem(), file->menuAction());
}

TEST_F(MenuFixture, DestroyedPlaceClearsItself) {
    auto* extra = file->addAction(QStringLiteral("Extra"));
    history.setUpFileItem(extra);
    delete extra;
    EXPECT_EQ(history.UpFileItem(), nullptr);
    store(QStringLiteral("/a.bmp\r\n"));
    history.LoadHistory(kName); // nothing to insert into, no crash
    EXPECT_EQ(file->actions().size(), 3);
}

} // namespace

namespace {

// The owner reopens a file from its handler, which rebuilds the list the entry came from.
TEST_F(MenuFixture, HandlerMayRebuildTheListItCameFrom) {
    store(QStringLiteral("/plans/a.bmp\r\n/plans/b.bmp\r\n"));
    history.setSubFileItem(file->menuAction());
    QString seen;
    history.OnOpenFile = [&](QObject*, const QString& name) {
        history.AddFile(name);
        history.RefreshHistory();
        seen = name;
    };
    history.LoadHistory(kName);
    file->actions().last()->trigger();
    EXPECT_EQ(seen, QStringLiteral("/plans/b.bmp"));
    EXPECT_EQ(captions(*file).mid(3), QStringList({"&0 /plans/b.bmp", "&1 /plans/a.bmp"}));
}

} // namespace
