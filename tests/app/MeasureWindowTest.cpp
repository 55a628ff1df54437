// The plan's measure in the main window: 縮尺と面積 and 写真のゆがみ補正 pick their points on
// the plan without moving the centre, ask the rest in a dialog, and are one undo step each.
#include "ShownWindow.h"
#include "app/CompassBox.h"
#include "app/ExportCommands.h"
#include "app/ScaleTool.h"
#include "output/PageComposer.h"
#include "reading/MarkTable.h"
#include "support/PerspectiveGrid.h"
#include "support/WindowParts.h"
#include "view/PictureArea.h"
#include "view/PlanViewport.h"
#include "work/WorkHistory.h"
#include "work/WorkModel.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

// Fixture over ShownWindow with a blank plan and a fixed view, so window clicks land on known plan
// points and each test starts with no undo steps and no recorded feedback.
class MeasureWindow : public ShownWindow {
protected:
    void SetUp() override {
        ShownWindow::SetUp();
        // A plain white plan keeps the red pick marker and the drawn figures apart from anything
        // else in the picture.
        QImage plan(400, 300, QImage::Format_RGB32);
        plan.fill(Qt::white);
        work().setPlan(plan, {});
        // Zoom 1 at the origin makes a widget point the same as a plan point, which is why a click
        // at (50, 100) is stored as scale.from (50, 100).
        win->planViewport()->zoomTo(1.0, QPointF(0, 0));
        // The centre is set before the history is cleared, so tests can check that picking never
        // moves it and that undo only walks back over their own steps.
        win->toolContext().moveCentre({200, 150});
        win->history().clear();
        feedback.clear();
    }
    QWidget* area() { return win->pictureArea(); }
    WorkModel& work() { return win->work(); }
    QString hint() { return win->statusBar()->currentMessage(); }
    void click(QPoint at) { QTest::mouseClick(area(), Qt::LeftButton, Qt::NoModifier, at); }
    // Queues one script for the next dialog; scripts queued one after another answer successive
    // dialogs in order, as the retry test relies on.
    void answerLength(const QString& text, int unit) {
        feedback.dialogScripts.push_back([text, unit](QDialog* d) {
            part<QLineEdit>(d, "lengthEdit")->setText(text);
            part<QComboBox>(d, "unitCombo")->setCurrentIndex(unit);
            return int(QDialog::Accepted);
        });
    }
    QString undoText() { return win->history().stack()->undoText(); }
};

TEST_F(MeasureWindow, ScaleFromTwoPointsGivesTheAreaAndMetres) {
    part<QAction>(win, "scaleAction")->trigger();
    EXPECT_TRUE(hint().contains(QStringLiteral("1点目")));
    // With the scale tool active, this press is taken as the first scale point, not as a new
    // centre.
    click({50, 100});
    EXPECT_TRUE(hint().contains(QStringLiteral("2点目")));
    // A move after the first pick redraws the area with the marker before the second click comes.
    QTest::mouseMove(area(), QPoint(150, 100));
    // The picked point shows as a marker; the centre has not moved.
    EXPECT_EQ(win->pictureArea()->image().pixelColor(50, 96), QColor(Qt::red));
    EXPECT_EQ(work().centre(), QPointF(200, 150));

    // Queued before the second click because the length dialog opens inside that click.
    answerLength(QStringLiteral("3.64"), 1); // m
    click({250, 100});
    EXPECT_EQ(feedback.count("dialog"), 1);
    EXPECT_EQ(work().centre(), QPointF(200, 150));
    ASSERT_TRUE(work().scale().set);
    EXPECT_EQ(work().scale().from, QPointF(50, 100));
    EXPECT_EQ(work().scale().to, QPointF(250, 100));
    EXPECT_NEAR(double(work().scale().millimetres), 3640, 1e-9);
    EXPECT_EQ(undoText(), QStringLiteral("縮尺の設定"));
    EXPECT_TRUE(hint().isEmpty());

    // 200 pixels are 3.64 m: the outline is 13.25 m², a mark 200 pixels off is 3.64 m away.
    work().setOutline({{0, 0}, {200, 0}, {200, 200}, {0, 200}}, {});
    work().setMarks({{QStringLiteral("玄関"), QPointF(200, 350)}});
    QLabel* label = part<QLabel>(win, "areaStatus");
    EXPECT_FALSE(label->isHidden());
    // 3.64 m × 3.64 m is 13.2496 m², shown to two places as 13.25; the 坪 and 畳 figures come from
    // that same area.
    EXPECT_EQ(label->text(), QStringLiteral("面積 13.25 m²（4.01坪・8.2畳）"));
    EXPECT_EQ(MarkTable::of(work()).value(0).distance, QStringLiteral("3.64"));
    // The export title block takes the metre figures too, so a printed page carries the same area
    // as the status label.
    const TitleBlock title = win->exports()->titleBlock();
    EXPECT_TRUE(title.markMetres);
    EXPECT_TRUE(
        PageComposer::titleRows(title).join(u' ').contains(QStringLiteral("面積 13.25 m²")));

    // Undone, the scale goes and the figures are pixels again.
    win->history().undo();
    EXPECT_FALSE(work().scale().set);
    EXPECT_TRUE(label->isHidden());
    // Without a scale the distance is the raw 200 pixels between the centre (200, 150) and the
    // mark (200, 350).
    EXPECT_EQ(MarkTable::of(work()).value(0).distance, QStringLiteral("200"));
}

TEST_F(MeasureWindow, ScaleStepUndoesAndABadLengthIsAskedAgain) {
    part<QAction>(win, "scaleAction")->trigger();
    click({10, 10});
    // This first answer is refused: its message must quote the text, and the dialog comes back for
    // the second queued script.
    answerLength(QStringLiteral("三メートル"), 0);
    answerLength(QStringLiteral("12尺"), 0); // a unit typed wins over the list's
    click({110, 10});
    EXPECT_EQ(feedback.count("dialog"), 2);
    ASSERT_EQ(feedback.messages().size(), 1);
    EXPECT_TRUE(feedback.messages()[0].contains(QStringLiteral("三メートル")));
    // 12尺 is read as 12 × 10000 / 33 mm, about 3636.4 mm, even though list index 0 was picked with
    // it.
    EXPECT_NEAR(double(work().scale().millimetres), 12 * 10000.0 / 33, 1e-9);
    win->history().undo();
    EXPECT_FALSE(work().scale().set);
    // Undo then redo of the one step takes the scale away and puts it back, so the step holds both
    // states.
    win->history().redo();
    EXPECT_TRUE(work().scale().set);

    // A dialog given up leaves the scale as it was and no step.
    const int steps = win->history().stack()->count();
    part<QAction>(win, "scaleAction")->trigger();
    // No script is queued for this dialog, so it is the one given up.
    click({10, 50});
    click({60, 50});
    EXPECT_NEAR(double(work().scale().millimetres), 12 * 10000.0 / 33, 1e-9);
    EXPECT_EQ(win->history().stack()->count(), steps);
}

TEST_F(MeasureWindow, EscGivesUpThePicking) {
    part<QAction>(win, "scaleAction")->trigger();
    // The compass box steps aside so that a corner under it can be clicked.
    EXPECT_TRUE(win->compassBox()->isHidden());
    click({30, 30});
    // Esc is sent to the window itself, not to the picture area.
    QTest::keyClick(win.get(), Qt::Key_Escape);
    EXPECT_FALSE(win->tools()->tool<ScaleTool>()->picking());
    EXPECT_FALSE(win->compassBox()->isHidden());
    EXPECT_TRUE(hint().isEmpty());
    EXPECT_EQ(feedback.count("dialog"), 0);
    // The next press is a centre again.
    click({80, 90});
    EXPECT_EQ(work().centre(), QPointF(80, 90));
    EXPECT_FALSE(work().scale().set);
}

TEST_F(MeasureWindow, StraighteningIsOneStepWithThePointsOnThePlan) {
    const std::array<QPointF, 4> corners = {QPointF(60, 30), QPointF(330, 50), QPointF(350, 280),
                                            QPointF(40, 260)};
    // A photographed sheet with known corners, so the result size and the straightness of its
    // lines can be checked afterwards.
    const QImage photo =
        PerspectiveGrid::photographed(PerspectiveGrid::sheet({297, 210}), {400, 300}, corners);
    work().setPlan(photo, {});
    // The centre and a mark sit on two of the corners, so where they end up after the warp is
    // predictable.
    win->toolContext().moveCentre(corners[2]);
    work().setMarks({{QStringLiteral("玄関"), corners[0]}});
    win->history().clear();
    const QImage before = work().plan();

    part<QAction>(win, "straightenAction")->trigger();
    // Queued before the clicks: the paper dialog opens inside the fourth corner click.
    feedback.dialogScripts.push_back([](QDialog* d) {
        part<QComboBox>(d, "paperCombo")->setCurrentIndex(1); // A4 横
        return int(QDialog::Accepted);
    });
    for (QPointF c : corners) {
        EXPECT_FALSE(hint().isEmpty());
        click(c.toPoint());
    }
    EXPECT_EQ(feedback.count("dialog"), 1);
    const QSize size = work().plan().size();
    EXPECT_EQ(size, PaperStraightener::resultSize(corners, {297, 210}));
    // The centre, picked at the bottom-right corner, ends at (width − 0.5, height − 0.5), and the
    // mark at the top-left corner ends at x −0.5: both points are carried through the same mapping
    // as the picture.
    EXPECT_NEAR(work().centre().x(), size.width() - 0.5, 1e-6);
    EXPECT_NEAR(work().centre().y(), size.height() - 0.5, 1e-6);
    EXPECT_NEAR(work().marks()[0].point.x(), -0.5, 1e-6);
    EXPECT_EQ(undoText(), QStringLiteral("写真のゆがみ補正"));
    // A count of 1 shows that the warp and the moved centre and mark form one undo step.
    EXPECT_EQ(win->history().stack()->count(), 1);
    // The straightened sheet's lines are straight again.
    EXPECT_EQ(PerspectiveGrid::straightLines(work().plan(), Qt::Vertical).size(), 6);

    win->history().undo();
    // An equal cacheKey shows undo gives back the same image data, not merely equal pixels.
    EXPECT_EQ(work().plan().cacheKey(), before.cacheKey());
    EXPECT_EQ(work().centre(), corners[2]);
    EXPECT_EQ(work().marks()[0].point, corners[0]);
    win->history().redo();
    EXPECT_EQ(work().plan().size(), size);
}

TEST_F(MeasureWindow, CrossedCornersAreRefusedAndThePlanStays) {
    const qint64 plan = work().plan().cacheKey();
    part<QAction>(win, "straightenAction")->trigger();
    // Clicked as top-left, bottom-right, top-right, bottom-left, the outline's edges cross, and
    // the tool refuses before any dialog opens.
    for (QPoint c : {QPoint(10, 10), QPoint(300, 250), QPoint(300, 10), QPoint(10, 250)})
        click(c);
    EXPECT_EQ(feedback.count("dialog"), 0);
    ASSERT_EQ(feedback.messages().size(), 1);
    EXPECT_TRUE(feedback.messages()[0].contains(QStringLiteral("交差")));
    EXPECT_EQ(work().plan().cacheKey(), plan);
    EXPECT_EQ(work().centre(), QPointF(200, 150));
    EXPECT_FALSE(win->history().canUndo());
}

} // namespace
