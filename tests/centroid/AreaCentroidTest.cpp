#include "centroid/AreaCentroid.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Status = CentroidOutcome::Status;

QImage whitePlan(QSize size = QSize(640, 480)) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

QVector<QPoint> poly(std::initializer_list<QPoint> points) {
    return QVector<QPoint>(points);
}

// The measuring loops written out pixel by pixel on an image that already shows the fill in
// (v, 0, 0): count, then the column scan and the row scan, each keeping the coordinate of
// the last pixel visited while the running count equals half.
QPoint literalScans(const QImage& filled, int v, QRect rect) {
    const QRgb want = qRgb(v, 0, 0);
    auto hit = [&](int x, int y) {
        return filled.rect().contains(x, y) &&
               (filled.pixel(x, y) & 0xFFFFFFu) == (want & 0xFFFFFFu);
    };
    qint64 count = 0;
    for (int x = rect.left(); x <= rect.right(); ++x)
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            count += hit(x, y);
    const qint64 half = count / 2;
    QPoint c(-1, -1);
    qint64 j = 0;
    for (int x = rect.left(); x <= rect.right(); ++x)
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            j += hit(x, y);
            if (j == half)
                c.setX(x);
        }
    j = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            j += hit(x, y);
            if (j == half)
                c.setY(y);
        }
    return c;
}

// A rectilinear polygon covers exactly the pixels of its closed region (outline included),
// which we can paint as rectangles for the literal loops.
QPoint literalForRects(const QVector<QRect>& rects, const QVector<QPoint>& vertices, int v = 254) {
    QImage image = whitePlan();
    QPainter p(&image);
    for (const QRect& r : rects)
        p.fillRect(r, QColor(v, 0, 0));
    p.end();
    return literalScans(image, v, AreaCentroid::boundingRect(image.size(), vertices));
}

} // namespace

TEST(AreaCentroid, RightTriangleHalvesAtAreaLinesNotCentreOfMass) {
    const auto out = AreaCentroid::compute(whitePlan(), poly({{100, 100}, {300, 100}, {100, 300}}));
    ASSERT_EQ(out.status, Status::Ok);
    const double expected = 100 + 200 * (1 - 1 / std::sqrt(2.0)); // 158.6
    EXPECT_NEAR(out.point.x(), expected, 1.0);
    EXPECT_NEAR(out.point.y(), expected, 1.0);
    EXPECT_EQ(out.fillValue, 255);
    // Every pixel of the closed triangle, outline included.
    EXPECT_EQ(out.filledPixels, 201 * 202 / 2);
}

struct ShapeCase {
    const char* name;
    QVector<QPoint> vertices;
    QVector<QRect> region; // the same pixels as rectangles
    QPoint expected;
};

class RectilinearShapes : public testing::TestWithParam<ShapeCase> {};

// Exact agreement with the pixel-by-pixel loops, including the rule that a scan that has
// reached half keeps writing while it passes empty pixels at the top of the next column.
TEST_P(RectilinearShapes, MatchLiteralLoops) {
    const ShapeCase& c = GetParam();
    const auto out = AreaCentroid::compute(whitePlan(), c.vertices);
    ASSERT_EQ(out.status, Status::Ok);
    EXPECT_EQ(out.point, c.expected);
    EXPECT_EQ(out.point, literalForRects(c.region, c.vertices));
}

INSTANTIATE_TEST_SUITE_P(
    AreaCentroid, RectilinearShapes,
    testing::Values(
        // 20 x 10: half is reached at the bottom of column 19, and column 20 starts filled.
        ShapeCase{"Rectangle",
                  {{10, 10}, {29, 10}, {29, 19}, {10, 19}},
                  {QRect(QPoint(10, 10), QPoint(29, 19))},
                  {19, 14}},
        // Half is reached at the end of column 29; column 30 is empty at the top, so the scan
        // still equals half there and the point moves on to column 30.
        ShapeCase{"StepWithEmptyTop",
                  {{10, 10}, {29, 10}, {29, 20}, {69, 20}, {69, 29}, {10, 29}},
                  {QRect(QPoint(10, 10), QPoint(29, 29)), QRect(QPoint(30, 20), QPoint(69, 29))},
                  {30, 23}},
        // An L: the point halves it in each axis.
        ShapeCase{"LShape",
                  {{0, 0}, {9, 0}, {9, 90}, {99, 90}, {99, 99}, {0, 99}},
                  {QRect(QPoint(0, 0), QPoint(9, 99)), QRect(QPoint(10, 90), QPoint(99, 99))},
                  {9, 90}},
        // A U whose halving point (150, 215) lies in the gap between its arms, outside the area.
        ShapeCase{"UShapeOutside",
                  {{100, 100},
                   {119, 100},
                   {119, 280},
                   {181, 280},
                   {181, 100},
                   {200, 100},
                   {200, 299},
                   {100, 299}},
                  {QRect(QPoint(100, 100), QPoint(119, 299)),
                   QRect(QPoint(181, 100), QPoint(200, 299)),
                   QRect(QPoint(120, 280), QPoint(180, 299))},
                  {150, 215}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AreaCentroid, ChevronPointLiesBetweenItsArms) {
    // An L turned on its corner: the median column is the apex, the median row halfway down,
    // and there the arms are far apart.
    QImage plan = whitePlan();
    const auto v = poly({{300, 100}, {400, 300}, {380, 300}, {300, 140}, {220, 300}, {200, 300}});
    const auto out = AreaCentroid::compute(plan, v);
    ASSERT_EQ(out.status, Status::Ok);
    EXPECT_NEAR(out.point.x(), 300, 1);
    EXPECT_GT(out.point.y(), 160);
    EXPECT_LT(out.point.y(), 260);

    // The fill, drawn independently, gives the same point within a pixel.
    QPainter p(&plan);
    p.setPen(QColor(255, 0, 0));
    p.setBrush(QColor(255, 0, 0));
    p.drawPolygon(v.data(), int(v.size()), Qt::OddEvenFill);
    p.end();
    const QPoint ref = literalScans(plan, 255, AreaCentroid::boundingRect(plan.size(), v));
    EXPECT_NEAR(out.point.x(), ref.x(), 1);
    EXPECT_NEAR(out.point.y(), ref.y(), 1);
}

TEST(AreaCentroid, SelfCrossingTraceUsesAlternateRule) {
    // Two squares overlapping in a third: the overlap is crossed twice and stays unfilled.
    const auto bow = poly({{100, 100},
                           {200, 100},
                           {200, 200},
                           {150, 200},
                           {150, 150},
                           {250, 150},
                           {250, 250},
                           {100, 250},
                           {100, 100}});
    const auto out = AreaCentroid::compute(whitePlan(), bow);
    ASSERT_EQ(out.status, Status::Ok);
    const auto full = AreaCentroid::compute(
        whitePlan(),
        poly({{100, 100}, {200, 100}, {200, 150}, {250, 150}, {250, 250}, {100, 250}}));
    EXPECT_LT(out.filledPixels, full.filledPixels - 2000);
}

struct SegmentCase {
    QPoint a, b;
    Status status;
};

class TwoVertexTrace : public testing::TestWithParam<SegmentCase> {};

// A trace of two vertices fills nothing inside, but its outline pixels count.
TEST_P(TwoVertexTrace, PassesFromTwoHundredOutlinePixels) {
    const SegmentCase& c = GetParam();
    const auto out = AreaCentroid::compute(whitePlan(), poly({c.a, c.b}));
    EXPECT_EQ(out.status, c.status);
    if (c.status == Status::Ok) {
        EXPECT_NEAR(out.point.x(), (c.a.x() + c.b.x()) / 2.0, 1.0);
        EXPECT_NEAR(out.point.y(), (c.a.y() + c.b.y()) / 2.0, 1.0);
    }
}

INSTANTIATE_TEST_SUITE_P(AreaCentroid, TwoVertexTrace,
                         testing::Values(SegmentCase{{100, 100}, {298, 100}, Status::TooSmall},
                                         SegmentCase{{100, 100}, {299, 100}, Status::Ok},
                                         SegmentCase{{299, 100}, {100, 100}, Status::Ok},
                                         SegmentCase{{50, 20}, {50, 419}, Status::Ok},
                                         SegmentCase{{100, 100}, {400, 250}, Status::Ok},
                                         SegmentCase{{100, 100}, {240, 240}, Status::TooSmall}));

TEST(AreaCentroid, TooSmallAreasFail) {
    for (const auto& v : {poly({}), poly({{50, 50}}), poly({{10, 10}, {20, 10}, {20, 20}}),
                          poly({{10, 10}, {23, 10}, {23, 23}, {10, 23}})}) {
        const auto out = AreaCentroid::compute(whitePlan(), v);
        EXPECT_EQ(out.status, Status::TooSmall) << v.size();
        EXPECT_FALSE(out.hasX || out.hasY);
    }
    // 14 x 14 = 196 pixels is too small, 15 x 14 = 210 is enough.
    EXPECT_EQ(
        AreaCentroid::compute(whitePlan(), poly({{10, 10}, {24, 10}, {24, 23}, {10, 23}})).status,
        Status::Ok);
}

struct ColourCase {
    const char* name;
    QVector<std::pair<QPoint, QRgb>> plan;
    int fill;
};

class FillColour : public testing::TestWithParam<ColourCase> {};

// Colours compare as whole values, so the candidates are pure reds; the fill is the largest
// not present inside the rectangle.
TEST_P(FillColour, LargestRedAbsentFromRectangle) {
    QImage plan = whitePlan();
    for (const auto& [at, rgb] : GetParam().plan)
        plan.setPixel(at, rgb);
    const auto out = AreaCentroid::compute(plan, poly({{100, 100}, {300, 100}, {100, 300}}));
    ASSERT_EQ(out.status, Status::Ok);
    EXPECT_EQ(out.fillValue, GetParam().fill);
}

INSTANTIATE_TEST_SUITE_P(
    AreaCentroid, FillColour,
    testing::Values(
        ColourCase{"Blank", {}, 255}, ColourCase{"RedEdge", {{{150, 100}, qRgb(255, 0, 0)}}, 254},
        ColourCase{
            "RedEdgeAnd254", {{{150, 100}, qRgb(255, 0, 0)}, {{280, 280}, qRgb(254, 0, 0)}}, 253},
        // The rectangle's far corner is inside it even though the triangle is not there.
        ColourCase{"CornerOfRectangle", {{{300, 300}, qRgb(255, 0, 0)}}, 254},
        ColourCase{
            "OutsideRectangle", {{{301, 300}, qRgb(255, 0, 0)}, {{99, 99}, qRgb(255, 0, 0)}}, 255},
        ColourCase{
            "NearlyRed", {{{150, 150}, qRgb(255, 1, 0)}, {{160, 150}, qRgb(255, 0, 1)}}, 255}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AreaCentroid, NoFreeColourWhenEveryRedIsPresent) {
    QImage plan = whitePlan();
    for (int v = 0; v < 256; ++v)
        plan.setPixel(110 + v % 64, 110 + v / 64, qRgb(v, 0, 0));
    const auto out = AreaCentroid::compute(plan, poly({{100, 100}, {300, 100}, {100, 300}}));
    EXPECT_EQ(out.status, Status::NoFreeColour);
    EXPECT_EQ(out.fillValue, -1);

    plan.setPixel(110, 110, qRgb(1, 2, 3)); // frees value 0: black fill
    EXPECT_EQ(AreaCentroid::compute(plan, poly({{100, 100}, {300, 100}, {100, 300}})).fillValue, 0);
}

TEST(AreaCentroid, PartsBeyondThePictureDoNotCount) {
    const QImage plan = whitePlan(QSize(200, 200));
    const auto inside = AreaCentroid::compute(plan, poly({{0, 0}, {199, 0}, {199, 199}, {0, 199}}));
    const auto beyond =
        AreaCentroid::compute(plan, poly({{-100, -50}, {199, -50}, {199, 199}, {-100, 199}}));
    ASSERT_EQ(beyond.status, Status::Ok);
    EXPECT_EQ(beyond.filledPixels, inside.filledPixels);
    // Half is reached at the end of column 99. Inside the picture the next column starts
    // filled; beyond it the scans first visit rows above the picture, which show no fill.
    EXPECT_EQ(inside.point, QPoint(99, 99));
    EXPECT_EQ(beyond.point, QPoint(100, 100));
}

struct CancelCase {
    bool transposed; // the step shape turned about the diagonal
    int phase;
    int atLine; // -1: the first line of the phase
    bool hasX, hasY;
    QPoint point;
};

class CancelAt : public testing::TestWithParam<CancelCase> {};

// A stop keeps what the scans had written: nothing before the column scan has passed half,
// the final x once it has, and x with the written y during the row scan.
TEST_P(CancelAt, KeepsOnlyWhatWasWritten) {
    const CancelCase& c = GetParam();
    auto v = poly({{10, 10}, {29, 10}, {29, 20}, {69, 20}, {69, 29}, {10, 29}});
    if (c.transposed)
        for (QPoint& p : v)
            p = p.transposed();
    bool seen = false;
    std::vector<int> phases;
    auto progress = [&](int phase, int line) {
        if (phases.empty() || phases.back() != phase)
            phases.push_back(phase);
        if (phase == c.phase && (c.atLine < 0 || line == c.atLine))
            seen = true;
        return !seen;
    };
    const auto out = AreaCentroid::compute(whitePlan(), v, progress);
    ASSERT_TRUE(seen);
    EXPECT_EQ(out.status, Status::Cancelled);
    EXPECT_EQ(phases.back(), c.phase);
    EXPECT_EQ(out.hasX, c.hasX);
    EXPECT_EQ(out.hasY, c.hasY);
    if (c.hasX) {
        EXPECT_EQ(out.point.x(), c.point.x());
    }
    if (c.hasY) {
        EXPECT_EQ(out.point.y(), c.point.y());
    }
}

INSTANTIATE_TEST_SUITE_P(AreaCentroid, CancelAt,
                         testing::Values(CancelCase{false, 1, -1, false, false, {}},
                                         CancelCase{false, 2, -1, false, false, {}},
                                         CancelCase{false, 3, -1, false, false, {}},
                                         CancelCase{false, 3, 29, false, false, {}},
                                         // Half was reached at the bottom of column 29.
                                         CancelCase{false, 3, 30, true, false, {29, 0}},
                                         CancelCase{false, 4, -1, true, false, {30, 0}},
                                         // Row 23 passes half without equalling it first.
                                         CancelCase{false, 4, 23, true, false, {30, 0}},
                                         // Half was reached at the end of row 29.
                                         CancelCase{true, 4, 30, true, true, {23, 29}}));

TEST(AreaCentroid, ProgressRunsPerLineInPhaseOrder) {
    std::vector<std::pair<int, int>> calls;
    const auto out = AreaCentroid::compute(whitePlan(), poly({{100, 100}, {300, 100}, {100, 300}}),
                                           [&](int phase, int line) {
                                               calls.emplace_back(phase, line);
                                               return true;
                                           });
    ASSERT_EQ(out.status, Status::Ok);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), std::make_pair(1, 100));
    EXPECT_TRUE(std::is_sorted(calls.begin(), calls.end(),
                               [](auto a, auto b) { return a.first < b.first; }));
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](auto c) { return c.first == 1; }), 201);
    EXPECT_EQ(calls.back().first, 4);
}
