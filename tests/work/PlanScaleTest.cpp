// The scale the user sets on a plan: the lengths it reads, and the area of the kept outline in
// square metres, 坪 and 畳.
#include "work/PlanScale.h"
#include "work/WorkModel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(PlanScaleTest, LengthsReadInEveryUnitAndBadTextsAreRefused) {
    struct Case {
        QString text;
        double millimetres; // 0: refused
    };
    const Case cases[] = {
        {QStringLiteral("3640"), 3640},
        {QStringLiteral(" 3640mm "), 3640},
        {QStringLiteral("3.64m"), 3640},
        {QStringLiteral("3.64 M"), 3640},
        {QStringLiteral("12尺"), 12 * 10000.0 / 33},
        {QStringLiteral("2間"), 12 * 10000.0 / 33},
        {QStringLiteral("0.5間"), 3 * 10000.0 / 33},
        {QStringLiteral("３６４０"), 3640},
        {QStringLiteral("３．６４ｍ"), 3640},
        {QStringLiteral("910㎜"), 910},
        {QStringLiteral(""), 0},
        {QStringLiteral("m"), 0},
        {QStringLiteral("abc"), 0},
        {QStringLiteral("3,640"), 0},
        {QStringLiteral("3.64km"), 0},
        {QStringLiteral("0"), 0},
        {QStringLiteral("-5m"), 0},
        {QStringLiteral("1e30"), 0},
        {QStringLiteral("尺"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const LengthText::Result r = LengthText::parse(c.text);
        if (c.millimetres == 0) {
            EXPECT_FALSE(r.millimetres.has_value());
            EXPECT_FALSE(r.error.isEmpty());
        } else {
            ASSERT_TRUE(r.millimetres.has_value()) << r.error.toStdString();
            EXPECT_NEAR(double(*r.millimetres), c.millimetres, 1e-9);
            EXPECT_TRUE(r.error.isEmpty());
        }
    }
}

TEST(PlanScaleTest, TracedRectangleAtAKnownScaleGivesItsArea) {
    // 1 mm a pixel read along a slanted line: a 6370 × 9100 mm house is 57.967 m².
    WorkModel work;
    const double d = 5000 / std::sqrt(2.0);
    work.setScale({true, QPointF(100, 100), QPointF(100 + d, 100 + d), 5000});
    work.setOutline({{200, 300}, {6570, 300}, {6570, 9400}, {200, 9400}}, {});
    const std::optional<FloorArea> area = work.outlineArea();
    ASSERT_TRUE(area.has_value());
    const double m2 = 6.37 * 9.1;
    EXPECT_NEAR(double(area->squareMetres), m2, m2 * 0.005);
    EXPECT_NEAR(double(area->tsubo()), m2 * 121 / 400, 0.01);
    EXPECT_NEAR(double(area->jo()), m2 / 1.62, 0.01);
    EXPECT_EQ(area->text(), QStringLiteral("57.97 m²（17.54坪・35.8畳）"));
    EXPECT_EQ(area->batchLine(), QStringLiteral("area 57.97 m2 17.54 tsubo 35.8 jo"));
}

TEST(PlanScaleTest, NoAreaWithoutAScaleOrAnOutline) {
    WorkModel work;
    work.setOutline({{0, 0}, {10, 0}, {10, 10}}, {});
    EXPECT_FALSE(work.outlineArea());
    // Two clicks on the same pixel measure nothing.
    work.setScale({true, QPointF(5, 5), QPointF(5, 5), 1000});
    EXPECT_FALSE(work.outlineArea());
    work.setScale({true, QPointF(0, 0), QPointF(10, 0), 1000});
    EXPECT_TRUE(work.outlineArea());
    work.clearOutline();
    EXPECT_FALSE(work.outlineArea());
}

} // namespace
