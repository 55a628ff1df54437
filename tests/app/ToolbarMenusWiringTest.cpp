// The split buttons of the main window with their drop-down menus, driven as a user would.
#include "app/LineSetMenus.h"
#include "app/MainWindow.h"
#include "declination/DeclinationDialog.h"
#include "lines/LineTableModel.h"
#include "lines/LineSettingsDialog.h"
#include "platform/AppInfo.h"
#include "support/ScriptedFeedback.h"
#include "support/TestData.h"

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
        win = std::make_unique<MainWindow>();
    }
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
    EXPECT_TRUE(win->Pop1->actions().isEmpty());
    QTest::mousePress(win->SenBtn, Qt::RightButton);
    QTest::mouseRelease(win->SenBtn, Qt::RightButton);
    EXPECT_FALSE(win->Pop1->isVisible());
    ASSERT_EQ(win->Pop1->actions().size(), 2);

    emit win->Pop1->aboutToShow();
    ASSERT_TRUE(entry(win->Pop1, QStringLiteral("Default.sen")));
    EXPECT_TRUE(entry(win->Pop1, QStringLiteral("Default.sen"))->isChecked());
    EXPECT_FALSE(entry(win->Pop1, QStringLiteral("45度.sen"))->isChecked());

    entry(win->Pop1, QStringLiteral("45度.sen"))->trigger();
    EXPECT_EQ(win->lineSettingsDialog->fileNameEdit->text(), QStringLiteral("45度.sen"));
    EXPECT_TRUE(win->windowTitle().contains(QStringLiteral("45度.sen")));

    QTest::mousePress(win->SysBtn, Qt::RightButton);
    QTest::mouseRelease(win->SysBtn, Qt::RightButton);
    EXPECT_EQ(win->Pop2->actions().size(), win->declinationDialog->placeCombo->count());
    entry(win->Pop2, QStringLiteral("東京/7.3"))->trigger();
    EXPECT_EQ(win->declinationDialog->declinationText(), QStringLiteral("7.3"));
    EXPECT_TRUE(win->windowTitle().contains(QStringLiteral("東京/7.3")));
    emit win->Pop2->aboutToShow();
    EXPECT_TRUE(entry(win->Pop2, QStringLiteral("東京/7.3"))->isChecked());
}

} // namespace
