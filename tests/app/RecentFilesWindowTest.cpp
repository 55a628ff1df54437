// The main window's recent pictures, its link labels and the home-page menu item.
#include "app/AboutDialog.h"
#include "app/MainWindow.h"
#include "app/MakerLink.h"
#include "app/PlanCommands.h"
#include "controls/LinkLabel.h"
#include "controls/RecentFiles.h"
#include "platform/SettingsStore.h"
#include "platform/StoredNames.h"
#include "support/ScriptedFeedback.h"
#include "support/TestData.h"
#include "support/WindowParts.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The recent-pictures list is kept under these two stored names as one string of paths, each
// followed by "\r\n", with the newest first.
const QString HistoryKey = StoredNames::historyKey;
const QString HistoryName = StoredNames::historyValue;

// Gives back the stored list exactly as kept, so the tests can compare it with the expected
// "\r\n"-joined string.
std::optional<QString> storedHistory() {
    return SettingsStore::readString(HistoryKey, HistoryName);
}

class RecentFilesWindow : public testing::Test {
protected:
    // Reopening a picture changes the current directory to the picture's folder, so the directory
    // is saved here and put back in TearDown to keep the tests apart.
    void SetUp() override { savedCurrent = QDir::currentPath(); }
    void TearDown() override {
        if (win)
            win->close();
        QDir::setCurrent(savedCurrent);
    }

    // Tests write stored settings before calling this, because the window reads them when it is
    // built. The wait for exposure lets layout-dependent checks see real sizes, and clearing the
    // feedback drops anything shown during start-up.
    void start() {
        win = std::make_unique<MainWindow>();
        win->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(win.get()));
        feedback.clear();
    }
    QString path(const QString& name) const { return TestData::programFolder() + name; }
    // EXPECT_TRUE rather than ASSERT_TRUE, because ASSERT_ macros can only return from a void
    // function.
    QString writePlan(const QString& name) const {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::white);
        EXPECT_TRUE(image.save(path(name), "BMP"));
        return path(name);
    }
    // Captions of the items below the File menu's exit item.
    QStringList recentItems() const {
        // Items after the exit item are the recent entries, captioned "&N path" with N counted
        // from 0. If the exit item were missing, indexOf would give -1 and the loop would list the
        // whole menu.
        const QList<QAction*> actions = part<QMenu>(win, "fileMenu")->actions();
        QStringList out;
        for (qsizetype i = actions.indexOf(part<QAction>(win, "exitAction")) + 1;
             i < actions.size(); ++i)
            out << actions.at(i)->text();
        return out;
    }
    // Queues the answer that the scripted file dialog returns, then runs the open command; an
    // empty answer stands for a cancelled dialog.
    void open(const QString& file) {
        feedback.fileAnswers.push_back(file);
        win->plans()->openPicture();
    }

    ScriptedFeedback feedback;
    std::unique_ptr<MainWindow> win;
    QString savedCurrent;
};

// Two stored paths become "&0" and "&1" in the stored order.
TEST_F(RecentFilesWindow, StoredPicturesAreListedBelowExit) {
    SettingsStore::writeString(HistoryKey, HistoryName,
                               QStringLiteral("/plans/a.bmp\r\n/plans/b.wmf\r\n"));
    start();
    EXPECT_EQ(recentItems(), QStringList({"&0 /plans/a.bmp", "&1 /plans/b.wmf"}));
}

// A file that is not a picture still goes to the top of the list and into the store, even though
// its load fails with one error.
TEST_F(RecentFilesWindow, UnloadablePictureIsStillListedFirst) {
    start();
    const QString good = writePlan(QStringLiteral("good.bmp"));
    const QString bad = path(QStringLiteral("notes.txt"));
    ASSERT_TRUE(TestData::writeBytes(bad, "not a picture"));
    open(good);
    open(bad);
    EXPECT_EQ(feedback.count(QStringLiteral("error")), 1);
    EXPECT_EQ(recentItems(), QStringList({"&0 " + bad, "&1 " + good}));
    // Written at once, before the file was read.
    EXPECT_EQ(storedHistory(), bad + "\r\n" + good + "\r\n");
}

// The bitmap is cut 200 bytes short. It gives the damaged-bitmap message, the earlier 40x30
// picture stays loaded, and the cut file never enters the list or the store.
TEST_F(RecentFilesWindow, DamagedBitmapLeavesPictureAndListAlone) {
    start();
    const QString good = writePlan(QStringLiteral("good.bmp"));
    open(good);
    const QString cut = path(QStringLiteral("cut.bmp"));
    ASSERT_TRUE(TestData::writeBytes(cut, TestData::readBytes(good).chopped(200)));
    open(cut);
    EXPECT_EQ(feedback.messages(), QStringList{"ビットマップイメージが不正です"});
    EXPECT_EQ(win->plan().size(), QSize(40, 30));
    EXPECT_EQ(win->plan().pixelColor(20, 2), QColor(Qt::white));
    EXPECT_EQ(recentItems(), QStringList({"&0 " + good}));
    EXPECT_EQ(storedHistory(), good + "\r\n");
}

// The last menu item is the oldest entry, plan.bmp. Reopening it loads it, moves it to "&0" and
// makes its folder current.
TEST_F(RecentFilesWindow, ReopenLoadsTheFileAndPreselectsIt) {
    const QString other = path(QStringLiteral("other.bmp"));
    const QString plan = writePlan(QStringLiteral("plan.bmp"));
    SettingsStore::writeString(HistoryKey, HistoryName, other + "\r\n" + plan + "\r\n");
    start();
    part<QMenu>(win, "fileMenu")->actions().last()->trigger();
    EXPECT_EQ(win->plan().size(), QSize(40, 30));
    EXPECT_EQ(QDir::currentPath() + u'/', TestData::programFolder());
    EXPECT_EQ(recentItems(), QStringList({"&0 " + plan, "&1 " + other}));

    open(QString()); // the user cancels; the dialog started with the reopened file
    ASSERT_EQ(feedback.fileDialogs.size(), 1u);
    EXPECT_EQ(feedback.fileDialogs[0].fileName, plan);
}

// A listed file that no longer exists gives no message and loads no picture, and it stays in the
// list and the store.
TEST_F(RecentFilesWindow, ReopenOfDeletedFileDoesNothing) {
    const QString gone = path(QStringLiteral("gone.bmp"));
    SettingsStore::writeString(HistoryKey, HistoryName, gone + "\r\n");
    start();
    part<QMenu>(win, "fileMenu")->actions().last()->trigger();
    EXPECT_TRUE(feedback.shown.empty());
    EXPECT_TRUE(win->plan().isNull());
    EXPECT_EQ(recentItems(), QStringList({"&0 " + gone}));
    EXPECT_EQ(storedHistory(), gone + "\r\n");
}

// Closing writes this run's list over "/x.bmp", the value written to the store after the window
// was built.
TEST_F(RecentFilesWindow, CloseSavesTheRunsFiles) {
    start();
    const QString plan = writePlan(QStringLiteral("plan.bmp"));
    open(plan);
    // Someone else rewrote the list meanwhile: this run's file goes on top again.
    SettingsStore::writeString(HistoryKey, HistoryName, QStringLiteral("/x.bmp\r\n"));
    win->close();
    EXPECT_EQ(storedHistory(), plan + "\r\n");
    win.reset();
}

// The link keeps 12 pixels from the frame's right edge whether the window is widened to 900 or
// narrowed to 520; the short wait lets the relayout happen.
TEST_F(RecentFilesWindow, DockLinkStaysAtTheRightEnd) {
    start();
    for (int width : {640, 900, 520}) {
        win->resize(width, win->height());
        QTest::qWait(20);
        EXPECT_EQ(part<LinkLabel>(win, "makerLink")->x(),
                  win->frameGeometry().width() - part<LinkLabel>(win, "makerLink")->width() - 12)
            << width;
    }
    EXPECT_EQ(part<LinkLabel>(win, "makerLink")->text(), QStringLiteral("Tessel "));
    EXPECT_EQ(part<LinkLabel>(win, "makerLink")->size(), QSize(68, 22));
}

// With nothing stored, the link uses the built-in home page; a stored address replaces it. The
// menu item opens the same address without showing the about dialog.
TEST_F(RecentFilesWindow, HomePageItemPressesTheAboutDialogLink) {
    struct Case {
        QString stored;
        QString opened;
    };
    const Case cases[] = {
        {QString(), MakerLink::defaultHomePage()},
        {QStringLiteral("https://plans.example/home"),
         QStringLiteral("https://plans.example/home")},
    };
    // Each case needs a fresh window because the address is read at start, so the window is closed
    // and released before the next case.
    for (const Case& c : cases) {
        if (!c.stored.isEmpty())
            SettingsStore::writeString(SettingsStore::sectionKey(MakerLink::settingsSection()),
                                       MakerLink::settingsValue(), c.stored);
        start();
        EXPECT_EQ(part<LinkLabel>(win, "makerLink")->link(), c.opened);
        part<QAction>(win, "homePageAction")->trigger();
        EXPECT_EQ(feedback.urls, std::vector<QString>{c.opened});
        EXPECT_FALSE(win->dialogs()->aboutDialog()->isVisible());
        win->close();
        win.reset();
    }
}

} // namespace
