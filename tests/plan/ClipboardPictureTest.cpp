// What the clipboard offers, read in the order it offers it.
#include "plan/PictureReader.h"
#include "plan/metafile/MetafilePlayer.h"
#include "support/PictureFixtures.h"

#include <QBuffer>
#include <QImage>
#include <QMimeData>

#include <gtest/gtest.h>

namespace {

using PictureFixtures::encoded;

// Both halves take the same colour, so the fixture gives a picture of one colour, w by h.
QImage solid(int w, int h, QColor color) {
    return PictureFixtures::halves({w, h}, color, color);
}

// Each QMimeData gets its formats in a different order, and pictureFromMime is expected to go
// through them in that order, passing over text and HTML and stopping at the first bitmap or
// metafile.
TEST(ClipboardPicture, FirstBitmapOrMetafileInTheDataOrderWins) {
    const QImage bmp = solid(4, 3, Qt::magenta);
    const QByteArray garbageEmf("junk");

    QMimeData textThenBmp;
    textThenBmp.setText("words");
    textThenBmp.setData("image/bmp", encoded(bmp, "bmp"));
    PictureReader::ReadResult r = PictureReader::pictureFromMime(&textThenBmp);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.image.convertToFormat(QImage::Format_RGB32), bmp);

    // A metafile offered first is played (and its failure reported) before the bitmap.
    QMimeData emfFirst;
    emfFirst.setData("image/x-emf", garbageEmf);
    emfFirst.setData("image/bmp", encoded(bmp, "bmp"));
    r = PictureReader::pictureFromMime(&emfFirst);
    // Whether "junk" plays is up to the player, so the expectation comes from it: if the player
    // reports an error, the failed metafile ends the read and the bitmap behind it is not used.
    EXPECT_EQ(r.image.isNull(), !MetafilePlayer::render(garbageEmf).error.isEmpty());

    QMimeData bmpFirst;
    bmpFirst.setData("image/bmp", encoded(bmp, "bmp"));
    bmpFirst.setData("image/x-emf", garbageEmf);
    r = PictureReader::pictureFromMime(&bmpFirst);
    EXPECT_TRUE(r.ok());

    QMimeData none;
    none.setText("x");
    none.setHtml("<b>x</b>");
    r = PictureReader::pictureFromMime(&none);
    EXPECT_TRUE(r.image.isNull());
    EXPECT_TRUE(r.error.isEmpty());
    EXPECT_TRUE(PictureReader::pictureFromMime(nullptr).image.isNull());
}

} // namespace
