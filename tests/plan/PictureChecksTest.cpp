// Files that claim far more than their data holds, or whose data ends early, are refused as
// damaged before a decoder sees them; real pictures, however well they pack, pass.
#include "plan/PictureEnds.h"
#include "plan/PictureReader.h"
#include "support/HostilePictures.h"
#include "support/PictureFixtures.h"
#include "support/TestData.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace HostilePictures;
using namespace PictureFixtures;

namespace {

QString written(const QString& name, const QByteArray& bytes) {
    const QString file = TestData::programFolder() + name;
    EXPECT_TRUE(TestData::writeBytes(file, bytes));
    return file;
}

TEST(PictureChecks, ClaimsBeyondTheDataAndCutShortDataAreDamaged) {
    const QByteArray rows = runLengthRows({300, 200});
    const QString bitmapMessage = QStringLiteral("ビットマップイメージが不正です");
    struct Case {
        const char* name;
        QByteArray bytes;
        bool bitmap;
    } cases[] = {
        {"limit.webp", oneColourWebp({16000, 12500}), false},
        {"limit.gif", tinyGif({20000, 10000}), false},
        {"limit.bmp", runLengthBitmap({20000, 10000}, QByteArray("\0\x01", 2)), true},
        {"short-frame.gif", gifWithShortFrame(), false},
        {"short-data.jpg", jpegWithShortData(), false},
        {"no-data.bmp", runLengthBitmap({300, 200}, {}), true},
        {"half-rows.bmp", runLengthBitmap({300, 200}, rows.left(rows.size() / 2)), true},
        {"cut-in-a-literal.bmp", runLengthBitmap({300, 200}, QByteArray("\0\x08\x01\x02", 4)),
         true},
        {"packed-cut.gif",
         gifPacked({200, 150}).left(gifPacked({200, 150}).size() / 2) + QByteArray("\0;", 2),
         false},
    };
    for (const Case& c : cases) {
        const QString file = written(QString::fromLatin1(c.name), c.bytes);
        const PictureReader::ReadResult read = PictureReader::readPicture(file);
        EXPECT_TRUE(read.damaged) << c.name;
        EXPECT_TRUE(read.image.isNull()) << c.name;
        EXPECT_EQ(read.error, c.bitmap ? bitmapMessage : PictureReader::damagedMessage(file))
            << c.name;
    }
}

TEST(PictureChecks, FilesAtTheLimitAreRefusedByTheirHeadersAlone) {
    EXPECT_LT(oneColourWebp({16000, 12500}).size(), 40);
    EXPECT_EQ(PictureEnds::declaredSize(oneColourWebp({16000, 12500}), "webp"),
              QSize(16000, 12500));
    EXPECT_TRUE(PictureEnds::tooDense(oneColourWebp({16000, 12500}), "webp"));
    EXPECT_LT(tinyGif({20000, 10000}).size(), 40);
    EXPECT_EQ(PictureEnds::declaredSize(tinyGif({20000, 10000}), "gif"), QSize(20000, 10000));
    EXPECT_TRUE(PictureEnds::tooDense(tinyGif({20000, 10000}), "gif"));
    EXPECT_EQ(runLengthBitmap({20000, 10000}, QByteArray("\0\x01", 2)).size(), 1080);
    EXPECT_FALSE(
        PictureReader::bitmapComplete(runLengthBitmap({20000, 10000}, QByteArray("\0\x01", 2))));
    // A picture of a few million pixels decodes quickly: its density is never held against it.
    EXPECT_FALSE(PictureEnds::tooDense(oneColourWebp({2000, 2000}), "webp"));
}

TEST(PictureChecks, RealPicturesOfTheLargeSizesPass) {
    // Pictures that pack as well as real ones can: one colour, and a drawn plan, each as
    // the writers make them.
    const QSize size(2500, 2000);
    QImage white(size, QImage::Format_RGB32);
    white.fill(Qt::white);
    QImage plan = white;
    {
        QPainter painter(&plan);
        painter.setPen(QPen(Qt::black, 3));
        for (int x = 100; x < size.width(); x += 400)
            painter.drawLine(x, 100, x, size.height() - 100);
    }
    struct Case {
        const char* name;
        QByteArray bytes;
        QByteArray format;
    } cases[] = {
        {"white png", encoded(white, "png"), "png"},
        {"white 1-bit png", encoded(white.convertToFormat(QImage::Format_Mono), "png"), "png"},
        {"white jpeg", encoded(white, "jpeg"), "jpeg"},
        {"plan webp", encoded(plan, "webp"), "webp"},
        {"plan lossless webp",
         [&] {
             QByteArray bytes;
             QBuffer buffer(&bytes);
             buffer.open(QIODevice::WriteOnly);
             QImageWriter writer(&buffer, "webp");
             writer.setQuality(100);
             writer.write(plan);
             return bytes;
         }(),
         "webp"},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(c.bytes.isEmpty()) << c.name;
        EXPECT_EQ(PictureEnds::declaredSize(c.bytes, c.format), size) << c.name;
        EXPECT_FALSE(PictureEnds::tooDense(c.bytes, c.format)) << c.name << " " << c.bytes.size();
    }
    // Run-length bitmaps that close every row at once, as some writers leave a blank plan.
    const QByteArray blankRows = QByteArray(2 * 10000, '\0') + QByteArray("\0\x01", 2);
    EXPECT_TRUE(PictureReader::bitmapComplete(runLengthBitmap({20000, 10000}, blankRows)));
}

TEST(PictureChecks, CompletePicturesStillOpen) {
    // A GIF packed with a growing table opens as the reader draws it, and so does a
    // complete run-length bitmap.
    const QImage gifRead =
        PictureReader::readPicture(written("packed.gif", gifPacked({200, 150}))).image;
    ASSERT_EQ(gifRead.size(), QSize(200, 150));
    const QColor colours[] = {Qt::black, Qt::red, Qt::green, Qt::blue};
    for (const QPoint p : {QPoint(0, 0), QPoint(199, 0), QPoint(57, 77), QPoint(199, 149)})
        EXPECT_EQ(gifRead.pixelColor(p), colours[(p.x() * p.x() + 3 * p.y()) / 7 % 4]) << p.x();
    EXPECT_TRUE(PictureEnds::gifFirstFrameComplete(gifPacked({200, 150})));

    const PictureReader::ReadResult bitmap = PictureReader::readPicture(
        written("rows.bmp", runLengthBitmap({300, 200}, runLengthRows({300, 200}))));
    ASSERT_TRUE(bitmap.ok()) << qPrintable(bitmap.error);
    // Rows are stored bottom up.
    EXPECT_EQ(qGray(bitmap.image.pixel(10, 199)), 0);
    EXPECT_EQ(qGray(bitmap.image.pixel(290, 0)), 199);
    // Ended early with the end code: the rest is left blank, which is allowed.
    EXPECT_TRUE(
        PictureReader::bitmapComplete(runLengthBitmap({300, 200}, runLengthRows({300, 10}))));
}

} // namespace
