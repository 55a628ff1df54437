/*
 * Checks how MetafilePlayer::render plays Windows metafiles. For a placeable file, the image size
 * comes from the bounding box at 96 dpi; for a plain file, from the window extent. The tests also
 * cover flipped windows, reuse of object slots, two stretched-bitmap records, and CP932 text. Each
 * test builds its file with WmfBuilder, plays it through play, and compares chosen pixels against
 * colours worked out from the window mapping.
 */
#include "MetafileFixtures.h"

#include "plan/metafile/MetafilePlayer.h"
#include "platform/Cp932.h"

#include <gtest/gtest.h>

using namespace MetafileFixtures;

namespace {

const QColor White(Qt::white);

} // namespace

TEST(WmfPlayer, PlaceableFileIsItsBoundingBoxAt96Dpi) {
    // 2 x 1.5 inches in twips; the window covers the same box
    WmfBuilder wmf(2, 1.5, 1440);
    wmf.add(U_WMRSETWINDOWORG_set(point16_set(0, 0)));
    wmf.add(U_WMRSETWINDOWEXT_set(point16_set(2880, 2160)));
    // At 1440 twips per inch and 96 pixels per inch, 15 twips make one pixel, so 45 is 3 pixels.
    // Likewise 150 maps to 10, 1500 to 100 and 1200 to 80. That puts (50, 10) on the top segment
    // and (100, 50) on the right one.
    wmf.pen(rgb(255, 0, 0), 45); // three pixels
    const U_POINT16 pts[] = {{150, 150}, {1500, 150}, {1500, 1200}};
    wmf.add(U_WMRPOLYLINE_set(3, pts));
    const QImage img = play(wmf.finish());
    ASSERT_EQ(img.size(), QSize(192, 144));
    EXPECT_EQ(pixel(img, 50, 10), QColor(Qt::red));
    EXPECT_EQ(pixel(img, 100, 50), QColor(Qt::red));
    EXPECT_EQ(pixel(img, 50, 50), White);
}

TEST(WmfPlayer, PlainFileIsItsWindowExtent) {
    WmfBuilder wmf;
    wmf.add(U_WMRSETMAPMODE_set(U_MM_ANISOTROPIC));
    wmf.add(U_WMRSETWINDOWORG_set(point16_set(100, 100)));
    wmf.add(U_WMRSETWINDOWEXT_set(point16_set(200, 100)));
    wmf.brush(rgb(0, 0, 255));
    wmf.add(U_WMRRECTANGLE_set(U_RECT16_set(point16_set(150, 120), point16_set(250, 180))));
    const QImage img = play(wmf.finish());
    // The window origin (100, 100) shifts the rectangle to x 50 to 150 and y 20 to 80. The white
    // probes at x 45, x 155 and y 15 fall just outside it.
    ASSERT_EQ(img.size(), QSize(200, 100));
    EXPECT_EQ(pixel(img, 100, 50), QColor(Qt::blue));
    EXPECT_EQ(pixel(img, 45, 50), White);
    EXPECT_EQ(pixel(img, 155, 50), White);
    EXPECT_EQ(pixel(img, 100, 15), White);
}

TEST(WmfPlayer, FlippedWindowTurnsThePictureUpsideDown) {
    // One inch at 100 units per inch gives 96 x 96 pixels. The window is 100 units wide, so each
    // unit is 0.96 pixels.
    WmfBuilder wmf(1, 1, 100); // 96 x 96 pixels
    wmf.add(U_WMRSETWINDOWORG_set(point16_set(0, 100)));
    wmf.add(U_WMRSETWINDOWEXT_set(point16_set(100, -100)));
    wmf.brush(rgb(255, 0, 0));
    // low y is the bottom of the picture in this window
    wmf.add(U_WMRRECTANGLE_set(U_RECT16_set(point16_set(10, 0), point16_set(90, 30))));
    const QImage img = play(wmf.finish());
    EXPECT_EQ(pixel(img, 48, 85), QColor(Qt::red));
    EXPECT_EQ(pixel(img, 48, 10), White);
}

TEST(WmfPlayer, ObjectsTakeTheLowestFreeSlot) {
    WmfBuilder wmf;
    wmf.add(U_WMRSETWINDOWEXT_set(point16_set(100, 100)));
    uint32_t pen = 0, red = 0, green = 0;
    // The null pen takes slot 0 and the red brush slot 1. Deleting the pen then frees slot 0.
    wmf.add(wcreatepenindirect_set(&pen, wmf.handles(), U_PEN_set(U_PS_NULL, 0, rgb(0, 0, 0))));
    wmf.add(wcreatebrushindirect_set(&red, wmf.handles(),
                                     U_WLOGBRUSH_set(U_BS_SOLID, rgb(255, 0, 0), 0)));
    wmf.add(wselectobject_set(pen, wmf.handles()));
    wmf.add(wdeleteobject_set(&pen, wmf.handles()));
    // the green brush reuses the pen's slot
    wmf.add(wcreatebrushindirect_set(&green, wmf.handles(),
                                     U_WLOGBRUSH_set(U_BS_SOLID, rgb(0, 255, 0), 0)));
    wmf.add(wselectobject_set(green, wmf.handles()));
    wmf.add(U_WMRRECTANGLE_set(U_RECT16_set(point16_set(10, 10), point16_set(50, 50))));
    wmf.add(wselectobject_set(red, wmf.handles()));
    wmf.add(U_WMRRECTANGLE_set(U_RECT16_set(point16_set(60, 60), point16_set(90, 90))));
    const QImage img = play(wmf.finish());
    // Green only shows if the player resolved the green brush's index to the freed slot 0, not to
    // a new slot 2.
    EXPECT_EQ(pixel(img, 30, 30), QColor(Qt::green));
    EXPECT_EQ(pixel(img, 75, 75), QColor(Qt::red));
}

TEST(WmfPlayer, StretchDibKeepsTheQuadrants) {
    QuadrantDib dib;
    WmfBuilder wmf;
    wmf.add(U_WMRSETWINDOWEXT_set(point16_set(120, 120)));
    // The plain file's window makes a 120 x 120 image. The 64-pixel destination at (20, 30) splits
    // into 32-pixel quadrants, with centres near x 36 and 68 and y 46 and 78.
    wmf.add(U_WMRSTRETCHDIB_set(point16_set(20, 30), point16_set(64, 64), point16_set(0, 0),
                                point16_set(8, 8), U_DIB_RGB_COLORS, U_SRCCOPY, dib.info().get(),
                                uint32_t(dib.bits.size()), dib.bits.data()));
    const QImage img = play(wmf.finish());
    EXPECT_EQ(pixel(img, 36, 46), QColor(Qt::red));
    EXPECT_EQ(pixel(img, 68, 46), QColor(Qt::green));
    EXPECT_EQ(pixel(img, 36, 78), QColor(Qt::blue));
    EXPECT_EQ(pixel(img, 68, 78), QColor(Qt::yellow));
    EXPECT_EQ(pixel(img, 90, 46), White);
}

TEST(WmfPlayer, DibStretchBltKeepsTheQuadrants) {
    QuadrantDib dib;
    WmfBuilder wmf;
    wmf.add(U_WMRSETWINDOWEXT_set(point16_set(120, 120)));
    // A 32-pixel destination gives 16-pixel quadrants from (20, 30), so the probes sit at x 28 and
    // 44 and y 38 and 54.
    wmf.add(U_WMRDIBSTRETCHBLT_set(point16_set(20, 30), point16_set(32, 32), point16_set(0, 0),
                                   point16_set(8, 8), U_SRCCOPY, dib.info().get(),
                                   uint32_t(dib.bits.size()), dib.bits.data()));
    const QImage img = play(wmf.finish());
    EXPECT_EQ(pixel(img, 28, 38), QColor(Qt::red));
    EXPECT_EQ(pixel(img, 44, 38), QColor(Qt::green));
    EXPECT_EQ(pixel(img, 28, 54), QColor(Qt::blue));
    EXPECT_EQ(pixel(img, 44, 54), QColor(Qt::yellow));
}

// Japanese text in a WMF is code page 932 with one advance per byte; it must come out
// exactly as the same text given in UTF-16 to an enhanced metafile.
TEST(WmfPlayer, Cp932TextMatchesTheSameTextFromAnEnhancedMetafile) {
    const QString japanese = QStringLiteral("日本");
    WmfBuilder wmf;
    wmf.add(U_WMRSETWINDOWEXT_set(point16_set(192, 144)));
    // Height -40 matches EmfBuilder::font(40), which also passes the negated height, so both files
    // ask for the same font.
    U_FONT* font = U_FONT_set(-40, 0, 0, 0, U_FW_BOLD, 0, 0, 0, U_SHIFTJIS_CHARSET, 0, 0, 0, 0,
                              const_cast<char*>(""));
    uint32_t ih = 0;
    wmf.add(wcreatefontindirect_set(&ih, wmf.handles(), font));
    std::free(font);
    wmf.add(wselectobject_set(ih, wmf.handles()));
    wmf.add(U_WMRSETBKMODE_set(U_TRANSPARENT));
    QByteArray bytes = Cp932::encode(japanese);
    ASSERT_EQ(bytes.size(), 4);
    // Each character is two CP932 bytes, and 21 + 21 matches the EMF run's advance of 42 per
    // character.
    int16_t dx[] = {21, 21, 21, 21};
    wmf.add(U_WMREXTTEXTOUT_set(point16_set(30, 40), int16_t(bytes.size()), 0, bytes.data(), dx,
                                U_RECT16{0, 0, 0, 0}));
    const QImage fromWmf = play(wmf.finish());

    EmfBuilder emf;
    emf.font(40);
    emf.add(U_EMRSETBKMODE_set(U_TRANSPARENT));
    emf.text(30, 40, japanese, 42);
    const QImage fromEmf = play(emf.finish());

    ASSERT_EQ(fromWmf.size(), fromEmf.size());
    EXPECT_TRUE(anyInk(fromWmf, 30, 40, 120, 85));
    // The WMF window 192 x 144 equals the EMF builder's default size, so the two images can be
    // compared pixel for pixel.
    EXPECT_EQ(fromWmf, fromEmf);
}
