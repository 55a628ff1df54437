// The files kept as crash cases of the picture harness each end within the reader's deadline
// with the message the user sees, as the harness opens them.
#include "plan/PdfDrawing.h"
#include "plan/PictureReader.h"
#include "support/TestData.h"

#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(CrashCaseReplay, EachEndsInTimeWithItsMessage) {
    const QByteArray seconds = "2";
    const QByteArray old = qgetenv("ZENOV2_DECODE_SECONDS");
    qputenv("ZENOV2_DECODE_SECONDS", seconds);
    static const char* const extensions[] = {"bmp", "ico", "wmf",  "emf", "png", "jpg",
                                             "gif", "tif", "webp", "svg", "pdf"};
    const QString damaged = QStringLiteral("damaged");
    const QString bitmap = QStringLiteral("ビットマップイメージが不正です");
    const QString timedOut = QStringLiteral("timed out");
    struct Case {
        const char* name;
        QString message;
    } cases[] = {
        {"looping-page-tree.bin", timedOut},     {"webp-one-colour-at-limit.bin", damaged},
        {"gif-few-bytes-at-limit.bin", damaged}, {"rle-bitmap-at-limit.bin", bitmap},
        {"gif-short-frame.bin", damaged},        {"jpeg-short-data.bin", damaged},
        {"rle-bitmap-without-data.bin", bitmap},
    };
    for (const Case& c : cases) {
        QFile kept(QStringLiteral(ZENOV2_FUZZ_FOLDER "/PictureReader/crashes/") +
                   QLatin1String(c.name));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << c.name;
        const QByteArray data = kept.readAll();
        ASSERT_FALSE(data.isEmpty()) << c.name;
        const int first = quint8(data.at(0));
        const QString file = TestData::programFolder() + QStringLiteral("input.") +
                             QLatin1String(extensions[first % 11]);
        ASSERT_TRUE(TestData::writeBytes(file, data.mid(1))) << c.name;
        QElapsedTimer timer;
        timer.start();
        const PictureReader::ReadResult read =
            PictureReader::readPicture(file, {first / 11 % 3, 72});
        EXPECT_LT(timer.elapsed(), (seconds.toInt() + 5) * 1000) << c.name;
        const QString expected = c.message == damaged    ? PictureReader::damagedMessage(file)
                                 : c.message == timedOut ? PictureReader::timedOutMessage(file)
                                                         : c.message;
        EXPECT_EQ(read.error, expected) << c.name;
        EXPECT_TRUE(read.damaged) << c.name;
    }
    if (old.isNull())
        qunsetenv("ZENOV2_DECODE_SECONDS");
    else
        qputenv("ZENOV2_DECODE_SECONDS", old);
}

} // namespace

namespace {

// The page drawing kept as a crash case of the drawing harness is refused before the program
// plays it: its path holds an element type no paint engine knows, at which the PDF engine ends
// the program. The helper's own page is taken.
TEST(CrashCaseReplay, ADrawingThatWouldEndTheProgramIsRefused) {
    const auto bytes = [](const char* path) {
        QFile file(QStringLiteral(ZENOV2_FUZZ_FOLDER "/PdfDrawing/") + QLatin1String(path));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
        return file.readAll();
    };
    EXPECT_TRUE(PdfDrawing::unpack(bytes("corpus/small-page.bin")));
    EXPECT_FALSE(PdfDrawing::unpack(bytes("crashes/unknown-path-element.bin")));
}

} // namespace
