// The window follows its work, whoever changes it: the picture, the toggles, the compass box
// and the dialogs show what the work holds without anyone touching a widget.
#include "ShownWindow.h"
#include "app/CompassBox.h"
#include "settings/CompassDialog.h"
#include "settings/DeclinationDialog.h"
#include "settings/LineSettingsDialog.h"
#include "support/WindowParts.h"
#include "view/PictureArea.h"
#include "work/WorkModel.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class WorkWindow : public ShownWindow {
protected:
    QImage shown() const { return win->pictureArea()->image(); }
    // A change of the work shows once the event loop has turned.
    void settle() { QApplication::processEvents(); }
};

TEST_F(WorkWindow, ThePictureAndTheDialogsFollowTheWork) {
    const QImage before = shown();
    win->work().setNorthOffset(30);
    settle();
    EXPECT_NE(shown(), before);
    EXPECT_EQ(part<QScrollBar>(win->dialogs()->compassDialog(), "northOffsetBar")->value(), 30);

    const QImage turned = shown();
    win->work().setDeclinationText(QStringLiteral("10.0"));
    settle();
    EXPECT_NE(shown(), turned);
    EXPECT_EQ(win->dialogs()->declinationDialog()->declinationText(), QStringLiteral("10.0"));

    win->work().setLineSetName(QStringLiteral("Other.sen"));
    settle();
    EXPECT_EQ(
        part<QLineEdit>(win->dialogs()->lineSettingsDialog(), QStringLiteral("FileE"))->text(),
        QStringLiteral("Other.sen"));
    EXPECT_TRUE(win->windowTitle().contains(QStringLiteral("[Other.sen]")))
        << win->windowTitle().toStdString();
}

TEST_F(WorkWindow, TheTogglesAndTheCompassBoxFollowTheWork) {
    auto* draw = part<QToolButton>(win, "drawButton");
    auto* lock = part<QToolButton>(win, "lockButton");
    ASSERT_TRUE(win->compassBox()->isVisible());

    win->work().setDrawing(false);
    settle();
    EXPECT_FALSE(draw->isChecked());
    EXPECT_FALSE(win->compassBox()->isVisible());
    win->work().setDrawing(true);
    settle();
    EXPECT_TRUE(draw->isChecked());
    EXPECT_TRUE(win->compassBox()->isVisible());

    win->work().setCentreLocked(true);
    EXPECT_TRUE(lock->isChecked());
    const QPointF centre = win->centre();
    QTest::mouseClick(win->pictureArea(), Qt::LeftButton, {}, QPoint(300, 200));
    EXPECT_EQ(win->centre(), centre);

    win->work().setCompassTopLeft({200, 100});
    win->work().setCompassSize(140);
    EXPECT_EQ(win->compassBox()->pos(), QPoint(200, 100));
    EXPECT_EQ(win->compassBox()->boxSize(), 140);
    // And the other way: the box dragged or placed moves the work's compass.
    win->compassBox()->move(120, 90);
    EXPECT_EQ(win->work().compassTopLeft(), QPoint(120, 90));
}

} // namespace
