/*
 * Checks the metafile player one drawing at a time. Each test assembles an EMF record by record
 * with EmfBuilder, plays the finished bytes into an image with play, then reads single pixels or
 * looks for any ink in a box. Whatever nothing was drawn on stays white, so each shape is checked
 * both where it must be and just outside it. Two parameterised suites run one check over many
 * cases: mapping set-ups that must put a rectangle in a given device place, and four bitmap
 * records that must keep a quadrant bitmap upright. Unknown records, and deletion of a selected
 * object, must not stop later drawing.
 */
#include "MetafileFixtures.h"

#include "plan/metafile/MetafilePlayer.h"

#include <gtest/gtest.h>

#include <functional>

using namespace MetafileFixtures;

namespace {

const QColor White(Qt::white);

} // namespace

TEST(EmfPlayer, NaturalSizeIsTheFrameAt96Dpi) {
    // A frame of 240 by 96 gives an image of exactly 240 by 96 pixels, all white since nothing is
    // drawn.
    EmfBuilder emf(240, 96);
    const QImage img = play(emf.finish());
    EXPECT_EQ(img.size(), QSize(240, 96));
    EXPECT_EQ(img.format(), QImage::Format_RGB32);
    EXPECT_EQ(pixel(img, 120, 48), White);
}

TEST(EmfPlayer, RedPolylineFollowsItsPoints) {
    EmfBuilder emf;
    emf.pen(rgb(255, 0, 0), 3);
    const U_POINTL pts[] = {{10, 10}, {100, 10}, {100, 80}};
    // The bounds rectangle encloses the points; three points make two segments, one along y = 10
    // and then one down x = 100.
    emf.add(U_EMRPOLYLINE_set(U_RECTL{10, 10, 100, 80}, 3, pts));
    const QImage img = play(emf.finish());
    EXPECT_EQ(pixel(img, 50, 10), QColor(Qt::red));
    EXPECT_EQ(pixel(img, 100, 50), QColor(Qt::red));
    EXPECT_EQ(pixel(img, 50, 50), White);  // inside the corner, not on the line
    EXPECT_EQ(pixel(img, 150, 10), White); // beyond the last point of the first segment
}

TEST(EmfPlayer, SixteenBitPolygonIsFilledWithTheBrush) {
    EmfBuilder emf;
    emf.nullPen();
    emf.brush(rgb(0, 0, 255));
    // With the null pen only the brush paints, so the square covers 20 to 120 across and 20 to 100
    // down, and each white probe sits just outside one side.
    const U_POINT16 pts[] = {{20, 20}, {120, 20}, {120, 100}, {20, 100}};
    emf.add(U_EMRPOLYGON16_set(U_RECTL{20, 20, 120, 100}, 4, pts));
    const QImage img = play(emf.finish());
    EXPECT_EQ(pixel(img, 70, 60), QColor(Qt::blue));
    EXPECT_EQ(pixel(img, 10, 60), White);
    EXPECT_EQ(pixel(img, 150, 60), White);
    EXPECT_EQ(pixel(img, 70, 110), White);
}

// A filled rectangle drawn after some mapping set-up lands on the device rectangle the
// mapping gives.
struct MappingCase {
    const char* name;
    std::function<void(EmfBuilder&)> setup;
    U_RECTL logical;
    QRect device; // expected filled area in image pixels
};

class EmfMapping : public testing::TestWithParam<MappingCase> {};

// The centre and points 2 pixels inside two corners must be green, and points 3 pixels past each
// side white, which leaves room for rounding at the edges.
TEST_P(EmfMapping, RectangleLandsWhereTheMappingPutsIt) {
    const MappingCase& c = GetParam();
    EmfBuilder emf;
    c.setup(emf);
    emf.nullPen();
    emf.brush(rgb(0, 128, 0));
    emf.add(U_EMRRECTANGLE_set(c.logical));
    const QImage img = play(emf.finish());
    const QRect d = c.device;
    const QColor green(0, 128, 0);
    EXPECT_EQ(pixel(img, d.center().x(), d.center().y()), green);
    EXPECT_EQ(pixel(img, d.left() + 2, d.top() + 2), green);
    EXPECT_EQ(pixel(img, d.right() - 2, d.bottom() - 2), green);
    EXPECT_EQ(pixel(img, d.left() - 3, d.center().y()), White);
    EXPECT_EQ(pixel(img, d.right() + 3, d.center().y()), White);
    EXPECT_EQ(pixel(img, d.center().x(), d.top() - 3), White);
    EXPECT_EQ(pixel(img, d.center().x(), d.bottom() + 3), White);
}

// Each case is named by its name field. In the world-transform case a scale of 2 with offset (10,
// 5) takes x 10–40 to 30–90 and y 10–30 to 25–65.
INSTANTIATE_TEST_SUITE_P(
    Modes, EmfMapping,
    testing::Values(
        MappingCase{"Text", [](EmfBuilder&) {}, {30, 40, 90, 100}, QRect(30, 40, 60, 60)},
        MappingCase{"AnisotropicWindowAndViewport",
                    [](EmfBuilder& e) {
                        // Window origin 1000 and extent 1000 against viewport origin (20, 10) and
                        // extent (100, 50): x = (1200 − 1000) × 100 / 1000 + 20 = 40, up to 80; y
                        // = (1200 − 1000) × 50 / 1000 + 10 = 20, up to 50; so the rectangle is 40
                        // by 30.
                        e.add(U_EMRSETMAPMODE_set(U_MM_ANISOTROPIC));
                        e.add(U_EMRSETWINDOWORGEX_set(point32_set(1000, 1000)));
                        e.add(U_EMRSETWINDOWEXTEX_set(sizel_set(1000, 1000)));
                        e.add(U_EMRSETVIEWPORTORGEX_set(point32_set(20, 10)));
                        e.add(U_EMRSETVIEWPORTEXTEX_set(sizel_set(100, 50)));
                    },
                    {1200, 1200, 1600, 1800},
                    QRect(40, 20, 40, 30)},
        MappingCase{"IsotropicKeepsTheAspect",
                    [](EmfBuilder& e) {
                        // Window 100 by 100 against viewport 200 by 100: isotropic mapping takes
                        // the smaller scale, 1, for both axes, so 20 to 60 stays 20 to 60 and x is
                        // not stretched twofold.
                        e.add(U_EMRSETMAPMODE_set(U_MM_ISOTROPIC));
                        e.add(U_EMRSETWINDOWEXTEX_set(sizel_set(100, 100)));
                        e.add(U_EMRSETVIEWPORTEXTEX_set(sizel_set(200, 100)));
                    },
                    {20, 20, 60, 60},
                    QRect(20, 20, 40, 40)},
        MappingCase{"LoMetricPointsUp",
                    [](EmfBuilder& e) {
                        // The scale is 96 / 254, so x 127 to 381 becomes 48 to 144; y counts
                        // upward from the viewport origin at 140, so 127 becomes 92 and 254
                        // becomes 44, a rectangle 48 high.
                        e.add(U_EMRSETMAPMODE_set(U_MM_LOMETRIC));
                        e.add(U_EMRSETVIEWPORTORGEX_set(point32_set(0, 140)));
                    },
                    // 0.1 mm units: 254 units are 96 pixels, y grows upward
                    {127, 127, 381, 254},
                    QRect(48, 44, 96, 48)},
        MappingCase{
            "WorldTransformScalesAndMoves",
            [](EmfBuilder& e) { e.add(U_EMRSETWORLDTRANSFORM_set(xform_set(2, 0, 0, 2, 10, 5))); },
            {10, 10, 40, 30},
            QRect(30, 25, 60, 40)},
        MappingCase{"ModifiedWorldTransformComposes",
                    [](EmfBuilder& e) {
                        // A translation by 50, then a scale of 2 multiplied on the left, so points
                        // are scaled first and moved after: x 10–30 becomes 70–110 and y 10–40
                        // becomes 20–80.
                        e.add(U_EMRSETWORLDTRANSFORM_set(xform_set(1, 0, 0, 1, 50, 0)));
                        e.add(U_EMRMODIFYWORLDTRANSFORM_set(xform_set(2, 0, 0, 2, 0, 0),
                                                            U_MWT_LEFTMULTIPLY));
                    },
                    {10, 10, 30, 40},
                    QRect(70, 20, 40, 60)},
        MappingCase{"RestoreDcUndoesTheMapping",
                    [](EmfBuilder& e) {
                        e.add(U_EMRSAVEDC_set());
                        e.add(U_EMRSETWINDOWORGEX_set(point32_set(-50, -50)));
                        e.add(U_EMRRESTOREDC_set(-1));
                    },
                    {30, 40, 90, 100},
                    QRect(30, 40, 60, 60)}),
    [](const testing::TestParamInfo<MappingCase>& info) { return std::string(info.param.name); });

// The clip narrows to 50–100 on both axes after the save, so the red rectangle, 0 to 72 down,
// shows only at 50–100 across and 50–72 down; the restore drops the clip, so the blue rectangle
// below spans its whole width.
TEST(EmfPlayer, ClipRectangleHoldsUntilTheContextIsRestored) {
    EmfBuilder emf;
    emf.nullPen();
    emf.add(U_EMRSAVEDC_set());
    emf.add(U_EMRINTERSECTCLIPRECT_set(U_RECTL{50, 50, 100, 100}));
    emf.brush(rgb(255, 0, 0));
    emf.add(U_EMRRECTANGLE_set(U_RECTL{0, 0, 192, 72}));
    emf.add(U_EMRRESTOREDC_set(-1));
    emf.brush(rgb(0, 0, 255));
    emf.add(U_EMRRECTANGLE_set(U_RECTL{0, 100, 192, 144}));
    const QImage img = play(emf.finish());
    EXPECT_EQ(pixel(img, 75, 60), QColor(Qt::red));
    EXPECT_EQ(pixel(img, 20, 20), White);             // outside the clip
    EXPECT_EQ(pixel(img, 150, 60), White);            // outside the clip
    EXPECT_EQ(pixel(img, 20, 120), QColor(Qt::blue)); // after the restore: unclipped
}

TEST(EmfPlayer, ExcludedRectangleStaysWhite) {
    EmfBuilder emf;
    emf.nullPen();
    // Excluding 40–80 on both axes leaves a hole that the full-frame red rectangle cannot paint.
    emf.add(U_EMREXCLUDECLIPRECT_set(U_RECTL{40, 40, 80, 80}));
    emf.brush(rgb(255, 0, 0));
    emf.add(U_EMRRECTANGLE_set(U_RECTL{0, 0, 192, 144}));
    const QImage img = play(emf.finish());
    EXPECT_EQ(pixel(img, 60, 60), White);
    EXPECT_EQ(pixel(img, 20, 20), QColor(Qt::red));
    EXPECT_EQ(pixel(img, 120, 120), QColor(Qt::red));
}

TEST(EmfPlayer, PathIsFilledAndStrokedOnlyWhenAsked) {
    EmfBuilder emf;
    emf.brush(rgb(0, 0, 255));
    emf.pen(rgb(255, 0, 0), 1);
    // Between begin and end path, the move and line records only build the square; the fill-path
    // record then paints it with the blue brush, and the probes check its inside and a point to
    // its right.
    emf.add(U_EMRBEGINPATH_set());
    emf.add(U_EMRMOVETOEX_set(point32_set(20, 20)));
    emf.add(U_EMRLINETO_set(point32_set(100, 20)));
    emf.add(U_EMRLINETO_set(point32_set(100, 100)));
    emf.add(U_EMRLINETO_set(point32_set(20, 100)));
    emf.add(U_EMRCLOSEFIGURE_set());
    emf.add(U_EMRENDPATH_set());
    // nothing drawn yet: the lines went into the path
    emf.add(U_EMRFILLPATH_set(U_RECTL{20, 20, 100, 100}));
    const QImage img = play(emf.finish());
    EXPECT_EQ(pixel(img, 60, 60), QColor(Qt::blue));
    EXPECT_EQ(pixel(img, 140, 60), White);
}

TEST(EmfPlayer, WindingFillModeFillsTheInnerLoop) {
    for (const uint32_t mode : {U_ALTERNATE, U_WINDING}) {
        EmfBuilder emf;
        emf.nullPen();
        emf.brush(rgb(0, 0, 255));
        // Both squares wind the same way, so at (70, 70) the winding count is 2: alternate mode
        // sees two crossings and leaves it white, while winding mode fills it; (20, 70) lies
        // between the squares and is filled either way.
        emf.add(U_EMRSETPOLYFILLMODE_set(mode));
        // two nested squares wound the same way
        const U_POINTL pts[] = {{10, 10}, {130, 10}, {130, 130}, {10, 130},
                                {40, 40}, {100, 40}, {100, 100}, {40, 100}};
        const uint32_t counts[] = {4, 4};
        emf.add(U_EMRPOLYPOLYGON_set(U_RECTL{10, 10, 130, 130}, 2, counts, 8, pts));
        const QImage img = play(emf.finish());
        EXPECT_EQ(pixel(img, 20, 70), QColor(Qt::blue));
        EXPECT_EQ(pixel(img, 70, 70), mode == U_WINDING ? QColor(Qt::blue) : White);
    }
}

TEST(EmfPlayer, EllipseAndPieStayInsideTheirBox) {
    EmfBuilder emf;
    emf.nullPen();
    emf.brush(rgb(255, 0, 0));
    emf.add(U_EMRELLIPSE_set(U_RECTL{10, 10, 90, 90}));
    // the right half of a circle: from the top, counter-clockwise to the bottom would be
    // the left half
    emf.add(U_EMRPIE_set(U_RECTL{100, 10, 180, 90}, point32_set(140, 10), point32_set(140, 90)));
    const QImage img = play(emf.finish());
    EXPECT_EQ(pixel(img, 50, 50), QColor(Qt::red));
    EXPECT_EQ(pixel(img, 14, 14), White); // corner of the box, outside the ellipse
    // The pie's radials go to the top (140, 10) and the bottom (140, 90) of its box; running
    // counter-clockwise between them covers the left half, so x = 120 is filled and x = 160 stays
    // white.
    EXPECT_EQ(pixel(img, 120, 50), QColor(Qt::red));
    EXPECT_EQ(pixel(img, 160, 50), White);
}

TEST(EmfPlayer, TextRunIsWrittenAtItsReferencePointInItsColour) {
    EmfBuilder emf;
    emf.font(40);
    emf.add(U_EMRSETTEXTCOLOR_set(rgb(255, 0, 0)));
    emf.add(U_EMRSETBKMODE_set(U_TRANSPARENT));
    emf.add(U_EMRSETTEXTALIGN_set(U_TA_TOP | U_TA_LEFT));
    // Writes the run at (40, 50) with each character advancing 30 pixels, so the three characters
    // span about 40 to 130.
    emf.text(40, 50, QStringLiteral("HHH"), 30);
    const QImage img = play(emf.finish());
    // ink right of and below the reference point, none above or left of it
    EXPECT_TRUE(anyInk(img, 40, 50, 140, 95));
    EXPECT_FALSE(anyInk(img, 0, 0, 191, 47));
    EXPECT_FALSE(anyInk(img, 0, 0, 37, 143));
    EXPECT_FALSE(anyInk(img, 0, 100, 191, 143));
    // The third character begins at 40 + 2 × 30 = 100.
    EXPECT_TRUE(anyInk(img, 100, 50, 135, 95)); // the third character, placed by its advance
    bool red = false;
    // Instead of probing one fixed spot, this scans the text's box for any single pixel of exact
    // red.
    for (int y = 50; y < 95 && !red; ++y)
        for (int x = 40; x < 140 && !red; ++x)
            red = pixel(img, x, y) == QColor(Qt::red);
    EXPECT_TRUE(red);
}

TEST(EmfPlayer, RightAlignedTextEndsAtTheReferencePoint) {
    EmfBuilder emf;
    emf.font(30);
    emf.add(U_EMRSETBKMODE_set(U_TRANSPARENT));
    emf.add(U_EMRSETTEXTALIGN_set(U_TA_RIGHT | U_TA_BASELINE));
    // Two advances of 36 make a run of 72 that ends at x = 150, so it starts at 78; the left probe
    // stops at 75, and the baseline at y = 100 keeps the ink above it.
    emf.text(150, 100, QStringLiteral("WW"), 36);
    const QImage img = play(emf.finish());
    EXPECT_TRUE(anyInk(img, 90, 70, 150, 100));
    EXPECT_FALSE(anyInk(img, 153, 0, 191, 143)); // nothing right of the point
    EXPECT_FALSE(anyInk(img, 0, 0, 75, 143));    // the run is 72 pixels long
    EXPECT_FALSE(anyInk(img, 0, 104, 191, 143)); // nothing much below the baseline
}

TEST(EmfPlayer, OpaqueBackgroundFillsBehindTheText) {
    EmfBuilder emf;
    emf.font(30);
    emf.add(U_EMRSETBKMODE_set(U_OPAQUE));
    emf.add(U_EMRSETBKCOLOR_set(rgb(0, 255, 0)));
    emf.add(U_EMRSETTEXTALIGN_set(U_TA_TOP | U_TA_LEFT));
    // Two advances of 30 give cells from 20 to 80; (70, 22) falls in the gap inside the second
    // cell, where only the green background can be, and (90, 22) lies past the run.
    emf.text(20, 20, QStringLiteral("ii"), 30);
    const QImage img = play(emf.finish());
    EXPECT_EQ(pixel(img, 70, 22), QColor(Qt::green)); // between the thin letters
    EXPECT_EQ(pixel(img, 90, 22), White);
}

// The three ways of putting a bitmap down must all keep its orientation: red top left.
struct BlitCase {
    const char* name;
    std::function<char*(QuadrantDib&, U_POINTL dest)> record;
    int side; // drawn size in pixels
};

class EmfBitmap : public testing::TestWithParam<BlitCase> {};

// q is a quarter of the drawn side, so each probe sits in the middle of one quadrant; in the
// 64-pixel case red is probed at (56, 46) and yellow at (88, 78).
TEST_P(EmfBitmap, QuadrantsKeepTheirPlaces) {
    QuadrantDib dib;
    EmfBuilder emf;
    const U_POINTL dest{40, 30};
    emf.add(GetParam().record(dib, dest));
    const QImage img = play(emf.finish());
    const int s = GetParam().side, q = s / 4;
    EXPECT_EQ(pixel(img, dest.x + q, dest.y + q), QColor(Qt::red));
    EXPECT_EQ(pixel(img, dest.x + 3 * q, dest.y + q), QColor(Qt::green));
    EXPECT_EQ(pixel(img, dest.x + q, dest.y + 3 * q), QColor(Qt::blue));
    EXPECT_EQ(pixel(img, dest.x + 3 * q, dest.y + 3 * q), QColor(Qt::yellow));
    EXPECT_EQ(pixel(img, dest.x - 2, dest.y + q), White);
    EXPECT_EQ(pixel(img, dest.x + s + 1, dest.y + q), White);
}

INSTANTIATE_TEST_SUITE_P(
    Records, EmfBitmap,
    testing::Values(
        BlitCase{"StretchDIBits",
                 [](QuadrantDib& d, U_POINTL dest) {
                     // Stretches the 8 by 8 source to 64 by 64, eight times its size.
                     return U_EMRSTRETCHDIBITS_set(U_RECTL{0, 0, 0, 0}, dest, point32_set(64, 64),
                                                   point32_set(0, 0), point32_set(8, 8),
                                                   U_DIB_RGB_COLORS, U_SRCCOPY, d.info().get(),
                                                   uint32_t(d.bits.size()), d.bits.data());
                 },
                 64},
        BlitCase{"StretchBlt",
                 [](QuadrantDib& d, U_POINTL dest) {
                     // Stretches the source to 48 by 48, six times its size, with an identity
                     // transform.
                     return U_EMRSTRETCHBLT_set(U_RECTL{0, 0, 0, 0}, dest, point32_set(48, 48),
                                                point32_set(0, 0), point32_set(8, 8),
                                                xform_set(1, 0, 0, 1, 0, 0), rgb(255, 255, 255),
                                                U_DIB_RGB_COLORS, U_SRCCOPY, d.info().get(),
                                                uint32_t(d.bits.size()), d.bits.data());
                 },
                 48},
        BlitCase{"BitBlt",
                 [](QuadrantDib& d, U_POINTL dest) {
                     return U_EMRBITBLT_set(U_RECTL{0, 0, 0, 0}, dest, point32_set(8, 8),
                                            point32_set(0, 0), xform_set(1, 0, 0, 1, 0, 0),
                                            rgb(255, 255, 255), U_DIB_RGB_COLORS, U_SRCCOPY,
                                            d.info().get(), uint32_t(d.bits.size()), d.bits.data());
                 },
                 8},
        BlitCase{"SetDIBitsToDevice",
                 [](QuadrantDib& d, U_POINTL dest) {
                     return U_EMRSETDIBITSTODEVICE_set(U_RECTL{0, 0, 0, 0}, dest, point32_set(0, 0),
                                                       point32_set(8, 8), U_DIB_RGB_COLORS, 0, 8,
                                                       d.info().get(), uint32_t(d.bits.size()),
                                                       d.bits.data());
                 },
                 8}),
    [](const testing::TestParamInfo<BlitCase>& info) { return std::string(info.param.name); });

TEST(EmfPlayer, DeletedObjectsLeaveTheSelectionAlone) {
    // Windows keeps drawing with a selected object even after the file deletes it.
    EmfBuilder emf;
    emf.nullPen();
    // Keeps the brush's handle so the delete record can name it while it is still selected.
    uint32_t ih = emf.brush(rgb(255, 0, 0));
    emf.add(deleteobject_set(&ih, emf.handles()));
    emf.add(U_EMRRECTANGLE_set(U_RECTL{20, 20, 60, 60}));
    const QImage img = play(emf.finish());
    EXPECT_EQ(pixel(img, 40, 40), QColor(Qt::red));
}

TEST(EmfPlayer, UnknownRecordsAreSkipped) {
    EmfBuilder emf;
    emf.add(U_EMRCOMMENT_set(8, "comments"));
    // a record type no player knows, well formed
    auto* odd = static_cast<U_EMR*>(std::malloc(16));
    odd->iType = 250;
    odd->nSize = 16;
    std::memset(reinterpret_cast<char*>(odd) + 8, 0, 8);
    emf.add(reinterpret_cast<char*>(odd));
    emf.nullPen();
    emf.brush(rgb(0, 0, 255));
    emf.add(U_EMRRECTANGLE_set(U_RECTL{20, 20, 60, 60}));
    const QImage img = play(emf.finish());
    EXPECT_EQ(pixel(img, 40, 40), QColor(Qt::blue));
}
