// Pictures are decoded by a helper process: one that hangs, crashes or says nothing costs
// the helper, never the program, and is told in a message naming the file; the picture shown
// before stays.
#include "plan/DecoderProcess.h"
#include "plan/PdfReaderLibrary.h"
#include "plan/PictureLoader.h"
#include "plan/PictureReader.h"
#include "plan/RasterDecoder.h"
#include "support/HostilePictures.h"
#include "support/PictureFixtures.h"
#include "support/ScriptedFeedback.h"
#include "support/TestData.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageWriter>
#include <QTest>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <thread>

namespace {

// The environment variable set for one test, and put back after.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        qputenv(name, value);
    }
    ~ScopedEnvironment() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

// A plan as a window holds it: a read that fails is said once and keeps the picture before it.
struct ShownPlan {
    bool loadPicture(const QString& file) {
        const PictureReader::ReadResult read = PictureLoader::load(file);
        if (!read.ok()) {
            Feedback::instance().error(nullptr, read.error);
            return false;
        }
        shown = read.image;
        return true;
    }
    const QImage& picture() const { return shown; }
    void setPicture(const QImage& picture) { shown = picture; }
    QImage shown;
};

class DecoderProcessTest : public testing::Test {
protected:
    void SetUp() override {
        original = PictureFixtures::halves({7, 5}, Qt::green, Qt::green);
        document.setPicture(original);
        plan = write("plan.png", PictureFixtures::encoded(
                                     PictureFixtures::halves({40, 30}, Qt::red, Qt::blue), "png"));
    }
    void TearDown() override {
        DecoderProcess::endSpare();
        PdfReaderLibrary::setModuleFolder(QStringLiteral(ZENOV2_MODULE_FOLDER));
    }
    QString write(const QString& name, const QByteArray& bytes) {
        const QString file = TestData::programFolder() + name;
        EXPECT_TRUE(TestData::writeBytes(file, bytes));
        return file;
    }
    // A helper of the test's own in a folder of its own, found before the real one.
    void useHelper(const QByteArray& script, const QString& name = QStringLiteral("helper")) {
        const QString folder = TestData::programFolder() + name;
        QDir().mkpath(folder);
        QFile helper(folder + QStringLiteral("/zenov2-decode"));
        ASSERT_TRUE(helper.open(QIODevice::WriteOnly));
        helper.write("#!/bin/sh\n" + script + "\n");
        helper.close();
        helper.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        PdfReaderLibrary::setModuleFolder(folder);
    }

    // The processes this one has started and not yet reaped, of every thread.
    static QStringList children() {
        QStringList found;
        for (const QString& task :
             QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile list(QStringLiteral("/proc/self/task/%1/children").arg(task));
            if (list.open(QIODevice::ReadOnly))
                found += QString::fromLatin1(list.readAll()).split(u' ', Qt::SkipEmptyParts);
        }
        return found;
    }

    ScriptedFeedback feedback;
    ShownPlan document;
    QImage original;
    QString plan;
};

TEST_F(DecoderProcessTest, PicturesComeBackWhole) {
    // Shared memory carries the pixels, and the colour table of an indexed picture.
    const PictureReader::ReadResult png = PictureReader::readPicture(plan);
    ASSERT_TRUE(png.ok()) << qPrintable(png.error);
    EXPECT_EQ(png.image.convertToFormat(QImage::Format_RGB32),
              PictureFixtures::halves({40, 30}, Qt::red, Qt::blue));
    const QImage gif =
        PictureReader::readPicture(write("two.gif", PictureFixtures::gif({6, 4}, {Qt::blue})))
            .image;
    ASSERT_EQ(gif.size(), QSize(6, 4));
    EXPECT_EQ(gif.pixelColor(5, 3), QColor(Qt::blue));
    // The image outlives the helper and may be changed like any other.
    QImage copy = png.image;
    copy.setPixelColor(0, 0, Qt::white);
    EXPECT_EQ(png.image.pixelColor(0, 0), QColor(Qt::red));
}

TEST_F(DecoderProcessTest, PixelsDecodedInTheReplyKeepTheirRowsAndColours) {
    // The helper decodes into the shared memory with rows laid out as the image would lay
    // them out itself; odd widths and narrow pixels show any slip of a row or a lost palette.
    QImage drawn = PictureFixtures::halves({37, 11}, Qt::red, Qt::blue);
    drawn.setPixelColor(36, 10, Qt::green);
    QImage mono = drawn.convertToFormat(QImage::Format_Mono);
    mono.setColorTable({qRgb(200, 10, 10), qRgb(10, 10, 200)});
    const struct {
        const char* name;
        QImage image;
    } cases[] = {
        {"colour", drawn},
        {"alpha", drawn.convertToFormat(QImage::Format_ARGB32)},
        {"palette", drawn.convertToFormat(QImage::Format_Indexed8)},
        {"grey", drawn.convertToFormat(QImage::Format_Grayscale8)},
        {"one bit", mono},
    };
    for (const auto& c : cases) {
        const QByteArray bytes = PictureFixtures::encoded(c.image, "png");
        const QImage inProcess = RasterDecoder::decode(bytes, "png");
        const PictureReader::ReadResult read =
            PictureReader::readPicture(write(QStringLiteral("kind.png"), bytes));
        ASSERT_TRUE(read.ok()) << c.name << ' ' << qPrintable(read.error);
        EXPECT_EQ(read.image, inProcess) << c.name;
        EXPECT_EQ(read.image.convertToFormat(QImage::Format_RGB32),
                  c.image.convertToFormat(QImage::Format_RGB32))
            << c.name;
    }
}

TEST_F(DecoderProcessTest, TheResolutionAFileStatesComesBackWithItsPixels) {
    // Printing at the plan's own size reads it: PNG pHYs, JPEG JFIF, TIFF and BMP headers.
    QImage drawn = PictureFixtures::halves({24, 16}, Qt::red, Qt::blue);
    drawn.setDotsPerMeterX(11811); // 300 dpi
    drawn.setDotsPerMeterY(7874);  // 200 dpi
    for (const char* format : {"png", "jpg", "tif", "bmp"}) {
        if (!QImageWriter::supportedImageFormats().contains(format))
            continue;
        const QString name = QStringLiteral("stated.") + QLatin1String(format);
        const PictureReader::ReadResult read =
            PictureReader::readPicture(write(name, PictureFixtures::encoded(drawn, format)));
        ASSERT_TRUE(read.ok()) << format << ' ' << qPrintable(read.error);
        // JFIF keeps whole dots per inch.
        EXPECT_NEAR(read.image.dotsPerMeterX(), 11811, 20) << format;
        EXPECT_NEAR(read.image.dotsPerMeterY(), 7874, 20) << format;
    }
}

TEST_F(DecoderProcessTest, HelperThatFailsIsToldAndTheOldPictureStays) {
    struct Case {
        const char* name;
        QByteArray script;
        bool timedOut;
    } cases[] = {
        {"crash", "kill -SEGV $$", false}, {"hang", "exec sleep 60", true},
        {"silent", "exit 0", false},       {"nonsense reply", "head -c 70000 /dev/zero >&3", false},
        {"aborts", "exit 134", false},
    };
    const ScopedEnvironment deadline("ZENOV2_DECODE_SECONDS", "1");
    for (const Case& c : cases) {
        useHelper(c.script);
        feedback.clear();
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(document.loadPicture(plan)) << c.name;
        EXPECT_LT(timer.elapsed(), 10000) << c.name;
        const QString message =
            c.timedOut
                ? "ファイル " + plan + " を読み取れませんでした（時間切れ）"
                : "ファイル " + plan + " を読み取れませんでした（読み取りが異常終了しました）";
        EXPECT_EQ(feedback.messages(), QStringList{message}) << c.name;
        EXPECT_EQ(document.picture(), original) << c.name;
        EXPECT_TRUE(PictureReader::readPicture(plan).damaged) << c.name;
    }
}

// A helper whose reply is complete and true, but which leaves a process behind holding the
// reply: it can neither shrink the reply under the program's pixels nor change them.
TEST_F(DecoderProcessTest, ProcessLeftBehindByTheHelperCannotTouchThePixels) {
    DecoderChild::Header header;
    header.width = header.imageWidth = 2;
    header.height = header.imageHeight = 2;
    header.imageFormat = int(QImage::Format_RGB32);
    header.bytesPerLine = 8;
    QByteArray reply(DecoderChild::HeaderBytes, '\0');
    std::memcpy(reply.data(), &header, sizeof header);
    for (int i = 0; i < 4; ++i) {
        const QRgb red = qRgb(255, 0, 0);
        reply.append(reinterpret_cast<const char*>(&red), sizeof red);
    }
    const QString replyFile = write("reply.bin", reply);
    const struct {
        const char* name;
        QByteArray after;
    } cases[] = {
        {"shrink", "truncate -s 0 /proc/self/fd/3 2>/dev/null"},
        {"overwrite",
         "printf 'zzzzzzzz' | dd of=/proc/self/fd/3 bs=1 seek=65536 conv=notrunc 2>/dev/null"},
    };
    for (const auto& c : cases) {
        useHelper("cat '" + QFile::encodeName(replyFile) + "' >&3\n(sleep 0.3; " + c.after +
                  ") &\nexit 0");
        const PictureReader::ReadResult read = PictureReader::readPicture(plan);
        ASSERT_TRUE(read.ok()) << c.name << ' ' << qPrintable(read.error);
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        // A shrunk reply would end the program here with a bus error.
        EXPECT_EQ(read.image.pixel(1, 1), qRgb(255, 0, 0)) << c.name;
        EXPECT_EQ(read.image.pixel(0, 0), qRgb(255, 0, 0)) << c.name;
    }
}

// The spare helper waits with its libraries loaded; it takes one job and is replaced.
TEST_F(DecoderProcessTest, SpareHelperTakesOneJobAndIsReplaced) {
    const QByteArray realHelper = QFile::encodeName(DecoderProcess::programPath());
    const QString started = TestData::programFolder() + QStringLiteral("started.txt");
    // The real helper, under a script that notes each start.
    useHelper("echo $$ >> '" + QFile::encodeName(started) + "'\nexec '" + realHelper + "'");
    const auto starts = [&started] {
        return QString::fromLatin1(TestData::readBytes(started)).split(u'\n', Qt::SkipEmptyParts);
    };
    DecoderProcess::startSpare();
    const qint64 spare = DecoderProcess::spareProcess();
    ASSERT_NE(spare, 0);
    QTRY_COMPARE(starts(), QStringList{QString::number(spare)});

    // The deadline counts from the job: a spare that waited longer than it still decodes.
    {
        const ScopedEnvironment deadline("ZENOV2_DECODE_SECONDS", "1");
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        ASSERT_TRUE(document.loadPicture(plan));
    }
    EXPECT_EQ(document.picture().convertToFormat(QImage::Format_RGB32),
              PictureFixtures::halves({40, 30}, Qt::red, Qt::blue));
    EXPECT_EQ(kill(pid_t(spare), 0), -1) << "the spare took no second job and was reaped";
    EXPECT_EQ(errno, ESRCH);
    // Its replacement was started while it worked; no helper was started for the job.
    QTRY_VERIFY(DecoderProcess::spareProcess() != 0);
    // The new spare notes its start once its script runs.
    QTRY_COMPARE(starts().size(), 2);
    EXPECT_EQ(starts(), (QStringList{QString::number(spare),
                                     QString::number(DecoderProcess::spareProcess())}));

    // One that died meanwhile is replaced without a word.
    const pid_t died = pid_t(DecoderProcess::spareProcess());
    kill(died, SIGKILL);
    QTRY_VERIFY(TestData::readBytes(QStringLiteral("/proc/%1/stat").arg(died)).contains(") Z "));
    EXPECT_TRUE(document.loadPicture(plan));
    EXPECT_TRUE(feedback.messages().isEmpty()) << qPrintable(feedback.messages().join(u'\n'));
    EXPECT_EQ(kill(died, 0), -1) << "reaped";
    QTRY_VERIFY(DecoderProcess::spareProcess() != 0);

    // One killed after it was taken but before it read the job: the job goes to a new one.
    const QByteArray once = QFile::encodeName(TestData::programFolder() + QStringLiteral("once"));
    useHelper("if [ -e '" + once + "' ]; then exec '" + realHelper + "'; fi\ntouch '" + once +
                  "'\nsleep 1\nexit 1",
              QStringLiteral("dying"));
    DecoderProcess::startSpare();
    QTRY_VERIFY(QFile::exists(QFile::decodeName(once)));
    EXPECT_TRUE(document.loadPicture(plan));
    EXPECT_TRUE(feedback.messages().isEmpty()) << qPrintable(feedback.messages().join(u'\n'));

    // A spare of another program than the one now named is not used.
    useHelper("exit 3", QStringLiteral("other"));
    EXPECT_TRUE(PictureReader::readPicture(plan).damaged);
    DecoderProcess::endSpare();
    QCoreApplication::processEvents();
    EXPECT_EQ(DecoderProcess::spareProcess(), 0);
    EXPECT_TRUE(children().isEmpty()) << children().join(u' ').toStdString();
}

TEST_F(DecoderProcessTest, MissingHelperIsAnInstallationFault) {
    PdfReaderLibrary::setModuleFolder(TestData::programFolder());
    const PictureReader::ReadResult read = PictureReader::readPicture(plan);
    EXPECT_EQ(read.error, "画像を読む部品 (zenov2-decode) が見つからないため、ファイル " + plan +
                              " を開けません");
    EXPECT_FALSE(read.damaged) << "the file stays in the recent list";
}

TEST_F(DecoderProcessTest, PdfWhosePageTreeHoldsItselfEndsAtTheDeadline) {
    const ScopedEnvironment deadline("ZENOV2_DECODE_SECONDS", "2");
    const QString looping = write("looping.pdf", HostilePictures::loopingPdf());
    QElapsedTimer timer;
    timer.start();
    int count = -1;
    const PictureReader::ReadResult counted = PictureReader::readPdfPageCount(looping, count);
    const PictureReader::ReadResult read = PictureReader::readPicture(looping);
    EXPECT_LT(timer.elapsed(), 15000);
    const QString message = "ファイル " + looping + " を読み取れませんでした（時間切れ）";
    EXPECT_EQ(counted.error, message);
    EXPECT_EQ(read.error, message);
    EXPECT_TRUE(read.damaged);
}

TEST_F(DecoderProcessTest, StoppedSwitchStartsNoHelperAndKillsTheRunningOne) {
    useHelper("exec sleep 60");
    auto stopSwitch = std::make_shared<DecoderProcess::StopSwitch>();
    QElapsedTimer timer;
    timer.start();
    std::thread stopper([stopSwitch] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        stopSwitch->stop();
    });
    const DecoderProcess::StopScope scope(stopSwitch);
    DecoderProcess::Request request;
    request.bytes = "x";
    request.format = "png";
    EXPECT_EQ(DecoderProcess::run(request).outcome, DecoderProcess::Outcome::Cancelled);
    stopper.join();
    EXPECT_LT(timer.elapsed(), 5000);
    // Once stopped, nothing more starts.
    EXPECT_EQ(DecoderProcess::run(request).outcome, DecoderProcess::Outcome::Cancelled);
    EXPECT_TRUE(PictureReader::readPicture(plan).cancelled);
}

} // namespace
