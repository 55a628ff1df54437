// Turning the plan: the pixels move without loss, every point held on the plan stays on its
// spot of the house, and north taken from the plan's own arrow turns the plan only when the
// offset alone cannot reach it.
#include "work/PlanTurn.h"
#include "work/WorkModel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// An odd-sized, non-square plan whose every pixel differs from the others.
QImage numberedPlan(QImage::Format format, QSize size = {7, 4}) {
    QImage plan(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            plan.setPixel(x, y, qRgb(x * 30, y * 60, (x + y) % 2 ? 255 : 0));
    if (format == QImage::Format_Mono) {
        QImage mono(size, format);
        mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                mono.setPixel(x, y, (x * 3 + y * 5) % 7 < 3 ? 1 : 0);
        return mono;
    }
    return plan.convertToFormat(format);
}

// A work on that plan with a point of each kind, each on a pixel of its own.
void holdPointsOfEveryKind(WorkModel& work) {
    work.setCentre({1, 2});
    CentrePoints points;
    points.median = QPointF(3, 1);
    points.mass = QPointF(2.5, 1.5); // between pixels: the turn keeps it between the same four
    points.box = QPointF(5, 2);
    work.setOutline({{0, 0}, {6, 0}, {6, 3}, {0, 3}}, points);
    work.setMarks({{QStringLiteral("玄関"), {6, 1}}, {QStringLiteral("神棚"), {4, 3}}});
}

// The plan's colour under a point; between pixels, the mean of the pixels around it.
QRgb colourAt(const QImage& plan, QPointF at) {
    int r = 0, g = 0, b = 0, n = 0;
    for (int x : {int(std::floor(at.x())), int(std::ceil(at.x()))})
        for (int y : {int(std::floor(at.y())), int(std::ceil(at.y()))}) {
            const QRgb c = plan.pixel(x, y);
            r += qRed(c), g += qGreen(c), b += qBlue(c), ++n;
        }
    return qRgb(r / n, g / n, b / n);
}

std::vector<QPointF> pointsOf(const WorkModel& work) {
    std::vector<QPointF> points{work.centre()};
    for (QPointF p : work.outline())
        points.push_back(p);
    const CentrePoints& c = work.centrePoints();
    for (const auto& p : {c.median, c.mass, c.box})
        points.push_back(p.value_or(QPointF(-100, -100)));
    for (const Mark& m : work.marks())
        points.push_back(m.point);
    return points;
}

TEST(PlanTurnTest, TurnsThatMakeAWholeRoundGiveBackThePlanAndItsPoints) {
    const std::vector<std::vector<int>> rounds = {{1, 1, 1, 1}, {-1, -1, -1, -1}, {2, 2}, {3, 1},
                                                  {1, 2, 1},    {-1, 2, -1},      {5, -1}};
    for (QImage::Format format :
         {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_Indexed8, QImage::Format_Mono,
          QImage::Format_RGB888, QImage::Format_Grayscale8}) {
        for (const std::vector<int>& turns : rounds) {
            WorkModel work;
            const QImage original = numberedPlan(format);
            work.setPlan(original, {QStringLiteral("plan.bmp")});
            holdPointsOfEveryKind(work);
            const std::vector<QPointF> before = pointsOf(work);
            for (int t : turns)
                work.turnPlan(t);
            SCOPED_TRACE(testing::Message()
                         << "format " << int(format) << " turns " << testing::PrintToString(turns));
            EXPECT_EQ(work.planTurn(), 0);
            EXPECT_EQ(work.plan().format(), original.format());
            EXPECT_EQ(work.plan(), original);
            EXPECT_EQ(pointsOf(work), before);
        }
    }
}

TEST(PlanTurnTest, EveryPointStaysOnItsSpotOfTheHouse) {
    const struct {
        int turn;
        int planTurn;
        QSize size;
    } cases[] = {{1, 1, {4, 7}}, {2, 2, {7, 4}}, {3, 3, {4, 7}}, {-1, 3, {4, 7}}, {-2, 2, {7, 4}}};
    for (const auto& c : cases) {
        WorkModel work;
        const QImage plan = numberedPlan(QImage::Format_RGB32);
        work.setPlan(plan, {});
        holdPointsOfEveryKind(work);
        work.setNorthOffset(12);
        work.setCompassTopLeft({40, 30});
        std::vector<QRgb> under;
        for (QPointF p : pointsOf(work))
            under.push_back(colourAt(plan, p));

        QSignalSpy planSignal(&work, &WorkModel::planChanged);
        work.turnPlan(c.turn);
        EXPECT_EQ(planSignal.count(), 1);
        EXPECT_EQ(work.planTurn(), c.planTurn) << c.turn;
        EXPECT_EQ(work.plan().size(), c.size) << c.turn;
        const std::vector<QPointF> after = pointsOf(work);
        for (std::size_t i = 0; i < after.size(); ++i)
            EXPECT_EQ(colourAt(work.plan(), after[i]), under[i])
                << "turn " << c.turn << " point " << i;
        // The screen keeps its meaning: north and the compass box stay.
        EXPECT_EQ(work.northOffset(), 12);
        EXPECT_EQ(work.compassTopLeft(), QPoint(40, 30));
    }
}

TEST(PlanTurnTest, NoTurnNoPlanOrANewPlanLeavesNothingTurned) {
    WorkModel work;
    QSignalSpy any(&work, &WorkModel::workChanged);
    work.setCentre({5, 6});
    work.turnPlan(1); // nothing to turn
    work.setPlan(numberedPlan(QImage::Format_RGB32), {});
    work.turnPlan(4);
    work.turnPlan(0);
    EXPECT_EQ(any.count(), 2);
    EXPECT_EQ(work.planTurn(), 0);
    EXPECT_EQ(work.centre(), QPointF(5, 6));

    work.turnPlan(1);
    EXPECT_EQ(work.planTurn(), 1);
    // A plan newly opened is as its file gives it.
    work.takeNewPlan(numberedPlan(QImage::Format_RGB32), {});
    EXPECT_EQ(work.planTurn(), 0);
}

QPointF headAt(QPointF tail, long double bearing, long double length = 50) {
    const long double r = bearing * 3.14159265358979323846264338L / 180;
    return {double(tail.x() + length * std::sin(r)), double(tail.y() - length * std::cos(r))};
}

TEST(NorthArrowTest, AnArrowGivesTheOffsetAndTheTurnThatBringsItNearestTheTop) {
    const struct {
        long double bearing;
        int offset;
        int turns;
    } cases[] = {
        {-170, 10, 2},  {-150, 30, 2},  {-136, 44, 2},  {-135, -45, 1},   {-120, -30, 1},
        {-91, -1, 1},   {-90, 0, 1},    {-89.6L, 0, 1}, {-89.4L, -89, 0}, {-89, -89, 0},
        {-45, -45, 0},  {0, 0, 0},      {0.4L, 0, 0},   {30, 30, 0},      {89, 89, 0},
        {89.4L, 89, 0}, {89.6L, 0, -1}, {90, 0, -1},    {100, 10, -1},    {135, 45, -1},
        {136, -44, 2},  {150, -30, 2},  {179.6L, 0, 2}, {180, 0, 2},
    };
    const QPointF tail(120, 80);
    for (const auto& c : cases) {
        const std::optional<NorthArrow::Fit> fit = NorthArrow::fit(tail, headAt(tail, c.bearing));
        ASSERT_TRUE(fit) << double(c.bearing);
        EXPECT_EQ(*fit, (NorthArrow::Fit{c.offset, c.turns})) << double(c.bearing);
    }
    EXPECT_FALSE(NorthArrow::fit(tail, tail));
}

TEST(NorthArrowTest, TheArrowOnTheTurnedPlanPointsWhereTheOffsetSays) {
    // Whatever turn the plan already has, the arrow as it lies on the plan then decides; after
    // the fit's turn the arrow points along the offset, within the range the offset reaches.
    const QSize fileSize(300, 200);
    for (int before = 0; before < 4; ++before) {
        for (int degrees = -170; degrees <= 180; degrees += 5) {
            const QPointF tail(150, 120);
            const QPointF head = headAt(tail, degrees, 60);
            const QSize shown = PlanTurn::size(fileSize, before);
            const QPointF t = PlanTurn::point(tail, fileSize, before);
            const QPointF h = PlanTurn::point(head, fileSize, before);
            const NorthArrow::Fit fit = *NorthArrow::fit(t, h);
            SCOPED_TRACE(testing::Message() << "turned " << before << " arrow " << degrees);
            EXPECT_GE(fit.northOffset, -89);
            EXPECT_LE(fit.northOffset, 89);
            const QPointF t2 = PlanTurn::point(t, shown, fit.quarterTurns);
            const QPointF h2 = PlanTurn::point(h, shown, fit.quarterTurns);
            EXPECT_EQ(NorthArrow::bearing(t2, h2), fit.northOffset);
        }
    }
}

} // namespace
