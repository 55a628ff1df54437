// Turning the plan in the window: the 表示 menu's turns and 方位記号で北を合わせる, each one step
// that undo takes back whole, the points that ride with the plan, and the arrow pick (tail,
// head, Esc) that never moves the centre.
#include "ShownWindow.h"
#include "app/NorthArrowTool.h"
#include "support/WindowParts.h"
#include "view/PictureArea.h"
#include "view/PlanViewport.h"
#include "work/PlanTurn.h"
#include "work/WorkHistory.h"
#include "work/WorkModel.h"

#include <QAction>
#include <QStatusBar>

#include <gtest/gtest.h>

namespace {

class PlanTurnWindow : public ShownWindow {
protected:
    void SetUp() override {
        ShownWindow::SetUp();
        // The zoom of 1.0 at the origin makes clicks in the area land on the same plan points, as
        // the final centre check confirms. The history and feedback are cleared last, so undo
        // starts disabled and beeps count from zero.
        work().setPlan(original, {});
        win->planViewport()->zoomTo(1.0, QPointF(0, 0));
        win->toolContext().moveCentre({100, 50});
        work().setMarks({{QStringLiteral("玄関"), {300, 200}}});
        work().setNorthOffset(10);
        win->history().clear();
        feedback.clear();
    }
    WorkModel& work() { return win->work(); }
    QWidget* area() { return win->pictureArea(); }
    QAction* action(const char* name) { return part<QAction>(win, QString::fromLatin1(name)); }
    QString undoText() { return action("undoAction")->text(); }
    QString status() { return win->statusBar()->currentMessage(); }

    // A 400 x 300 plan, white on the left and grey on the right.
    const QImage original = [] {
        QImage plan(400, 300, QImage::Format_RGB32);
        plan.fill(Qt::white);
        for (int y = 0; y < 300; ++y)
            for (int x = 200; x < 400; ++x)
                plan.setPixel(x, y, qRgb(160, 160, 160));
        return plan;
    }();
};

// Turning right maps (x, y) to (299 - y, x). The white left half, x below 200, therefore ends up
// above y 200: (150, 50) is white and (150, 350) is grey. Turning left puts it below, and a half
// turn puts it on the right.
TEST_F(PlanTurnWindow, EachTurnIsOneStepThatUndoTakesBackWhole) {
    const struct {
        const char* action;
        QString step;
        int turn;
        QPoint white; // a pixel of the plan's left half once turned
        QPoint grey;
    } cases[] = {
        {"turnRightAction", "右に90度回転", 1, {150, 50}, {150, 350}},
        {"turnLeftAction", "左に90度回転", 3, {150, 350}, {150, 50}},
        {"turnHalfAction", "180度回転", 2, {350, 150}, {50, 150}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        action(c.action)->trigger();
        EXPECT_EQ(work().planTurn(), c.turn);
        EXPECT_EQ(work().plan().size(), PlanTurn::size(original.size(), c.turn));
        const QImage shown = win->toolContext().planSnapshot();
        EXPECT_EQ(shown.pixel(c.white), qRgb(255, 255, 255));
        EXPECT_EQ(shown.pixel(c.grey), qRgb(160, 160, 160));
        // The centre and the mark turn with the plan by the same mapping. The north offset stays
        // at 10.
        EXPECT_EQ(work().centre(), PlanTurn::point({100, 50}, original.size(), c.turn));
        EXPECT_EQ(work().marks()[0].point, PlanTurn::point({300, 200}, original.size(), c.turn));
        EXPECT_EQ(work().northOffset(), 10);
        EXPECT_EQ(undoText(), QStringLiteral("元に戻す: ") + c.step);

        action("undoAction")->trigger();
        EXPECT_EQ(work().planTurn(), 0);
        EXPECT_EQ(work().plan(), original);
        EXPECT_EQ(work().centre(), QPointF(100, 50));
        EXPECT_EQ(work().marks()[0].point, QPointF(300, 200));
        action("redoAction")->trigger();
        EXPECT_EQ(work().planTurn(), c.turn);
        // Each case is undone before the next, so every turn starts from the original.
        action("undoAction")->trigger();
    }
    // Without a plan there is nothing to turn.
    work().setPlan(QImage(), {});
    // With an empty plan both actions only beep, which gives two beeps, and no pick starts.
    action("turnRightAction")->trigger();
    action("northFromArrowAction")->trigger();
    EXPECT_EQ(feedback.count(QStringLiteral("beep")), 2);
    EXPECT_FALSE(win->northArrowTool()->picking());
}

TEST_F(PlanTurnWindow, TheArrowsTailThenHeadSetNorthAndTurnThePlanWhenTheyMust) {
    // With the tail at (200, 150), a head straight up gives north 0 and up-right gives 45. A head
    // to the right turns the plan left, a head straight down turns it a half turn, and a head
    // down-left turns it right with -45.
    const QPoint tail(200, 150);
    const struct {
        QPoint head;
        int north;
        int turn;
        const char* said;
    } cases[] = {
        {{200, 110}, 0, 0, "北を方位記号に合わせました (北の補正 0 度)"},
        {{240, 110}, 45, 0, "北を方位記号に合わせました (北の補正 45 度)"},
        {{240, 150}, 0, 3, "図面を左に90度回転し、北を方位記号に合わせました"},
        {{200, 190}, 0, 2, "図面を180度回転し、"},
        {{160, 190}, -45, 1, "図面を右に90度回転し、北を方位記号に合わせました (北の補正 -45 度)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.head.x() << "," << c.head.y());
        action("northFromArrowAction")->trigger();
        EXPECT_TRUE(status().contains(QStringLiteral("根元"))) << status().toStdString();
        // The status asks for the tail first and then the head.
        QTest::mouseClick(area(), Qt::LeftButton, Qt::NoModifier, tail);
        EXPECT_TRUE(status().contains(QStringLiteral("先端"))) << status().toStdString();
        QTest::mouseMove(area(), c.head);
        QTest::mouseClick(area(), Qt::LeftButton, Qt::NoModifier, c.head);
        EXPECT_FALSE(win->northArrowTool()->picking());
        EXPECT_EQ(work().northOffset(), c.north);
        EXPECT_EQ(work().planTurn(), c.turn);
        // The centre never went to the clicked points; it rode with the plan.
        EXPECT_EQ(work().centre(), PlanTurn::point({100, 50}, original.size(), c.turn));
        EXPECT_TRUE(status().contains(QString::fromUtf8(c.said))) << status().toStdString();
        EXPECT_EQ(undoText(), QStringLiteral("元に戻す: 方位記号で北を合わせる"));

        // One undo takes back the turn and north together.
        action("undoAction")->trigger();
        EXPECT_EQ(work().northOffset(), 10);
        EXPECT_EQ(work().planTurn(), 0);
        EXPECT_EQ(work().plan(), original);
        EXPECT_EQ(work().centre(), QPointF(100, 50));
        // After one undo nothing is left to undo, so the whole pick was a single step.
        EXPECT_FALSE(action("undoAction")->isEnabled());
    }
}

TEST_F(PlanTurnWindow, TheTailShowsWithItsRubberLineAndEscGivesUp) {
    win->repaintPictureArea();
    const QImage before = win->pictureArea()->image();
    action("northFromArrowAction")->trigger();
    // A second click on the tail's own pixel is no arrow: the pick waits for the head.
    QTest::mouseClick(area(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
    QTest::mouseMove(area(), QPoint(260, 150));
    const QImage picking = win->pictureArea()->image();
    // (204, 150) lies on the ring around the tail. (240, 150) lies on the line from the tail to
    // the pointer at (260, 150).
    EXPECT_NE(picking.pixel(204, 150), before.pixel(204, 150)) << "the tail's ring";
    EXPECT_NE(picking.pixel(240, 150), before.pixel(240, 150)) << "the rubber line";
    // Clicking the tail's pixel again keeps the pick open and reports the same point.
    QTest::mouseClick(area(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
    EXPECT_TRUE(win->northArrowTool()->picking());
    EXPECT_TRUE(status().contains(QStringLiteral("同じ点"))) << status().toStdString();

    // Esc ends the pick, clears its drawing and status, and leaves north, centre and history
    // untouched.
    QTest::keyClick(win.get(), Qt::Key_Escape);
    EXPECT_FALSE(win->northArrowTool()->picking());
    EXPECT_EQ(win->pictureArea()->image(), before);
    EXPECT_TRUE(status().isEmpty());
    EXPECT_EQ(work().northOffset(), 10);
    EXPECT_EQ(work().centre(), QPointF(100, 50));
    EXPECT_FALSE(action("undoAction")->isEnabled());
    // The picture area is itself again: a press moves the centre.
    QTest::mouseClick(area(), Qt::LeftButton, Qt::NoModifier, QPoint(250, 120));
    EXPECT_EQ(work().centre(), QPointF(250, 120));
}

} // namespace
