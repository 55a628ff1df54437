// The split buttons of the main window with their drop-down menus, driven as a user would.
#include "app/LineSetMenus.h"
#include "app/MainWindow.h"
#include "lines/LineTableModel.h"
#include "platform/AppInfo.h"
#include "settings/DeclinationDialog.h"
#include "settings/LineSettingsDialog.h"
#include "support/ScriptedFeedback.h"
#include "support/TestData.h"
#include "support/WindowParts.h"
#include "work/WorkModel.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

class ToolbarSplitButtons : public testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"Default.sen", "45度.sen", "Henkaku.dat"})
            ASSERT_TRUE(TestData::installShipped(QString::fromUtf8(name)));
        // The window is never shown. Presses go straight to the buttons, and each menu's
        // aboutToShow is emitted by hand, as Qt would emit it before a popup.
        win = std::make_unique<MainWindow>();
    }
    // Matches by LineSetMenus::entryText rather than the action's raw text, and gives nullptr when
    // no entry matches.
    QAction* entry(QMenu* menu, const QString& text) {
        for (QAction* a : menu->actions())
            if (LineSetMenus::entryText(a) == text)
                return a;
        return nullptr;
    }

    ScriptedFeedback feedback;
    std::unique_ptr<MainWindow> win;
};

TEST_F(ToolbarSplitButtons, RightPressRebuildsWithoutShowingAndChoicesRepaintWithTheNewName) {
    // The line-set menu starts empty. A right press and release on its button fill it without
    // popping it up, here with the two installed .sen files.
    EXPECT_TRUE(part<QMenu>(win, "lineSetMenu")->actions().isEmpty());
    QTest::mousePress(part<QToolButton>(win, "linesButton"), Qt::RightButton);
    QTest::mouseRelease(part<QToolButton>(win, "linesButton"), Qt::RightButton);
    EXPECT_FALSE(part<QMenu>(win, "lineSetMenu")->isVisible());
    ASSERT_EQ(part<QMenu>(win, "lineSetMenu")->actions().size(), 2);

    // The check marks are set as the menu is about to show, so the current set is checked only
    // after this.
    emit part<QMenu>(win, "lineSetMenu")->aboutToShow();
    ASSERT_TRUE(entry(part<QMenu>(win, "lineSetMenu"), QStringLiteral("Default.sen")));
    EXPECT_TRUE(entry(part<QMenu>(win, "lineSetMenu"), QStringLiteral("Default.sen"))->isChecked());
    EXPECT_FALSE(entry(part<QMenu>(win, "lineSetMenu"), QStringLiteral("45度.sen"))->isChecked());

    // Choosing an entry loads that set and renames the window at once.
    entry(part<QMenu>(win, "lineSetMenu"), QStringLiteral("45度.sen"))->trigger();
    EXPECT_EQ(win->work().lineSetName(), QStringLiteral("45度.sen"));
    EXPECT_TRUE(win->windowTitle().contains(QStringLiteral("45度.sen")));

    QTest::mousePress(part<QToolButton>(win, "declinationButton"), Qt::RightButton);
    QTest::mouseRelease(part<QToolButton>(win, "declinationButton"), Qt::RightButton);
    // The places, a separator and 座標から求める….
    EXPECT_EQ(part<QMenu>(win, "placeMenu")->actions().size(),
              win->dialogs()->declinationDialog()->places().size() + 2);
    entry(part<QMenu>(win, "placeMenu"), QStringLiteral("東京/7.3"))->trigger();
    EXPECT_EQ(win->dialogs()->declinationDialog()->declinationText(), QStringLiteral("7.3"));
    EXPECT_TRUE(win->windowTitle().contains(QStringLiteral("東京/7.3")));
    // Showing the menu again moves the check to the place just chosen.
    emit part<QMenu>(win, "placeMenu")->aboutToShow();
    EXPECT_TRUE(entry(part<QMenu>(win, "placeMenu"), QStringLiteral("東京/7.3"))->isChecked());
}

} // namespace
