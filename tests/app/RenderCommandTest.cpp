// zenov2-render: its usage rules, its failures, and a render that must equal the window's
// own export for the same inputs.
#include "cli/RenderCommand.h"
#include "app/CompassBox.h"
#include "app/ExportCommands.h"
#include "app/MainWindow.h"
#include "app/PlanCommands.h"
#include "centroid/OutlineLayer.h"
#include "plan/PictureReader.h"
#include "platform/ColorRef.h"
#include "platform/SettingsStore.h"
#include "settings/CompassDialog.h"
#include "settings/DeclinationDialog.h"
#include "support/HostilePictures.h"
#include "support/PictureFixtures.h"
#include "support/ScriptedFeedback.h"
#include "support/TestData.h"
#include "support/WindowParts.h"
#include "view/PictureArea.h"
#include "work/WorkModel.h"
#include "workfile/WorkDocument.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The program is looked for in the folder above the test executable's folder.
QString renderProgram() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../zenov2-render");
}

// An exitCode of -1 means the run did not finish in time; -2 means it did not end normally.
struct ProgramRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Waits up to 60 seconds. On timeout the process is killed and the default run is returned with
// exit code -1 and empty texts. Output is read as UTF-8 because the program's messages are
// Japanese.
ProgramRun runProgram(const QStringList& args) {
    QProcess process;
    process.start(renderProgram(), args);
    ProgramRun run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// A white page with grey vertical lines every 37 pixels, kept 60 pixels in from the sides and 40
// from the top and bottom. For 420x300 the lines sit at x = 60, 97, … 356 and run from y = 40 to
// 259.
QImage floorPlan(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 40; y < size.height() - 40; ++y)
        for (int x = 60; x < size.width() - 60; x += 37)
            image.setPixelColor(x, y, QColor(90, 90, 90));
    return image;
}

class RenderCommandTest : public testing::Test {
protected:
    // Before each test the shipped direction-line and declination files are put in the program
    // folder, and a 420x300 plan.bmp is written beside them.
    void SetUp() override {
        TestData::installShipped(QStringLiteral("Default.sen"));
        TestData::installShipped(QStringLiteral("Henkaku.dat"));
        ASSERT_TRUE(
            TestData::writeBytes(path("plan.bmp"), TestData::bmpBytes(floorPlan({420, 300}))));
    }
    QString path(const QString& name) const { return TestData::programFolder() + name; }

    // Catches any box the code under test would show, so a test can check that rendering shows
    // none.
    ScriptedFeedback feedback;
};

TEST(RenderCommandUsage, BadUsageIsRefused) {
    // On its own this set parses, as the similar parse at 464 shows, so each case built on it
    // fails only for what it adds.
    const QStringList center = {"--out", "x.bmp", "--center", "1,2"};
    // Refused cases include a missing --out, a missing centre or trace, both --center and --trace,
    // an unknown option, a stray word and a repeated option. North is refused when it has no
    // value, is 90 or -90, or is not whole (-89 is accepted at 471). Also refused: malformed or
    // zero areas, width 100000, a compass sized 70 or without a size, a second --whole, PDF page
    // 0, dpi 9 or 2401, a page for a PNG, and --dpi without a picture.
    const QList<QStringList> cases = {
        {},
        {"--out", "x.bmp"},
        {"--center", "1,2"},
        center + QStringList{"--trace", "1,2 3,4 5,6"},
        center + QStringList{"--bogus", "1"},
        center + QStringList{"stray"},
        center + QStringList{"--north"},
        center + QStringList{"--north", "90"},
        center + QStringList{"--north", "-90"},
        center + QStringList{"--north", "4.5"},
        center + QStringList{"--area", "0x10"},
        center + QStringList{"--area", "640"},
        center + QStringList{"--area", "10x10x1"},
        center + QStringList{"--area", "100000x10"},
        center + QStringList{"--compass", "1,2,70"},
        center + QStringList{"--compass", "1,2"},
        center + QStringList{"--center", "3,4"},
        {"--out", "x.bmp", "--center", "1;2"},
        {"--out", "x.bmp", "--center", "1,2,3"},
        {"--out", "x.bmp", "--trace", "1,2 x,4"},
        {"--out", "x.bmp", "--trace", "  "},
        {"--out", "", "--center", "1,2"},
        center + QStringList{"--whole"},
        center + QStringList{"--picture", "p.bmp", "--whole", "--whole"},
        center + QStringList{"--picture", "a.pdf", "--page", "0"},
        center + QStringList{"--picture", "a.pdf", "--dpi", "9"},
        center + QStringList{"--picture", "a.pdf", "--dpi", "2401"},
        center + QStringList{"--picture", "a.png", "--page", "2"},
        center + QStringList{"--dpi", "100"},
    };
    // Each case must fail twice: in parse with a non-empty error, and in run with the BadUsage
    // exit code.
    for (const QStringList& args : cases) {
        RenderCommand::Options options;
        QString error;
        EXPECT_FALSE(RenderCommand::parse(args, options, &error)) << args.join(' ').toStdString();
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(RenderCommand::run(args).exitCode, RenderCommand::BadUsage);
    }
}

// An area that is not valid is left to be filled in later from the picture or the layout.
TEST(RenderCommandUsage, ValuesAndDefaults) {
    RenderCommand::Options o;
    QString error;
    ASSERT_TRUE(RenderCommand::parse({"--out", "a.bmp", "--center", "-5,7"}, o, &error));
    EXPECT_EQ(o.center, QPoint(-5, 7));
    EXPECT_EQ(o.north, 0);
    EXPECT_EQ(o.declination, "0.0");
    EXPECT_FALSE(o.area.isValid());
    EXPECT_FALSE(o.hasCompass);

    // The options come in a different order, with --out last. The trace points are separated by
    // two spaces and by a tab, and both still split into three points.
    ASSERT_TRUE(
        RenderCommand::parse({"--trace", "1,2  30,4\t5,60", "--north", "-89", "--area", "1920x1080",
                              "--compass", "10,-3,200", "--declination", "-7.5", "--out", "b.bmp"},
                             o, &error))
        << error.toStdString();
    EXPECT_EQ(o.trace, (QVector<QPoint>{{1, 2}, {30, 4}, {5, 60}}));
    EXPECT_EQ(o.north, -89);
    EXPECT_EQ(o.area, QSize(1920, 1080));
    EXPECT_EQ(o.compassTopLeft, QPoint(10, -3));
    EXPECT_EQ(o.compassSize, 200);
    EXPECT_EQ(o.declination, "-7.5");
}

// Each of these inputs parses but fails when run. The message matches the window's own text,
// nothing is printed and no file is written. "7,5" is refused as a declination only here, not at
// parse.
TEST_F(RenderCommandTest, FailuresPrintTheWindowsMessageAndWriteNothing) {
    ASSERT_TRUE(TestData::writeBytes(path("notsen.sen"), "hello\r\n"));
    ASSERT_TRUE(TestData::writeBytes(
        path("two.pdf"),
        PictureFixtures::pdf({{QSizeF(72, 36), Qt::blue}, {QSizeF(72, 36), Qt::red}})));
    const QString out = path("out.bmp");
    struct Case {
        QStringList extra;
        QString message;
    } cases[] = {
        {{"--picture", path("none.bmp")}, "ファイル " + path("none.bmp") + " は開けません"},
        {{"--picture", path("plan.psd")}, "拡張子 .psd の画像形式は処理できません"},
        {{"--picture", path("two.pdf"), "--page", "3"},
         "ファイル " + path("two.pdf") + " にはページ 3 がありません"},
        {{"--sen", path("none.sen")}, path("none.sen") + " が見つかりません。"},
        {{"--sen", path("notsen.sen")},
         "ファイル " + path("notsen.sen") + " は方位線のファイルではありません"},
        {{"--declination", "7,5"}, "'7,5' は浮動小数点数値ではありません"},
    };
    for (const Case& c : cases) {
        const RenderCommand::Outcome r =
            RenderCommand::run(QStringList{"--out", out, "--center", "100,100"} + c.extra);
        EXPECT_EQ(r.exitCode, RenderCommand::Failure) << c.extra.join(' ').toStdString();
        EXPECT_EQ(r.message, c.message);
        EXPECT_TRUE(r.output.isEmpty());
        EXPECT_FALSE(QFile::exists(out));
    }

    // The folder named in the output path does not exist, so writing the result fails with the
    // create message.
    const QString unwritable = path("no/such/dir/out.bmp");
    const RenderCommand::Outcome r =
        RenderCommand::run({"--out", unwritable, "--center", "1,1", "--picture", path("plan.bmp")});
    EXPECT_EQ(r.exitCode, RenderCommand::Failure);
    EXPECT_EQ(r.message, "ファイル " + unwritable + " を作成できません");

    // A traced area too small to measure is the window's centroid message.
    const RenderCommand::Outcome tiny =
        RenderCommand::run({"--out", out, "--trace", "10,10 12,10", "--picture", path("plan.bmp")});
    // Two trace points 2 pixels apart give the window's message that no centroid area was given,
    // and write no file.
    EXPECT_EQ(tiny.exitCode, RenderCommand::Failure);
    EXPECT_EQ(tiny.message, "重心を求める領域を指定していません");
    EXPECT_FALSE(QFile::exists(out));
    EXPECT_TRUE(feedback.shown.empty()) << "the renderer never shows a box";
}

// Without --area, the size is the picture's (420x300) when a picture is given and 640x388 when
// none is; an explicit --area wins over both. The given centre is printed back as "centre 30,20".
TEST_F(RenderCommandTest, AreaDefaultsToThePictureOrTheLayoutArea) {
    const QString out = path("out.bmp");
    struct Case {
        QStringList extra;
        QSize size;
    } cases[] = {
        {{"--picture", path("plan.bmp")}, {420, 300}},
        {{}, {640, 388}},
        {{"--picture", path("plan.bmp"), "--area", "100x50"}, {100, 50}},
    };
    for (const Case& c : cases) {
        const RenderCommand::Outcome r =
            RenderCommand::run(QStringList{"--out", out, "--center", "30,20"} + c.extra);
        ASSERT_EQ(r.exitCode, RenderCommand::Success) << r.message.toStdString();
        EXPECT_EQ(r.output, "centre 30,20\n");
        EXPECT_EQ(PictureReader::readPicture(out).image.size(), c.size);
    }
}

// The program itself reads a PDF plan: the chosen page at the chosen resolution.
TEST_F(RenderCommandTest, ProgramReadsAPdfPage) {
    // Page 1 is 144x72 points and blue; page 2 is 288x144 points and green.
    ASSERT_TRUE(TestData::writeBytes(
        path("plan.pdf"), PictureFixtures::pdf({{QSizeF(144, 72), Qt::blue},
                                                {QSizeF(288, 144), QColor(0, 160, 0)}})));
    // With no options, page 1 comes out at 300x150, which is 2 by 1 inches at 150 dpi. Page 2 at
    // 72 dpi gives 288x144. The colour at (3,3) shows which page was read.
    struct Case {
        QStringList extra;
        QSize size;
        QColor corner;
    } cases[] = {
        {{}, {300, 150}, Qt::blue},
        {{"--page", "2", "--dpi", "72"}, {288, 144}, QColor(0, 160, 0)},
    };
    for (const Case& c : cases) {
        const QString out = path("pdf.bmp");
        const ProgramRun run = runProgram(
            QStringList{"--out", out, "--center", "400,400", "--picture", path("plan.pdf")} +
            c.extra);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QImage image = PictureReader::readPicture(out).image;
        EXPECT_EQ(image.size(), c.size);
        EXPECT_EQ(image.pixelColor(3, 3), c.corner) << image.pixelColor(3, 3).name().toStdString();
    }
}

// A PDF made to hang its reader ends the program with a message at the reader's deadline.
TEST_F(RenderCommandTest, ProgramEndsOnAPdfThatHangsItsReader) {
    // The decode deadline is set to 2 seconds through the environment, which the child process
    // inherits. The run must end well under 15 seconds with a non-zero exit, the timeout message
    // and no output file.
    ASSERT_TRUE(TestData::writeBytes(path("looping.pdf"), HostilePictures::loopingPdf()));
    const QByteArray old = qgetenv("ZENOV2_DECODE_SECONDS");
    qputenv("ZENOV2_DECODE_SECONDS", "2");
    QElapsedTimer timer;
    timer.start();
    const ProgramRun run =
        runProgram({"--out", path("out.bmp"), "--center", "1,1", "--picture", path("looping.pdf")});
    const qint64 took = timer.elapsed();
    qputenv("ZENOV2_DECODE_SECONDS", old);
    EXPECT_LT(took, 15000);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(
        run.err.contains("ファイル " + path("looping.pdf") + " を読み取れませんでした（時間切れ）"))
        << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("out.bmp")));
}

// The traced triangle is (100,100), (300,100), (100,300). The first output line "centre x,y" is
// split after its prefix, and each coordinate must be within 2 of 159.
TEST_F(RenderCommandTest, TraceCentreHalvesTheArea) {
    const RenderCommand::Outcome r =
        RenderCommand::run({"--out", path("t.bmp"), "--picture", path("plan.bmp"), "--trace",
                            "100,100 300,100 100,300", "--area", "420x400"});
    ASSERT_EQ(r.exitCode, RenderCommand::Success) << r.message.toStdString();
    const QString first = r.output.section(u'\n', 0, 0);
    const QStringList xy = first.mid(QStringLiteral("centre ").size()).split(',');
    ASSERT_EQ(xy.size(), 2) << r.output.toStdString();
    EXPECT_NEAR(xy[0].toInt(), 159, 2);
    EXPECT_NEAR(xy[1].toInt(), 159, 2);
}

// The user's own settings (line colour, label font and label-2 colour), a plan, a centre,
// north offset, declination and the rose: the program's file equals the window's export.
TEST_F(RenderCommandTest, ProgramRenderEqualsTheWindowsExport) {
    // These settings are written before the window is built. Both the window and the program then
    // draw with the same line colour, label-2 colour and label font.
    const QString sen = SettingsStore::sectionKey("SenF");
    const QString font = SettingsStore::sectionKey("FntL");
    SettingsStore::writeInteger(sen, "ClrPnl", ColorRef::fuchsia);
    SettingsStore::writeInteger(sen, "Fnt2Btn", 0x00008000);
    SettingsStore::writeInteger(font, "Size", 12);
    SettingsStore::writeInteger(font, "Style", 1);
    SettingsStore::writeString(font, "Name", "ＭＳ ゴシック");
    SettingsStore::writeInteger(font, "Color", ColorRef::red);

    // The window's centre is placed through the view at point 170,130, and the program is given
    // 170,130 as --center. The north offset of -12 and declination of -6.6 are mirrored by --north
    // and --declination.
    auto win = std::make_unique<MainWindow>();
    win->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(win.get()));
    ASSERT_TRUE(win->plans()->loadPicture(path("plan.bmp")));
    win->toolContext().moveCentre(win->planView().planPointAt({170, 130}));
    part<QScrollBar>(win->dialogs()->compassDialog(), "northOffsetBar")->setValue(-12);
    win->dialogs()->declinationDialog()->setDeclinationText("-6.6");
    // The rose's place and size and the picture area's size are read from the window, so the
    // program renders the same area with the same compass.
    const QPoint rose = win->compassBox()->pos();
    const int roseSize = win->compassBox()->boxSize();
    const QSize area = win->pictureArea()->size();
    feedback.fileAnswers.push_back(path("window.bmp"));
    // saveShown takes its file name from the queued answer and writes window.bmp; no error may
    // have been reported.
    win->exports()->saveShown();
    ASSERT_EQ(feedback.count("error"), 0) << feedback.messages().join(' ').toStdString();
    // The window is closed and destroyed before the program runs.
    win->close();
    win.reset();

    const ProgramRun run = runProgram(
        {"--out", path("program.bmp"), "--picture", path("plan.bmp"), "--sen", path("Default.sen"),
         "--area", QString("%1x%2").arg(area.width()).arg(area.height()), "--center", "170,130",
         "--north", "-12", "--declination", "-6.6", "--compass",
         QString("%1,%2,%3").arg(rose.x()).arg(rose.y()).arg(roseSize)});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "centre 170,130\n");
    const QImage fromWindow = PictureReader::readPicture(path("window.bmp")).image;
    const QImage fromProgram = PictureReader::readPicture(path("program.bmp")).image;
    ASSERT_FALSE(fromWindow.isNull());
    EXPECT_EQ(fromProgram.size(), area);
    // The two images must match pixel for pixel.
    EXPECT_TRUE(fromProgram == fromWindow) << "the program's render differs from the window";
    // The user's default line colour is there, so the settings were read, not defaulted.
    bool fuchsia = false;
    // Masking with 0xFFFFFF drops the alpha byte, so only the red, green and blue values are
    // compared with fuchsia.
    for (int y = 0; y < fromProgram.height() && !fuchsia; ++y)
        for (int x = 0; x < fromProgram.width() && !fuchsia; ++x)
            fuchsia = (fromProgram.pixel(x, y) & 0xFFFFFF) == 0xFF00FF;
    EXPECT_TRUE(fuchsia);
}

// A traced outline kept in the work: the thumbnailer's path draws the same whole picture as
// the window's export, the outline and its centre markers with it.
TEST_F(RenderCommandTest, WorkRenderShowsTheKeptOutlineAsTheWindowDoes) {
    auto win = std::make_unique<MainWindow>();
    win->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(win.get()));
    ASSERT_TRUE(win->plans()->loadPicture(path("plan.bmp")));
    // The centroid tool traces a rectangle with four left clicks at its corners; the right click
    // ends the trace, leaving four outline points.
    QTest::mouseClick(part<QToolButton>(win.get(), "centroidButton"), Qt::LeftButton);
    for (QPoint p : {QPoint(60, 60), QPoint(260, 60), QPoint(260, 200), QPoint(60, 200)})
        QTest::mouseClick(win->pictureArea(), Qt::LeftButton, Qt::NoModifier, p);
    QTest::mouseClick(win->pictureArea(), Qt::RightButton, Qt::NoModifier, {5, 5});
    ASSERT_EQ(win->work().outline().size(), 4);
    const QString work = path("house.zenov2");
    feedback.fileAnswers.push_back(work);
    // The work is saved under the queued name, and the window's whole-picture PNG is written next
    // to it for comparison.
    ASSERT_TRUE(win->workDocument().saveAs());
    ASSERT_TRUE(win->exports()->writeWhole(path("window.png"), SceneExport::Format::Png));
    win->close();
    win.reset();

    // The program gets only the saved work and --whole, so the picture and outline come from the
    // work file.
    const ProgramRun run = runProgram({"--out", path("program.png"), "--work", work, "--whole"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QImage fromWindow = PictureReader::readPicture(path("window.png")).image;
    const QImage fromProgram = PictureReader::readPicture(path("program.png")).image;
    ASSERT_FALSE(fromWindow.isNull());
    EXPECT_TRUE(fromProgram == fromWindow) << "the program's render differs from the window";
    // Point (160,60) lies midway between the first two clicks, so it must carry the outline
    // colour.
    EXPECT_EQ(fromProgram.pixel(160, 60) & 0xFFFFFF, OutlineLayer::outlineColour.rgb() & 0xFFFFFF);
}

// Run as a separate program, bad usage exits with 2 and prints usage text naming the bad option. A
// missing direction-line file exits with 1 and ends with its message. Neither writes the output
// file.
TEST(RenderProgram, ExitCodesAndNoPartialFile) {
    const QString out = TestData::programFolder() + "p.bmp";
    const ProgramRun bad = runProgram({"--out", out, "--center", "1,2", "--north", "100"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_TRUE(bad.err.contains("--north")) << bad.err.toStdString();
    EXPECT_TRUE(bad.err.contains("usage:"));

    const ProgramRun missing =
        runProgram({"--out", out, "--center", "1,2", "--sen", "/nonexistent/x.sen"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.trimmed().endsWith("/nonexistent/x.sen が見つかりません。"))
        << missing.err.toStdString();
    EXPECT_FALSE(QFile::exists(out));
}

} // namespace
