// The area of the kept outline at the plan's scale, in square metres, 坪 and 畳.
#include "reading/FloorArea.h"

#include "work/WorkModel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(FloorAreaTest, TracedRectangleAtAKnownScaleGivesItsArea) {
    // 1 mm a pixel read along a slanted line: a 6370 × 9100 mm house is 57.967 m².
    WorkModel work;
    const double d = 5000 / std::sqrt(2.0);
    work.setScale({true, QPointF(100, 100), QPointF(100 + d, 100 + d), 5000});
    work.setOutline({{200, 300}, {6570, 300}, {6570, 9400}, {200, 9400}}, {});
    const std::optional<FloorArea> area = FloorArea::ofOutline(work);
    ASSERT_TRUE(area.has_value());
    const double m2 = 6.37 * 9.1;
    EXPECT_NEAR(double(area->squareMetres), m2, m2 * 0.005);
    EXPECT_NEAR(double(area->tsubo()), m2 * 121 / 400, 0.01);
    EXPECT_NEAR(double(area->jo()), m2 / 1.62, 0.01);
    EXPECT_EQ(area->text(), QStringLiteral("57.97 m²（17.54坪・35.8畳）"));
    EXPECT_EQ(area->batchLine(), QStringLiteral("area 57.97 m2 17.54 tsubo 35.8 jo"));
}

TEST(FloorAreaTest, NoAreaWithoutAScaleOrAnOutline) {
    WorkModel work;
    work.setOutline({{0, 0}, {10, 0}, {10, 10}}, {});
    EXPECT_FALSE(FloorArea::ofOutline(work));
    // Two clicks on the same pixel measure nothing.
    work.setScale({true, QPointF(5, 5), QPointF(5, 5), 1000});
    EXPECT_FALSE(FloorArea::ofOutline(work));
    work.setScale({true, QPointF(0, 0), QPointF(10, 0), 1000});
    EXPECT_TRUE(FloorArea::ofOutline(work));
    work.clearOutline();
    EXPECT_FALSE(FloorArea::ofOutline(work));
}

} // namespace
