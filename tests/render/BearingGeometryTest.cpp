#include "render/BearingGeometry.h"

#include <gtest/gtest.h>

namespace {

struct PolarCase {
    const char* what;
    int cx, cy, r;
    double bearing;
    QPoint expected;
};

void PrintTo(const PolarCase& c, std::ostream* os) {
    *os << c.what;
}

class PolarPointTable : public testing::TestWithParam<PolarCase> {};

TEST_P(PolarPointTable, LandsOnTheRoundedPixel) {
    const PolarCase& c = GetParam();
    EXPECT_EQ(BearingGeometry::polarPoint(c.cx, c.cy, c.r, c.bearing), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Bearings, PolarPointTable,
    testing::Values(PolarCase{"up", 100, 100, 50, 0, {100, 50}},
                    PolarCase{"30", 100, 100, 50, 30, {125, 57}},
                    PolarCase{"45", 100, 100, 50, 45, {135, 65}},
                    PolarCase{"right", 100, 100, 50, 90, {150, 100}},
                    PolarCase{"down", 100, 100, 50, 180, {100, 150}},
                    PolarCase{"-90", 100, 100, 50, -90, {50, 100}},
                    PolarCase{"270", 100, 100, 50, 270, {50, 100}},
                    PolarCase{"360", 100, 100, 50, 360, {100, 50}},
                    PolarCase{"720", 100, 100, 50, 720, {100, 50}},
                    PolarCase{"-360", 100, 100, 50, -360, {100, 50}},
                    // -81: north offset -89, declination 7.0, table angle 15; still left of up.
                    PolarCase{"-81", 100, 100, 50, -81, {51, 92}},
                    // x = cx + 0.5 and cx + 1.5 exactly: ties go to the even neighbour.
                    PolarCase{"tie down to even", 100, 100, 1, 30, {100, 99}},
                    PolarCase{"tie up to even", 101, 100, 1, 30, {102, 99}},
                    PolarCase{"tie 1.5 up", 100, 100, 3, 30, {102, 97}},
                    PolarCase{"tie 1.5 down", 99, 100, 3, 30, {100, 97}},
                    // The compass needles of the five rose sizes: tails and tips.
                    PolarCase{"tail 60", 30, 30, 27, 180, {30, 57}},
                    PolarCase{"tip 60", 30, 30, 27, 0, {30, 3}},
                    PolarCase{"tail 80", 40, 40, 36, 180, {40, 76}},
                    PolarCase{"tip 80", 40, 40, 36, 0, {40, 4}},
                    PolarCase{"tail 100", 50, 50, 45, 180, {50, 95}},
                    PolarCase{"tip 100", 50, 50, 45, 0, {50, 5}},
                    PolarCase{"tail 140", 70, 70, 63, 180, {70, 133}},
                    PolarCase{"tip 140", 70, 70, 63, 0, {70, 7}},
                    PolarCase{"tail 200", 100, 100, 90, 180, {100, 190}},
                    PolarCase{"tip 200", 100, 100, 90, 0, {100, 10}}));

struct ArrowCase {
    const char* what;
    QPoint c, t;
    int length, halfAngle;
    QPoint p1, p2;
};

void PrintTo(const ArrowCase& c, std::ostream* os) {
    *os << c.what;
}

class ArrowheadTable : public testing::TestWithParam<ArrowCase> {};

TEST_P(ArrowheadTable, BarbsAtBothSidesOfTheShaft) {
    const ArrowCase& a = GetParam();
    const auto [p1, p2] = BearingGeometry::ArrowheadPoints(a.c, a.t, a.length, a.halfAngle);
    EXPECT_EQ(p1, a.p1) << a.what;
    EXPECT_EQ(p2, a.p2) << a.what;
}

INSTANTIATE_TEST_SUITE_P(
    Shafts, ArrowheadTable,
    testing::Values(
        // The five compass sizes at north offset 0 (80 is the worked example).
        ArrowCase{"rose 60", {30, 30}, {30, 3}, 15, 20, {25, 17}, {35, 17}},
        ArrowCase{"rose 80", {40, 40}, {40, 4}, 20, 20, {33, 23}, {47, 23}},
        ArrowCase{"rose 100", {50, 50}, {50, 5}, 25, 20, {41, 28}, {59, 28}},
        ArrowCase{"rose 140", {70, 70}, {70, 7}, 35, 20, {58, 40}, {82, 40}},
        ArrowCase{"rose 200", {100, 100}, {100, 10}, 50, 20, {83, 57}, {117, 57}},
        // Vertical and horizontal shafts in both senses: barbs mirror about the shaft and
        // point back towards the tail.
        ArrowCase{"down", {40, 4}, {40, 40}, 20, 20, {47, 21}, {33, 21}},
        ArrowCase{"right", {0, 40}, {40, 40}, 20, 20, {21, 33}, {21, 47}},
        ArrowCase{"left", {80, 40}, {40, 40}, 20, 20, {59, 47}, {59, 33}},
        // No shaft at all: the backward direction is +x.
        ArrowCase{"no shaft", {40, 40}, {40, 40}, 20, 20, {59, 47}, {59, 33}},
        // Oblique, up and to the right at 45 degrees: barbs at 25 and 65 degrees below.
        ArrowCase{"oblique", {0, 100}, {100, 0}, 20, 20, {82, 8}, {92, 18}}));

struct BisectorCase {
    long double l, m, expected;
};

TEST(SectorBisector, HalvesTheClockwiseSector) {
    const BisectorCase cases[] = {
        {15, 75, 45},    {345, 15, 360},                 // exactly 360 is kept, not folded to 0
        {355, 25, 10},   {-81, -21, 309}, {75, 15, 225}, // going clockwise from 75 round to 15
        {-30, -60, 135},                                 // (-30 + 360 - 60) / 2, no folding needed
        {350, 700, 165},                                 // 525 folds once
    };
    for (const auto& c : cases)
        EXPECT_EQ(BearingGeometry::sectorBisector(c.l, c.m), c.expected)
            << double(c.l) << " " << double(c.m);
}

} // namespace
