// zenov2-render turning the plan: --rotate, north from the plan's arrow (--north-from), and
// the points given in pixels of the plan as its file gives it, carried through the turn.
#include "cli/RenderCommand.h"
#include "support/PictureFixtures.h"
#include "support/ScriptedFeedback.h"
#include "support/TestData.h"
#include "work/PlanTurn.h"
#include "work/WorkModel.h"
#include "workfile/WorkFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A 300 x 200 plan, its left half white and its right half grey, written as PNG.
struct TurnFixture {
    QTemporaryDir dir;
    QImage picture = PictureFixtures::halves(QSize(300, 200), Qt::white, Qt::lightGray);
    QString plan = dir.filePath(QStringLiteral("plan.png"));

    TurnFixture() {
        EXPECT_TRUE(TestData::installShipped(QStringLiteral("Default.sen")));
        EXPECT_TRUE(TestData::writeBytes(plan, PictureFixtures::encoded(picture, "png")));
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

TEST(RenderTurn, RotateTurnsThePlanAndCarriesThePointsGiven) {
    ScriptedFeedback feedback;
    TurnFixture f;
    // A mark straight above the centre on the file's picture reads north until the plan turns.
    const struct {
        const char* rotate;
        int turns;
        const char* angle;
    } cases[] = {{nullptr, 0, "0.0"}, {"90", 1, "90.0"}, {"180", 2, "180.0"}, {"270", 3, "270.0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.turns);
        QStringList args = {"--picture", f.plan,          "--save-work", f.path("w.zenov2"),
                            "--out",     f.path("o.png"), "--center",    "40,150",
                            "--mark",    "玄関@40,20"};
        if (c.rotate)
            args << "--rotate" << c.rotate;
        const auto outcome = RenderCommand::run(args);
        ASSERT_EQ(outcome.exitCode, RenderCommand::Success) << outcome.message.toStdString();
        // Printed in the file's pixels, as given.
        const QStringList lines = outcome.output.split(u'\n');
        ASSERT_EQ(lines.size(), 3);
        EXPECT_EQ(lines[0], QStringLiteral("centre 40,150"));
        EXPECT_TRUE(lines[1].startsWith(
            QStringLiteral("mark 玄関 40,20 angle %1 sector ").arg(QLatin1String(c.angle))))
            << lines[1].toStdString();
        WorkModel work;
        ASSERT_EQ(WorkFile::open(work, f.path("w.zenov2")), QString());
        EXPECT_EQ(work.planTurn(), c.turns);
        EXPECT_EQ(work.plan(),
                  PlanTurn::image(f.picture.convertToFormat(work.plan().format()), c.turns));
        EXPECT_EQ(work.centre(), PlanTurn::point({40, 150}, f.picture.size(), c.turns));
        ASSERT_EQ(work.marks().size(), 1);
        EXPECT_EQ(work.marks()[0].point, PlanTurn::point({40, 20}, f.picture.size(), c.turns));
        // The written picture is the turned plan.
        EXPECT_EQ(QImage(f.path("o.png")).size(), PlanTurn::size(f.picture.size(), c.turns));
    }
}

TEST(RenderTurn, ATracedAreaMeasuresTheSameWhateverTheTurn) {
    ScriptedFeedback feedback;
    TurnFixture f;
    // An L: its centres are told in the file's pixels at every turn.
    const QString l = QStringLiteral("20,20 220,20 220,80 120,80 120,180 20,180");
    QString unturned;
    for (const char* rotate : {"0", "90", "180", "270"}) {
        SCOPED_TRACE(rotate);
        QStringList args = {"--picture", f.plan, "--out", f.path("o.bmp"), "--trace", l};
        if (QByteArray(rotate) != "0")
            args << "--rotate" << rotate;
        const auto outcome = RenderCommand::run(args);
        ASSERT_EQ(outcome.exitCode, RenderCommand::Success) << outcome.message.toStdString();
        if (unturned.isEmpty())
            unturned = outcome.output;
        EXPECT_EQ(outcome.output, unturned);
    }
}

TEST(RenderTurn, NorthFromTheArrowSetsTheOffsetAndTurnsWhenItMust) {
    ScriptedFeedback feedback;
    TurnFixture f;
    // Arrows from the tail 150,100 in the file's pixels. A mark at the head, seen from a
    // centre on the tail, then reads north.
    const struct {
        QStringList extra;
        const char* head;
        const char* printed;
    } cases[] = {
        {{}, "150,60", "north 0.0 rotate 0"},
        {{}, "190,60", "north 45.0 rotate 0"},
        {{}, "110,60", "north -45.0 rotate 0"},
        {{}, "190,100", "north 0.0 rotate 270"},
        {{}, "190,140", "north 45.0 rotate 270"},
        {{}, "150,140", "north 0.0 rotate 180"},
        {{}, "110,140", "north -45.0 rotate 90"},
        {{}, "110,100", "north 0.0 rotate 90"},
        // Already turned: the arrow still lies in the file's pixels, the turn is the total.
        {{"--rotate", "90"}, "150,60", "north 0.0 rotate 0"},
        // Turned half round, the arrow lies at -135 degrees, where the single turn wins.
        {{"--rotate", "180"}, "190,60", "north -45.0 rotate 270"},
        {{"--rotate", "90"}, "190,100", "north 0.0 rotate 270"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.head << " " << c.extra.join(u' ').toStdString());
        const QString head = QString::fromLatin1(c.head);
        const auto outcome = RenderCommand::run(
            QStringList{"--picture", f.plan, "--out", f.path("o.bmp"), "--center", "150,100",
                        "--mark", "北@" + head, "--north-from", "150,100," + head} +
            c.extra);
        ASSERT_EQ(outcome.exitCode, RenderCommand::Success) << outcome.message.toStdString();
        const QStringList lines = outcome.output.split(u'\n');
        ASSERT_EQ(lines.size(), 4);
        EXPECT_EQ(lines[0], QStringLiteral("centre 150,100"));
        EXPECT_EQ(lines[1], QLatin1String(c.printed));
        EXPECT_TRUE(lines[2].startsWith(QStringLiteral("mark 北 %1 angle 0.0 sector ").arg(head)))
            << lines[2].toStdString();
    }
}

TEST(RenderTurn, AWorkKeepsItsTurnAndTakesFilePixelsBesideIt) {
    ScriptedFeedback feedback;
    TurnFixture f;
    const QString workFile = f.path("turned.zenov2");
    ASSERT_EQ(RenderCommand::run({"--picture", f.plan, "--save-work", workFile, "--center", "10,20",
                                  "--rotate", "90"})
                  .exitCode,
              RenderCommand::Success);
    // North straight up the file's picture: the work's turn is taken back.
    const auto outcome =
        RenderCommand::run({"--work", workFile, "--out", f.path("o.bmp"), "--north-from",
                            "150,100,150,60", "--save-work", workFile});
    ASSERT_EQ(outcome.exitCode, RenderCommand::Success) << outcome.message.toStdString();
    EXPECT_EQ(outcome.output, QStringLiteral("centre 10,20\nnorth 0.0 rotate 0\n"));
    WorkModel work;
    ASSERT_EQ(WorkFile::open(work, workFile), QString());
    EXPECT_EQ(work.planTurn(), 0);
    EXPECT_EQ(work.centre(), QPointF(10, 20));
}

TEST(RenderTurn, BadValuesAreRefusedAndNothingIsWritten) {
    ScriptedFeedback feedback;
    TurnFixture f;
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{"--rotate", "45"}, "--rotate must be 90, 180 or 270, not 45"},
        {{"--rotate", "-90"}, "--rotate must be 90, 180 or 270, not -90"},
        {{"--rotate", "ninety"}, "--rotate must be 90, 180 or 270, not ninety"},
        {{"--north-from", "1,2,3"}, "--north-from must be X1,Y1,X2,Y2, not 1,2,3"},
        {{"--north-from", "1,2,3,x"}, "--north-from must be X1,Y1,X2,Y2, not 1,2,3,x"},
        {{"--north-from", "5,5,5,5"}, "two different points"},
        {{"--north-from", "5,5,5,1", "--north", "3"}, "give only one of --north and --north-from"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const QString out = f.path("bad.bmp");
        const auto outcome = RenderCommand::run(
            QStringList{"--picture", f.plan, "--out", out, "--center", "1,1"} + c.args);
        EXPECT_EQ(outcome.exitCode, RenderCommand::BadUsage);
        EXPECT_TRUE(outcome.message.contains(QString::fromUtf8(c.message)))
            << outcome.message.toStdString();
        EXPECT_FALSE(QFile::exists(out));
    }
    // Nothing to turn.
    const auto outcome =
        RenderCommand::run({"--out", f.path("bad.bmp"), "--center", "1,1", "--rotate", "90"});
    EXPECT_EQ(outcome.exitCode, RenderCommand::BadUsage);
    EXPECT_TRUE(outcome.message.contains(QStringLiteral("need --picture or --work")));
}

} // namespace
