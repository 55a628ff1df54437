// zenov2-render with a traced floor area: the centre it prints and the failure it reports.
#include "app/RenderCommand.h"
#include "support/ScriptedFeedback.h"
#include "support/TestData.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// With no picture given, a square gives its middle, 200,200, and two points on one row give
// 199,100. A small triangle and a single point fail with the centroid message. Feedback must stay
// empty because the renderer shows no box.
TEST(RenderTrace, PrintsHalvingCentreOrFailsWithoutFile) {
    struct Case {
        const char* trace;
        int exitCode;
        QString output;
    };
    const Case cases[] = {
        {"100,100 300,100 300,300 100,300", RenderCommand::Success, "centre 200,200\n"},
        {"100,100 299,100", RenderCommand::Success, "centre 199,100\n"},
        {"100,100 110,100 110,110", RenderCommand::Failure, QString()},
        {"50,50", RenderCommand::Failure, QString()},
    };
    ScriptedFeedback feedback;
    ASSERT_TRUE(TestData::installShipped(QStringLiteral("Default.sen")));
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace);
        const QString out = dir.filePath(QStringLiteral("out.bmp"));
        // Removing the file from the previous case lets the existence check reflect this case
        // alone.
        QFile::remove(out);
        const auto outcome =
            RenderCommand::run({QStringLiteral("--out"), out, QStringLiteral("--trace"),
                                QString::fromLatin1(c.trace)});
        EXPECT_EQ(outcome.exitCode, c.exitCode) << outcome.message.toStdString();
        EXPECT_EQ(outcome.output, c.output);
        EXPECT_EQ(QFile::exists(out), c.exitCode == RenderCommand::Success);
        if (c.exitCode != RenderCommand::Success) {
            EXPECT_TRUE(
                outcome.message.contains(QStringLiteral("重心を求める領域を指定していません")));
        }
    }
    EXPECT_TRUE(feedback.shown.empty());
}
