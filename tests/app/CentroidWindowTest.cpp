// Area picking in the main window, driven with the mouse: tracing, the measured centre, the
// lock button, the cancel button and the failure message.
#include "app/CompassBox.h"
#include "app/Cursors.h"
#include "app/PictureArea.h"
#include "app/MainWindow.h"
#include "support/ScriptedFeedback.h"
#include "support/TestData.h"

#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

class CentroidWindow : public testing::Test {
protected:
    void SetUp() override {
        TestData::installShipped(QStringLiteral("Default.sen"));
        TestData::installShipped(QStringLiteral("Henkaku.dat"));
        win = std::make_unique<MainWindow>();
        win->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(win.get()));
        ASSERT_GE(win->PB1->height(), 320);
        win->DwBtn->setChecked(true);
        win->DwBtnClick();
        feedback.clear();
    }
    void TearDown() override { win->close(); }

    void click(QWidget* w, Qt::MouseButton button = Qt::LeftButton, QPoint at = QPoint()) {
        QTest::mouseClick(w, button, Qt::NoModifier, at.isNull() ? w->rect().center() : at);
    }

    void enterPicking() {
        click(win->JuuBtn);
        ASSERT_TRUE(win->CentroidMode);
        ASSERT_TRUE(win->JuuBtn->isChecked());
    }

    void trace(std::initializer_list<QPoint> points, QPoint finish = QPoint(5, 5)) {
        for (QPoint p : points)
            click(win->PB1, Qt::LeftButton, p);
        click(win->PB1, Qt::RightButton, finish);
    }

    bool cancelShown() const {
        for (QAction* a : win->Toolbar972->actions())
            if (win->Toolbar972->widgetForAction(a) == win->CBtn)
                return a->isVisible();
        return false;
    }

    void expectModeEnded() {
        EXPECT_FALSE(win->CentroidMode);
        EXPECT_FALSE(win->JuuBtn->isChecked());
        EXPECT_EQ(win->JuuBtn->text(), QStringLiteral("重心算出"));
        EXPECT_EQ(win->JuuBtn->palette().color(QPalette::ButtonText), QColor(0, 0, 128));
        EXPECT_FALSE(cancelShown());
        EXPECT_TRUE(win->CPS->isVisible());
    }

    ScriptedFeedback feedback;
    std::unique_ptr<MainWindow> win;
};

} // namespace

TEST_F(CentroidWindow, TracedTriangleSetsCentre) {
    enterPicking();
    EXPECT_FALSE(win->CPS->isVisible());
    EXPECT_EQ(win->PB1->cursor().hotSpot(), Cursors::hotSpot(Cursors::PenLine));

    // The picture shows the traced edge in red and the band in XOR fuchsia.
    click(win->PB1, Qt::LeftButton, {100, 100});
    click(win->PB1, Qt::LeftButton, {300, 100});
    QTest::mouseMove(win->PB1, QPoint(300, 200));
    EXPECT_TRUE(win->RubberActive);
    const QImage shown = win->PB1->image();
    EXPECT_EQ(shown.pixel(200, 100) & 0xFFFFFF, 0xFF0000u);
    EXPECT_NE(shown.pixel(300, 150), win->PB1->image().pixel(320, 150));

    click(win->PB1, Qt::LeftButton, {100, 300});
    click(win->PB1, Qt::RightButton, {5, 5});
    const double line = 100 + 200 * (1 - 1 / std::sqrt(2.0));
    EXPECT_NEAR(win->CenterPoint.x(), line, 1.5);
    EXPECT_NEAR(win->CenterPoint.y(), line, 1.5);
    EXPECT_EQ(feedback.count(QStringLiteral("beep")), 1);
    EXPECT_TRUE(feedback.messages().isEmpty());
    expectModeEnded();
    EXPECT_EQ(win->PB1->cursor().hotSpot(), Cursors::hotSpot(Cursors::Point));
    // The traced edges are gone from the picture.
    EXPECT_NE(win->PB1->image().pixel(200, 100) & 0xFFFFFF, 0xFF0000u);
}

TEST_F(CentroidWindow, LockedCentreMovesOnlyByMeasurement) {
    click(win->LkBtn);
    ASSERT_TRUE(win->LkBtn->isChecked());
    const QPoint start = win->CenterPoint;
    enterPicking();
    click(win->PB1, Qt::LeftButton, {100, 100});
    click(win->PB1, Qt::LeftButton, {300, 100});
    click(win->PB1, Qt::LeftButton, {300, 300});
    EXPECT_EQ(win->CenterPoint, start);
    click(win->PB1, Qt::LeftButton, {100, 300});
    click(win->PB1, Qt::RightButton, {7, 7});
    EXPECT_NEAR(win->CenterPoint.x(), 200, 1);
    EXPECT_NEAR(win->CenterPoint.y(), 200, 1);
}

TEST_F(CentroidWindow, TooSmallAreaShowsMessage) {
    click(win->LkBtn);
    const QPoint start = win->CenterPoint;
    enterPicking();
    trace({{100, 100}, {110, 100}, {110, 110}});
    EXPECT_EQ(feedback.messages(),
              QStringList{QStringLiteral("重心を求める領域を指定していません")});
    EXPECT_EQ(feedback.count(QStringLiteral("beep")), 1);
    EXPECT_EQ(win->CenterPoint, start);
    expectModeEnded();

    // Unlocked, the presses moved the centre and the failed measurement leaves it there.
    click(win->LkBtn);
    feedback.clear();
    enterPicking();
    trace({{100, 100}, {110, 100}, {110, 110}}, {42, 43});
    EXPECT_EQ(win->CenterPoint, QPoint(42, 43));
}

TEST_F(CentroidWindow, RightPressBeforeTracingKeepsPicking) {
    enterPicking();
    click(win->PB1, Qt::RightButton, {50, 60});
    EXPECT_TRUE(win->CentroidMode);
    EXPECT_EQ(win->CenterPoint, QPoint(50, 60));
    EXPECT_EQ(feedback.count(QStringLiteral("beep")), 0);

    // Leaving with the button puts the window back.
    click(win->JuuBtn);
    expectModeEnded();
}

TEST_F(CentroidWindow, CancelButtonStopsMeasurement) {
    click(win->LkBtn);
    const QPoint start = win->CenterPoint;
    QString caption;
    QColor captionColour;
    bool cancelVisible = false;
    QTimer::singleShot(0, win.get(), [&] {
        caption = win->JuuBtn->text();
        captionColour = win->JuuBtn->palette().color(QPalette::ButtonText);
        cancelVisible = cancelShown();
        if (cancelVisible)
            click(win->CBtn);
    });
    enterPicking();
    trace({{100, 100}, {300, 100}, {300, 300}, {100, 300}});
    EXPECT_TRUE(cancelVisible);
    EXPECT_TRUE(caption.startsWith(QStringLiteral(">>"))) << caption.toStdString();
    EXPECT_EQ(captionColour, QColor(255, 0, 0));
    EXPECT_EQ(win->CenterPoint, start);
    EXPECT_EQ(feedback.count(QStringLiteral("beep")), 0);
    expectModeEnded();
}
