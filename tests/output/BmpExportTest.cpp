// The shown picture as a BMP file and on the clipboard, written as every other format is.
#include "output/BmpStream.h"
#include "output/SceneExport.h"
#include "plan/PictureReader.h"
#include "support/TestData.h"

#include <QBuffer>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>

#include <gtest/gtest.h>

namespace {

QImage solid(int w, int h, QColor color) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

QString path(const QString& name) {
    return TestData::programFolder() + name;
}

TEST(BmpExport, SaveAddsBmpOnlyToABareName) {
    struct Case {
        QString typed;
        QString saved;
    } cases[] = {
        {"/tmp/plan", "/tmp/plan.bmp"},
        {"/tmp/plan.", "/tmp/plan.bmp"},
        {"/tmp/plan.BMP", "/tmp/plan.BMP"},
        {"/tmp/plan.png", "/tmp/plan.png"},
        {"/tmp/my.dir/plan", "/tmp/my.dir/plan.bmp"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SceneExport::withBmpExtension(c.typed), c.saved) << c.typed.toStdString();
}

TEST(BmpExport, SavedBmpReadsBackAndReplacesWithoutQuestion) {
    QImage composite = solid(33, 21, Qt::white);
    composite.setPixelColor(5, 6, QColor(1, 2, 3));
    const QString target = path("out.bmp");
    ASSERT_TRUE(TestData::writeBytes(target, QByteArray(5000, 'x')));

    EXPECT_TRUE(SceneExport::writeImage(composite, target, SceneExport::Format::Bmp));
    const PictureReader::ReadResult back = PictureReader::readPicture(target);
    ASSERT_TRUE(back.ok()) << back.error.toStdString();
    EXPECT_EQ(back.image.convertToFormat(QImage::Format_RGB32), composite);
}

// The BMP is streamed row by row: the same file Qt's writer makes for the composite, and the
// picture back from every other pixel format.
TEST(BmpExport, StreamedFileMatchesTheWholeFile) {
    QImage grid(7, 5, QImage::Format_RGB32); // rows of 21 bytes: padded to 24
    for (int y = 0; y < grid.height(); ++y)
        for (int x = 0; x < grid.width(); ++x)
            grid.setPixel(x, y, qRgb(x * 30, y * 50, (x + y) * 10));
    grid.setDotsPerMeterX(3780);
    grid.setDotsPerMeterY(2835);
    QBuffer streamed;
    streamed.open(QIODevice::WriteOnly);
    ASSERT_TRUE(BmpStream::write(grid, &streamed));
    EXPECT_EQ(streamed.data(), TestData::bmpBytes(grid));

    for (QImage::Format format :
         {QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB888,
          QImage::Format_Indexed8, QImage::Format_Mono}) {
        const QImage picture = grid.convertToFormat(format);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(BmpStream::write(picture, &buffer)) << format;
        EXPECT_EQ(QImage::fromData(buffer.data(), "BMP").convertToFormat(QImage::Format_RGB32),
                  picture.convertToFormat(QImage::Format_RGB32))
            << format;
    }
}

// A save killed before its rename left a temporary under the exports' name: the next save
// into the folder removes it.
TEST(BmpExport, SaveSweepsAnEarlierExportsLeftover) {
    const QString leftover = path("old.bmp.zenov2-export-k1Ll3d");
    ASSERT_TRUE(TestData::writeBytes(leftover, QByteArray(5000, 'x')));
    QFile aged(leftover);
    ASSERT_TRUE(aged.open(QIODevice::Append));
    ASSERT_TRUE(aged.setFileTime(QDateTime::currentDateTime().addSecs(-600),
                                 QFileDevice::FileModificationTime));
    aged.close();

    EXPECT_TRUE(
        SceneExport::writeImage(solid(4, 4, Qt::white), path("new.bmp"), SceneExport::Format::Bmp));
    EXPECT_FALSE(QFile::exists(leftover));
    EXPECT_TRUE(QFile::exists(path("new.bmp")));
}

TEST(BmpExport, FailedSaveReportsAndLeavesNoFile) {
    const QImage composite = solid(10, 10, Qt::white);
    const QString inMissingFolder = path("no/such/folder/out.bmp");
    QString error;
    EXPECT_FALSE(
        SceneExport::writeImage(composite, inMissingFolder, SceneExport::Format::Bmp, &error));
    EXPECT_EQ(error, "ファイル " + inMissingFolder + " を作成できません");
    EXPECT_FALSE(QFile::exists(inMissingFolder));

    // A folder in the way: the old entry stays and no temporary file is left beside it.
    ASSERT_TRUE(QDir().mkpath(path("busy.bmp")));
    EXPECT_FALSE(SceneExport::writeImage(composite, path("busy.bmp"), SceneExport::Format::Bmp));
    EXPECT_TRUE(QFileInfo(path("busy.bmp")).isDir());
    const QStringList left = QDir(TestData::programFolder()).entryList(QDir::Files);
    EXPECT_TRUE(left.isEmpty()) << left.join(",").toStdString();
}

TEST(BmpExport, CopyPutsTheCompositeOnTheClipboard) {
    const QImage composite = solid(12, 9, QColor(10, 20, 30));
    SceneExport::copyToClipboard(composite);
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
              composite);
}

} // namespace
