// zenov2-render with work files: composing from one, writing one, and what a bad one or a
// killed save leaves behind.
#include "centroid/OutlineLayer.h"
#include "cli/RenderCommand.h"
#include "support/PictureFixtures.h"
#include "support/ScriptedFeedback.h"
#include "support/TestData.h"
#include "work/WorkModel.h"
#include "workfile/WorkFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <memory>

#include <gtest/gtest.h>

namespace {

// Fixture giving each test a private temporary directory with a plan picture in it, and the
// shipped Default.sen installed before any render.
class RenderWork : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp means the test body never runs, so no render meets a missing
        // install.
        ASSERT_TRUE(TestData::installShipped(QStringLiteral("Default.sen")));
        plan = dir.filePath(QStringLiteral("plan.png"));
        // The plan is a 300 by 200 PNG built by PictureFixtures::halves from two colours; the 128
        // by 85 thumbnail expected below comes from these dimensions.
        ASSERT_TRUE(TestData::writeBytes(
            plan, PictureFixtures::encoded(
                      PictureFixtures::halves(QSize(300, 200), QColor(240, 240, 200), Qt::white),
                      "png")));
    }
    // Builds a path inside the temporary directory, which is removed with the fixture, so tests
    // can reuse names such as out.png.
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    // Records a non-fatal failure carrying the command's message whenever the exit code is not
    // Success, and still returns the outcome; a test that expects failure calls RenderCommand::run
    // directly instead.
    RenderCommand::Outcome run(const QStringList& arguments) {
        const RenderCommand::Outcome outcome = RenderCommand::run(arguments);
        if (outcome.exitCode != RenderCommand::Success)
            ADD_FAILURE() << outcome.message.toStdString();
        return outcome;
    }

    ScriptedFeedback feedback;
    QTemporaryDir dir;
    QString plan;
};

} // namespace

TEST_F(RenderWork, ASavedWorkComposesTheSamePictureAfterThePlanIsGone) {
    // Scene options shared by both cases; they include --whole, and the later render from the work
    // passes --whole again itself.
    const QStringList scene = {"--north",   "-12",     "--declination", "-7.0",      "--compass",
                               "20,20,100", "--whole", "--mark",        "玄関@60,40"};
    struct Case {
        const char* what;
        QStringList centre;
    };
    // One case gives the centre as a clicked point; the other traces four corners and asks for the
    // box centre, so the saved works should differ in outline and centre method.
    const Case cases[] = {
        {"clicked centre", {"--center", "100,80"}},
        {"traced centre", {"--trace", "20,20 250,20 250,150 20,150", "--centre-method", "box"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString direct = path("direct.png");
        const QString work = path("house.zenov2");
        // A single run both renders from the plan and saves the work, which gives the reference
        // picture that the work must reproduce.
        ASSERT_EQ(run(QStringList{"--out", direct, "--picture", plan, "--save-work", work} + scene +
                      c.centre)
                      .exitCode,
                  RenderCommand::Success);
        // The plan's bytes are kept and the file is removed, so the second render can succeed only
        // if the work holds the picture itself; the bytes are written back at the end of the loop
        // for the next case.
        const QByteArray planBytes = TestData::readBytes(plan);
        ASSERT_TRUE(QFile::remove(plan));

        const QString again = path("again.png");
        // Only --out, --work and --whole are given, so every scene setting has to come from the
        // work file.
        const auto outcome = run({"--out", again, "--work", work, "--whole"});
        ASSERT_EQ(outcome.exitCode, RenderCommand::Success) << outcome.message.toStdString();
        EXPECT_EQ(QImage(again), QImage(direct));

        WorkModel read;
        ASSERT_EQ(WorkFile::open(read, work), QString());
        // A clicked centre leaves the outline empty and the method Median; a trace keeps its
        // outline and the requested Box method.
        EXPECT_EQ(read.outline().isEmpty(), c.centre.first() == "--center");
        EXPECT_EQ(read.centreMethod(),
                  c.centre.first() == "--center" ? CentreMethod::Median : CentreMethod::Box);
        ASSERT_TRUE(TestData::writeBytes(plan, planBytes));
    }
}

TEST_F(RenderWork, OptionsBesideTheWorkOverrideIt) {
    const QString work = path("house.zenov2");
    // Saved without --out, which the usage rules allow once --save-work is given; centre 10,10 and
    // north 5 are the values the later options must replace.
    ASSERT_EQ(
        run({"--save-work", work, "--picture", plan, "--center", "10,10", "--north", "5"}).exitCode,
        RenderCommand::Success);
    const QString fromWork = path("from-work.png");
    const QString direct = path("direct.png");
    // A render from the work with a new centre, north and declination must equal a render straight
    // from the plan with the same options, so none of the saved values leaks through.
    ASSERT_EQ(run({"--out", fromWork, "--work", work, "--center", "150,90", "--north", "30",
                   "--declination", "3.5"})
                  .exitCode,
              RenderCommand::Success);
    ASSERT_EQ(run({"--out", direct, "--picture", plan, "--center", "150,90", "--north", "30",
                   "--declination", "3.5"})
                  .exitCode,
              RenderCommand::Success);
    EXPECT_EQ(QImage(fromWork), QImage(direct));
}

TEST_F(RenderWork, UsageRulesOfTheWorkOptions) {
    const QString work = path("house.zenov2");
    const QString out = path("out.png");
    struct Case {
        QStringList arguments;
        QString error;
    };
    // Each argument list must fail in parse alone, and only the start of the error text is fixed.
    // The work path is never written in this test, so every expected error is about the arguments;
    // the last case shows that --size is refused with a .pdf output.
    const Case cases[] = {
        {{"--save-work", work, "--center", "1,1"}, "--save-work needs --picture or --work"},
        {{"--center", "1,1"}, "--out or --save-work is required"},
        {{"--out", out}, "give one of --center and --trace, or --work"},
        {{"--out", out, "--work", work, "--size", "0"}, "--size must be"},
        {{"--out", path("x.pdf"), "--work", work, "--size", "64"}, "--size goes with"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        RenderCommand::Options options;
        QString error;
        EXPECT_FALSE(RenderCommand::parse(c.arguments, options, &error));
        EXPECT_TRUE(error.startsWith(c.error)) << error.toStdString();
    }
}

TEST_F(RenderWork, SizeScalesTheThumbnailDown) {
    const QString work = path("house.zenov2");
    ASSERT_EQ(run({"--save-work", work, "--picture", plan, "--center", "10,10"}).exitCode,
              RenderCommand::Success);
    const QString thumb = path("thumb.png");
    ASSERT_EQ(run({"--out", thumb, "--work", work, "--whole", "--size", "128"}).exitCode,
              RenderCommand::Success);
    // The longer side is scaled to 128, so 300 by 200 scales by 128/300, and 200 × 128 / 300 =
    // 85.3 is kept as 85.
    EXPECT_EQ(QImage(thumb).size(), QSize(128, 85));
}

// The outline a work keeps, with its three centres, is part of every picture made from the work,
// the file manager's thumbnail too, as it is of the window's; hidden, it is in none.
TEST_F(RenderWork, TheKeptOutlineShowsInEveryPictureOfTheWork) {
    const QString work = path("house.zenov2");
    // An L shape of six corners; the three markers are checked pixel by pixel below, which needs
    // the three centres to lie apart.
    ASSERT_EQ(run({"--save-work", work, "--picture", plan, "--trace",
                   "20,20 250,20 250,150 120,150 120,100 20,100"})
                  .exitCode,
              RenderCommand::Success);
    WorkModel kept;
    ASSERT_EQ(WorkFile::open(kept, work), QString());
    const CentrePoints points = kept.centrePoints();
    // All three centres must exist before their markers are looked for.
    ASSERT_TRUE(points.median && points.mass && points.box);
    // A copy of the same work with the outline hidden, saved to a second file, gives the picture
    // without the outline.
    kept.setOutlineShown(false);
    const QString hidden = path("hidden.zenov2");
    ASSERT_EQ(WorkFile::save(kept, hidden), QString());

    // Every render writes the same out.png, so the image is read and converted before the next
    // render overwrites it; RGB32 makes each pixel comparable with the opaque rgb() of the layer
    // colours.
    const auto render = [&](const QString& from, const QStringList& more) {
        const QString out = path("out.png");
        EXPECT_EQ(run(QStringList{"--out", out, "--work", from, "--whole"} + more).exitCode,
                  RenderCommand::Success);
        return QImage(out).convertToFormat(QImage::Format_RGB32);
    };
    const QImage whole = render(work, {});
    const QRgb line = OutlineLayer::outlineColour.rgb();
    // (180,20) lies on the top edge from 20,20 to 250,20, and (250,80) on the right edge from
    // 250,20 to 250,150, so both must carry the line colour.
    EXPECT_EQ(whole.pixel(180, 20), line);
    EXPECT_EQ(whole.pixel(250, 80), line);
    // Each centre's own pixel shows the marker colour of its method.
    for (CentreMethod m : {CentreMethod::Median, CentreMethod::Mass, CentreMethod::Box})
        EXPECT_EQ(whole.pixel(points.point(m)->toPoint()), OutlineLayer::markerColour(m).rgb())
            << int(m);
    const QImage without = render(hidden, {});
    EXPECT_NE(without.pixel(180, 20), line);
    // At --size 96 the two works still give different pictures, so the outline reaches scaled
    // output as well.
    EXPECT_NE(render(work, {"--size", "96"}), render(hidden, {"--size", "96"}));
}

TEST_F(RenderWork, ABadWorkFileFailsAndWritesNothing) {
    const QString bad = path("bad.zenov2");
    // The content is text that is not a readable work.
    ASSERT_TRUE(TestData::writeBytes(bad, "SQLite format 3 but not really"));
    const QString out = path("out.png");
    const QString saved = path("saved.zenov2");
    // Both a picture and a new work are asked for, so the test sees that neither is written when
    // the work can't be opened.
    const auto outcome = RenderCommand::run({"--out", out, "--work", bad, "--save-work", saved});
    EXPECT_EQ(outcome.exitCode, RenderCommand::Failure);
    EXPECT_EQ(outcome.message, WorkFile::damagedMessage(bad));
    EXPECT_FALSE(QFile::exists(out));
    EXPECT_FALSE(QFile::exists(saved));
}

// A save killed at any moment leaves the old work file or the new one, never a torn one.
TEST_F(RenderWork, ASaveKilledAtAnyMomentLeavesAWholeFile) {
    // A plan of some megabytes, so that a save takes long enough to be cut.
    QImage noise(1000, 700, QImage::Format_RGB32);
    // A fixed seed gives the same noise on every run, and ORing in 0xFF000000 makes every pixel
    // opaque; random pixels keep the PNG large.
    QRandomGenerator random(26);
    for (int y = 0; y < noise.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(noise.scanLine(y));
        for (int x = 0; x < noise.width(); ++x)
            line[x] = random.generate() | 0xFF000000u;
    }
    const QString big = path("big.png");
    ASSERT_TRUE(TestData::writeBytes(big, PictureFixtures::encoded(noise, "png")));
    const QString target = path("target.zenov2");
    ASSERT_EQ(
        run({"--save-work", target, "--picture", big, "--center", "1,1", "--north", "0"}).exitCode,
        RenderCommand::Success);

    // The built zenov2-render executable, expected one directory above the test binary's own
    // directory.
    const QString program = QCoreApplication::applicationDirPath() + "/../zenov2-render";
    // Each save reads the target as its work and writes back over it with a new north, so a torn
    // write would damage the only copy; the caller owns the returned process.
    const auto save = [&](int north) {
        auto* process = new QProcess;
        process->start(
            program, {"--save-work", target, "--work", target, "--north", QString::number(north)});
        return process;
    };
    // How long a whole save takes, to spread the kills over it.
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<QProcess> whole(save(1));
    ASSERT_TRUE(whole->waitForFinished(60000));
    ASSERT_EQ(whole->exitCode(), 0);
    // The measured time, at least 20 ms, sets how far apart the kills land.
    const qint64 span = qMax<qint64>(timer.elapsed(), 20);

    // last is the north the file held after the previous step; the timing save left 1.
    int last = 1;
    for (int attempt = 0; attempt < 10; ++attempt) {
        // Norths 2 to 11, one for each attempt, so the value read back tells which save landed.
        const int north = attempt + 2;
        std::unique_ptr<QProcess> process(save(north));
        ASSERT_TRUE(process->waitForStarted());
        // The waits go in ninths of the span, from 0 at attempt 0 to the whole span at attempt 9,
        // which spreads the kills over a save.
        QThread::msleep(quint64(span * attempt / 9));
        process->kill();
        process->waitForFinished();
        WorkModel read;
        // After every kill the file must open without error and hold either the previous north or
        // the new one, with the full 1000 by 700 plan.
        ASSERT_EQ(WorkFile::open(read, target), QString()) << "attempt " << attempt;
        EXPECT_TRUE(read.northOffset() == last || read.northOffset() == north)
            << read.northOffset();
        last = read.northOffset();
        EXPECT_EQ(read.plan().size(), QSize(1000, 700));
    }
}
