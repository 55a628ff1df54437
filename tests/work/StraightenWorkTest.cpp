// Straightening the work's plan: what lies on the plan goes with it, the picture read from the
// file is kept so that a second straightening starts from it, and undo puts everything back.
#include "work/WorkHistory.h"
#include "work/WorkModel.h"

#include <QSignalSpy>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

using Corners = PaperStraightener::Corners;

// Paper corners clockwise from the top left, a skewed four-sided shape inside the 200 × 150 photo.
const Corners paper = {QPointF(20, 10), QPointF(180, 20), QPointF(170, 140), QPointF(10, 130)};

// One flat colour, so the tests check sizes and where points land rather than what the picture
// shows.
QImage photo() {
    QImage image(200, 150, QImage::Format_RGB32);
    image.fill(Qt::darkGray);
    return image;
}

// Points pass through the straightening transform in floating point, so equality is checked to
// within 1e-6.
void expectNear(QPointF a, QPointF b) {
    EXPECT_NEAR(a.x(), b.x(), 1e-6);
    EXPECT_NEAR(a.y(), b.y(), 1e-6);
}

TEST(StraightenWork, PointsOnThePlanGoWithIt) {
    WorkModel work;
    work.setPlan(photo(), {});
    // Everything sits on a corner of the paper or on the crossing of its diagonals.
    work.setCentre(paper[2]);
    CentrePoints points;
    points.mass = paper[1];
    work.setOutline({paper[0], paper[1], paper[2], paper[3]}, points);
    work.setMarks({{QStringLiteral("玄関"), paper[3]}});
    work.setScale({true, paper[0], paper[1], 2970});

    ASSERT_EQ(work.straighten(paper, {297, 210}), QString());
    const QSize size = work.plan().size();
    EXPECT_EQ(size, PaperStraightener::resultSize(paper, {297, 210}));
    EXPECT_EQ(work.sourcePlan().size(), QSize(200, 150));
    // Paper corners land on the outer edges of the corner pixels, not on their centres. The top
    // left goes to (-0.5, -0.5) and the bottom right to (width - 0.5, height - 0.5).
    const double right = size.width() - 0.5;
    const double bottom = size.height() - 0.5;
    expectNear(work.centre(), {right, bottom});
    expectNear(work.outline()[0], {-0.5, -0.5});
    expectNear(*work.centrePoints().mass, {right, -0.5});
    expectNear(work.marks()[0].point, {-0.5, bottom});
    // The scale's points are carried: the paper's top edge is still 297 mm.
    expectNear(work.scale().to, {right, -0.5});
    // The scale points are carried to the straightened plan, so the 2970 now spans the full width:
    // millimetres per pixel is 2970 divided by the width.
    EXPECT_NEAR(double(work.scale().millimetresPerPixel()), 2970.0 / size.width(), 1e-9);
    // sourcePointOf maps a plan point back to the photo it was read from.
    expectNear(work.sourcePointOf(work.centre()), paper[2]);
}

TEST(StraightenWork, TurnsAndStraighteningComposeOnTheSameSpots) {
    // The paper clicked on a turned photo, corners clockwise from the top left as shown, is the
    // paper clicked on the photo itself: the same straightened plan, the same points.
    WorkModel plain;
    plain.setPlan(photo(), {});
    plain.setCentre({100, 70});
    ASSERT_EQ(plain.straighten(paper, {297, 210}), QString());
    // Turns 1 to 3: the paper is clicked on the turned plan, and those clicks are mapped back to
    // the photo before straightening.
    for (int turn = 1; turn < 4; ++turn) {
        SCOPED_TRACE(turn);
        WorkModel work;
        work.setPlan(photo(), {});
        work.setCentre({100, 70});
        work.turnPlan(turn);
        Corners shown;
        for (std::size_t i = 0; i < paper.size(); ++i) {
            shown[i] = work.planPointOf(paper[i]);
            // planPointOf and sourcePointOf must undo each other on the turned plan.
            expectNear(work.sourcePointOf(shown[i]), paper[i]);
        }
        Corners clicked;
        for (std::size_t i = 0; i < shown.size(); ++i)
            clicked[i] = work.sourcePointOf(shown[i]);
        ASSERT_EQ(work.straighten(clicked, {297, 210}), QString());
        // Straightening starts from the file's picture, so the earlier turn is dropped and the
        // result matches the plain work's.
        EXPECT_EQ(work.planTurn(), 0);
        EXPECT_EQ(work.plan(), plain.plan());
        expectNear(work.centre(), plain.centre());

        // Turned after straightening, points still go back to the photo's own pixels.
        work.turnPlan(turn);
        expectNear(work.sourcePointOf(work.centre()), {100, 70});
        expectNear(work.planPointOf({100, 70}), work.centre());
    }
}

TEST(StraightenWork, ASecondStraighteningStartsFromTheFilesPicture) {
    WorkModel once;
    once.setPlan(photo(), {});
    once.setCentre({100, 70});
    ASSERT_EQ(once.straighten(paper, {210, 297}), QString());

    WorkModel twice;
    twice.setPlan(photo(), {});
    twice.setCentre({100, 70});
    // The whole photo, its last pixel being 199, 149, straightened as 4:3 paper. The second call
    // must still start from the unstraightened photo.
    ASSERT_EQ(twice.straighten({QPointF(0, 0), QPointF(199, 0), QPointF(199, 149), QPointF(0, 149)},
                               {4, 3}),
              QString());
    ASSERT_EQ(twice.straighten(paper, {210, 297}), QString());
    EXPECT_EQ(twice.plan(), once.plan());
    expectNear(twice.centre(), once.centre());
}

// Three of the corners lie on the line y = 0, so they enclose no four-sided paper.
TEST(StraightenWork, BadCornersLeaveTheWorkAndItsHistoryAlone) {
    WorkModel work;
    work.setPlan(photo(), {});
    work.setCentre({50, 50});
    // The cache key shows the very same image is kept, not merely an equal one.
    const qint64 plan = work.plan().cacheKey();
    WorkHistory history(work);
    QSignalSpy changed(&work, &WorkModel::workChanged);
    QString message;
    history.record(QStringLiteral("写真のゆがみ補正"), [&] {
        message = work.straighten(
            {QPointF(0, 0), QPointF(100, 0), QPointF(200, 0), QPointF(0, 100)}, {210, 297});
    });
    EXPECT_FALSE(message.isEmpty());
    EXPECT_EQ(work.plan().cacheKey(), plan);
    EXPECT_EQ(work.centre(), QPointF(50, 50));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(history.canUndo());
}

TEST(StraightenWork, OneStepUndoesAndRedoesThePlanAndItsPoints) {
    WorkModel work;
    work.setPlan(photo(), {});
    work.setCentre({100, 70});
    work.setMarks({{QStringLiteral("台所"), QPointF(60, 40)}});
    const QImage before = work.plan();
    WorkHistory history(work);
    history.record(QStringLiteral("写真のゆがみ補正"), [&] { work.straighten(paper, {210, 297}); });
    const QImage after = work.plan();
    const QPointF centreAfter = work.centre();
    // The plan must really have changed, or the undo checks below would pass without doing
    // anything.
    ASSERT_NE(after.size(), before.size());

    history.undo();
    // Undo gives back the earlier image itself, and it clears the straightening along with the
    // points.
    EXPECT_EQ(work.plan().cacheKey(), before.cacheKey());
    EXPECT_FALSE(work.straightening().set);
    EXPECT_EQ(work.centre(), QPointF(100, 70));
    EXPECT_EQ(work.marks()[0].point, QPointF(60, 40));
    history.redo();
    EXPECT_EQ(work.plan().cacheKey(), after.cacheKey());
    EXPECT_TRUE(work.straightening().set);
    EXPECT_EQ(work.centre(), centreAfter);
    // The undo step carries the label given to record.
    EXPECT_EQ(history.stack()->undoText(), QStringLiteral("写真のゆがみ補正"));
}

TEST(StraightenWork, ANewPlanForgetsTheScaleAndTheStraightening) {
    WorkModel work;
    work.setPlan(photo(), {});
    work.setScale({true, QPointF(0, 0), QPointF(10, 0), 910});
    ASSERT_EQ(work.straighten(paper, {210, 297}), QString());
    // Unlike straightening, a newly taken plan keeps neither the scale set before it nor the
    // straightening.
    work.takeNewPlan(photo(), {});
    EXPECT_FALSE(work.scale().set);
    EXPECT_FALSE(work.straightening().set);
}

} // namespace
