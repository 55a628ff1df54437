// zenov2-render with room marks: one line per mark in the order given, the pins drawn on the
// output, and the marks told even when a bad table text stops the drawing.
#include "cli/RenderCommand.h"
#include "platform/Cp932.h"
#include "render/MarkPins.h"
#include "support/ScriptedFeedback.h"
#include "support/TestData.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Builds a line file: the magic line, the header, then rows 1 to 99, where row r is "r," followed
// by rows[r-1] or by four empty fields. For example {"45,東,,,"} gives "1,45,東,,," and then
// "2,,,,," and so on up to 99.
QString senWith(const QTemporaryDir& dir, const QString& name, const QStringList& rows) {
    // The line file format: its magic line, a header row and 99 comma-terminated rows.
    QStringList lines{QStringLiteral("**********SEN_DAtTA FILE"),
                      QStringLiteral("No,角度,文字１,文字２,色,")};
    for (int r = 1; r <= 99; ++r)
        lines << QStringLiteral("%1,%2").arg(r).arg(r <= rows.size() ? rows[r - 1]
                                                                     : QStringLiteral(",,,,"));
    const QString path = dir.filePath(name);
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += Cp932::encode(line) + "\r\n";
    // A function that returns a value cannot use ASSERT, so a failed write is only recorded here.
    EXPECT_TRUE(TestData::writeBytes(path, bytes));
    return path;
}

TEST(RenderMarks, EachMarkPrintsItsAngleAndSectorInTheOrderGiven) {
    ScriptedFeedback feedback;
    ASSERT_TRUE(TestData::installShipped(QStringLiteral("Default.sen")));
    QTemporaryDir dir;
    // Lines of 45度.sen turned by north 10 less declination 7.0: 340.5, 25.5, 70.5 ...
    const QStringList base = {
        "--out",         dir.filePath("out.png"),
        "--sen",         TestData::shippedFolder() + QStringLiteral("45度.sen"),
        "--area",        "200x200",
        "--center",      "100,100",
        "--north",       "10",
        "--declination", "7.0"};
    // The four marks are given in this order, and the output lines must follow that order.
    const auto outcome = RenderCommand::run(
        base + QStringList{"--mark", "居間@50,100", "--mark", "玄関@100,50", "--mark",
                           "神棚@100,100", "--mark", "子供 部屋@150,150"});
    ASSERT_EQ(outcome.exitCode, RenderCommand::Success) << outcome.message.toStdString();
    // North 10 less declination 7.0 turns the angles by 3°: the mark due west gives 270 - 3 =
    // 267.0, the one due north 360 - 3 = 357.0, and the one to the south-east 135 - 3 = 132.0. A
    // mark on the centre has no angle and prints "-".
    EXPECT_EQ(outcome.output,
              QStringLiteral("centre 100,100\n"
                             "mark 居間 50,100 angle 267.0 sector 西 兌\n"
                             "mark 玄関 100,50 angle 357.0 sector 北 坎\n"
                             "mark 神棚 100,100 angle - sector 中心\n"
                             "mark 子供 部屋 150,150 angle 132.0 sector 東南 巽\n"));
    // The pins are on the picture.
    const QImage image(dir.filePath("out.png"));
    // The pixel Stem rows above the mark's point must be the pin's red.
    EXPECT_EQ(image.pixelColor(QPoint(50, 100 - MarkPins::Stem)), QColor(220, 30, 30));
}

TEST(RenderMarks, EmptyLabelsPrintAsADashAndABadTextAsAQuestionMark) {
    ScriptedFeedback feedback;
    QTemporaryDir dir;
    // The first three rows leave the second label empty and the fourth leaves the first label
    // empty; each empty label prints as "-".
    const QString noLabel2 =
        senWith(dir, "a.sen", {"45,東,,,", "135,南,,,", "225,西,,,", "315,,北,,"});
    // The second row's angle "1x5" is not a number.
    const QString bad = senWith(dir, "b.sen", {"45,東,,,", "1x5,南,,,", "225,西,,,"});
    const struct {
        QString sen;
        int exitCode;
        QString output;
    } cases[] = {
        {noLabel2, RenderCommand::Success,
         "centre 100,100\nmark a 150,100 angle 90.0 sector 東 -\n"
         "mark b 100,40 angle 0.0 sector - 北\n"},
        // Nothing is written, yet every mark is told.
        {bad, RenderCommand::Failure,
         "mark a 150,100 angle 90.0 sector ?\nmark b 100,40 angle 0.0 sector ?\n"},
    };
    for (const auto& c : cases) {
        const QString out = dir.filePath("out.bmp");
        QFile::remove(out);
        // With no north or declination given, a at 150,100 lies due east at 90.0 and b at 100,40
        // due north at 0.0.
        const auto outcome =
            RenderCommand::run({"--out", out, "--sen", c.sen, "--area", "200x200", "--center",
                                "100,100", "--mark", "a@150,100", "--mark", "b@100,40"});
        EXPECT_EQ(outcome.exitCode, c.exitCode) << c.sen.toStdString();
        EXPECT_EQ(outcome.output, c.output) << c.sen.toStdString();
        // The output file exists only when the run succeeded.
        EXPECT_EQ(QFile::exists(out), c.exitCode == RenderCommand::Success);
    }
}

TEST(RenderMarks, AMalformedMarkIsBadUsage) {
    // The cases: no '@', an empty label, one coordinate, a coordinate that is not a number, three
    // coordinates, and a label made of an emoji.
    for (const char* mark : {"玄関", "@1,2", "玄関@1", "玄関@x,2", "玄関@1,2,3", "🏠@1,2"}) {
        RenderCommand::Options options;
        QString error;
        EXPECT_FALSE(RenderCommand::parse(
            {"--out", "o.bmp", "--center", "1,1", "--mark", QString::fromUtf8(mark)}, options,
            &error))
            << mark;
        EXPECT_TRUE(error.contains(QStringLiteral("--mark"))) << mark;
    }
    RenderCommand::Options options;
    // The label ends at the last '@', so "a@b@3,4" keeps "a@b" as its label; a null error pointer
    // is accepted.
    ASSERT_TRUE(RenderCommand::parse(
        {"--out", "o.bmp", "--center", "1,1", "--mark", "a@b@3,4", "--mark", "c@5,6"}, options,
        nullptr));
    EXPECT_EQ(options.marks, MarkList({{"a@b", {3, 4}}, {"c", {5, 6}}}));
}

} // namespace
