// Straightening a photo of a paper plan: a grid photographed at a slant comes back with
// straight, evenly spaced lines, points follow the picture, and bad corners are refused.
#include "plan/PaperStraightener.h"
#include "plan/PictureLimits.h"

#include "support/PerspectiveGrid.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Corners = PaperStraightener::Corners;

// A sheet of 600 × 800 photographed from its lower left: a trapezoid with a turn.
const Corners slanted = {QPointF(140, 90), QPointF(690, 150), QPointF(760, 840), QPointF(70, 760)};

// Round trip of a whole picture: a drawn sheet of 600 by 800 is photographed onto the slanted
// corners, then straightened with the same corners and proportions, and the grid lines of the
// result are measured.
TEST(PaperStraightenerTest, SlantedGridComesBackStraightAndEven) {
    const QImage sheet = PerspectiveGrid::sheet({600, 800});
    const QImage photo = PerspectiveGrid::photographed(sheet, {860, 920}, slanted);
    // The corners go in the order used to photograph the sheet, top left first and then clockwise,
    // so the result should be the upright sheet again.
    const PaperStraightener::Result r = PaperStraightener::straighten(photo, slanted, {600, 800});
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    // Upright paper: the height is the longer of the left and right edges, at the photo's
    // resolution; the width follows from the proportions.
    const double down = std::max(std::hypot(70.0, 670.0), std::hypot(70.0, 690.0));
    // The left edge runs from (140, 90) to (70, 760), about 673.6 long, and the right edge from
    // (690, 150) to (760, 840), about 693.5, so the height is 694 and the width about 520.2, hence
    // the one-pixel tolerance.
    EXPECT_EQ(r.image.height(), std::lround(down));
    EXPECT_NEAR(r.image.width(), down * 600 / 800, 1);
    // Result pixels per sheet unit, about 694 / 800 = 0.8675, which carries the sheet's grid
    // positions into the result.
    const double scale = r.image.height() / 800.0;

    for (const auto orientation : {Qt::Vertical, Qt::Horizontal}) {
        SCOPED_TRACE(orientation == Qt::Vertical ? "columns" : "rows");
        const QVector<double> lines = PerspectiveGrid::straightLines(r.image, orientation);
        // Every line of the sheet is straight again: 12 across, 16 down.
        ASSERT_EQ(lines.size(), orientation == Qt::Vertical ? 12 : 16);
        for (int i = 0; i < lines.size(); ++i) {
            // Each line sits half a pitch in from the sheet's edge plus i pitches, measured to the
            // middle of its width; after scaling, half a pixel comes off because the sheet's edge
            // lands at -0.5 in result pixels, as the next test shows for the corners.
            const double expected = (PerspectiveGrid::Pitch / 2 + PerspectiveGrid::Pitch * i +
                                     PerspectiveGrid::LineWidth / 2.0) *
                                        scale -
                                    0.5;
            EXPECT_NEAR(lines[i], expected, 1.5) << "line " << i;
            if (i > 0) {
                EXPECT_NEAR(lines[i] - lines[i - 1], PerspectiveGrid::Pitch * scale, 1.5);
            }
        }
    }
}

TEST(PaperStraightenerTest, PointsFollowThePictureAndBack) {
    const QSize size = PaperStraightener::resultSize(slanted, {600, 800});
    const QTransform t = PaperStraightener::transform(slanted, size);
    // The corners become the corners of the result, pixel middle for pixel middle.
    const QPointF ends[] = {QPointF(-0.5, -0.5), QPointF(size.width() - 0.5, -0.5),
                            QPointF(size.width() - 0.5, size.height() - 0.5),
                            QPointF(-0.5, size.height() - 0.5)};
    // Corner i of the photo must land on corner i of the result's outer pixel edges to within
    // 1e-6, so the four corners pin the mapping exactly and none is swapped.
    for (int i = 0; i < 4; ++i) {
        const QPointF p = PaperStraightener::map(t, slanted[std::size_t(i)]);
        EXPECT_NEAR(p.x(), ends[i].x(), 1e-6);
        EXPECT_NEAR(p.y(), ends[i].y(), 1e-6);
    }
    const QPointF inside(400, 500);
    const QPointF back = PaperStraightener::map(t.inverted(), PaperStraightener::map(t, inside));
    EXPECT_NEAR(back.x(), inside.x(), 1e-6);
    EXPECT_NEAR(back.y(), inside.y(), 1e-6);
}

TEST(PaperStraightenerTest, LyingPaperTakesTheLongerTopOrBottom) {
    const Corners c = {QPointF(10, 10), QPointF(410, 30), QPointF(400, 300), QPointF(20, 280)};
    const QSize size = PaperStraightener::resultSize(c, {297, 210});
    // Lying paper of 297 by 210: the top edge, hypot(400, 20) ≈ 400.5, is longer than the bottom
    // one, hypot(380, 20) ≈ 380.5, so the width is 400 and the height 400.5 × 210 / 297 ≈ 283.
    EXPECT_EQ(size.width(), std::lround(std::hypot(400.0, 20.0)));
    EXPECT_EQ(size.height(), std::lround(std::hypot(400.0, 20.0) * 210 / 297));
}

TEST(PaperStraightenerTest, BadCornersAndProportionsAreRefused) {
    const QImage photo(100, 100, QImage::Format_RGB32);
    // This is 5000 past the longest allowed side, so that square is too large by its side alone;
    // the 15000 square is there for its pixel count instead, 225 million.
    const int big = PictureLimits::MaxSide + 5000;
    struct Case {
        const char* what;
        Corners corners;
        QSizeF proportions;
        const char16_t* says; // a word of the message
    };
    // Corners in a line, a doubled corner and a NaN coordinate all expect the same word; a crossed
    // order and a caved-in corner share another; corners given anticlockwise, with y growing
    // downward, have their own; a zero height in the proportions is refused as well.
    const Case cases[] = {
        {"three in a line",
         {QPointF(0, 0), QPointF(50, 0), QPointF(100, 0), QPointF(0, 80)},
         {210, 297},
         u"一直線"},
        {"two corners on one spot",
         {QPointF(0, 0), QPointF(0, 0), QPointF(90, 90), QPointF(0, 90)},
         {210, 297},
         u"一直線"},
        {"crossed",
         {QPointF(0, 0), QPointF(90, 90), QPointF(90, 0), QPointF(0, 90)},
         {210, 297},
         u"交差"},
        {"caved in",
         {QPointF(0, 0), QPointF(90, 0), QPointF(30, 30), QPointF(0, 90)},
         {210, 297},
         u"交差"},
        {"counter-clockwise",
         {QPointF(0, 0), QPointF(0, 90), QPointF(90, 90), QPointF(90, 0)},
         {210, 297},
         u"反時計回り"},
        {"beyond the picture limits",
         {QPointF(0, 0), QPointF(big, 0), QPointF(big, big), QPointF(0, big)},
         {1, 1},
         u"大きすぎ"},
        {"too many pixels",
         {QPointF(0, 0), QPointF(15000, 0), QPointF(15000, 15000), QPointF(0, 15000)},
         {1, 1},
         u"大きすぎ"},
        {"no height",
         {QPointF(0, 0), QPointF(90, 0), QPointF(90, 90), QPointF(0, 90)},
         {210, 0},
         u"幅と高さ"},
        {"not a number",
         {QPointF(0, 0), QPointF(qQNaN(), 0), QPointF(90, 90), QPointF(0, 90)},
         {210, 297},
         u"一直線"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PaperStraightener::Result r =
            PaperStraightener::straighten(photo, c.corners, c.proportions);
        // A refusal must also carry no image, not just a failed flag.
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.image.isNull());
        EXPECT_TRUE(r.error.contains(QString::fromUtf16(c.says))) << r.error.toStdString();
    }
}

} // namespace
