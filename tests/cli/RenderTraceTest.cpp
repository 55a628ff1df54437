// zenov2-render with a traced floor area: the centre it prints and the failure it reports.
#include "cli/RenderCommand.h"

#include "centroid/OutlineLayer.h"
#include "plan/PictureReader.h"
#include "support/ScriptedFeedback.h"
#include "support/TestData.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// In the square, every centre is at 200,200. The line from 100,100 to 299,100 covers 200 pixels:
// its median pixel is 199,100, its box centre is 199.5, and with no area it has no mass centre.
// The two failing traces must report the same message and write no file.
TEST(RenderTrace, PrintsHalvingCentreOrFailsWithoutFile) {
    struct Case {
        const char* trace;
        int exitCode;
        QString output;
    };
    const Case cases[] = {
        {"100,100 300,100 300,300 100,300", RenderCommand::Success,
         "centre 200,200\nmedian 200,200\nmass 200.00,200.00\nbox 200.00,200.00\n"},
        // A line has pixels to halve but no area to balance.
        {"100,100 299,100", RenderCommand::Success,
         "centre 199,100\nmedian 199,100\nmass none\nbox 199.50,100.00\n"},
        {"100,100 110,100 110,110", RenderCommand::Failure, QString()},
        {"50,50", RenderCommand::Failure, QString()},
    };
    ScriptedFeedback feedback;
    ASSERT_TRUE(TestData::installShipped(QStringLiteral("Default.sen")));
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace);
        const QString out = dir.filePath(QStringLiteral("out.bmp"));
        // The old output file is removed first, so the existence check afterwards reflects only
        // this case.
        QFile::remove(out);
        const auto outcome =
            RenderCommand::run({QStringLiteral("--out"), out, QStringLiteral("--trace"),
                                QString::fromLatin1(c.trace)});
        EXPECT_EQ(outcome.exitCode, c.exitCode) << outcome.message.toStdString();
        EXPECT_EQ(outcome.output, c.output);
        // The file exists exactly when the run succeeds.
        EXPECT_EQ(QFile::exists(out), c.exitCode == RenderCommand::Success);
        if (c.exitCode != RenderCommand::Success) {
            EXPECT_TRUE(
                outcome.message.contains(QStringLiteral("重心を求める領域を指定していません")));
        }
    }
    // Every outcome, including the failures, is reported in the returned result, and nothing is
    // recorded as shown through the feedback.
    EXPECT_TRUE(feedback.shown.empty());
}

// The L is two 200 × 100 rectangles with centres (200, 150) and (150, 300). Their equal areas
// average to a mass centre of (175, 225). The bounding box runs from 100,100 to 300,400, so its
// centre is (200, 250).
TEST(RenderTrace, CentreMethodChoosesTheDrawnCentre) {
    // An L: centre of mass (175, 225), box centre (200, 250); the median is a pixel of its own.
    const QString l = QStringLiteral("100,100 300,100 300,200 200,200 200,400 100,400");
    struct Case {
        QStringList method;
        int exitCode;
        QString centre;
    };
    const Case cases[] = {
        {{}, RenderCommand::Success, "centre 167,200"},
        {{"--centre-method", "median"}, RenderCommand::Success, "centre 167,200"},
        {{"--centre-method", "mass"}, RenderCommand::Success, "centre 175,225"},
        {{"--centre-method", "box"}, RenderCommand::Success, "centre 200,250"},
        {{"--centre-method", "Mass"}, RenderCommand::BadUsage, QString()},
        {{"--centre-method"}, RenderCommand::BadUsage, QString()},
    };
    ScriptedFeedback feedback;
    ASSERT_TRUE(TestData::installShipped(QStringLiteral("Default.sen")));
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.bmp"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method.join(' ').toStdString());
        const auto outcome = RenderCommand::run(
            QStringList{"--out", out, "--area", "420x460", "--trace", l} + c.method);
        ASSERT_EQ(outcome.exitCode, c.exitCode) << outcome.message.toStdString();
        if (c.exitCode != RenderCommand::Success)
            continue;
        const QStringList lines = outcome.output.split(u'\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 4);
        EXPECT_EQ(lines[0], c.centre);
        EXPECT_EQ(lines[1], "median 167,200");
        EXPECT_EQ(lines[2], "mass 175.00,225.00");
        EXPECT_EQ(lines[3], "box 200.00,250.00");
    }

    // The picture is drawn from the chosen centre: the same as --center there, with the traced
    // outline and its centres kept over it as the window keeps them.
    const auto render = [&](const QStringList& args) {
        const auto outcome =
            RenderCommand::run(QStringList{"--out", out, "--area", "420x460"} + args);
        EXPECT_EQ(outcome.exitCode, RenderCommand::Success) << outcome.message.toStdString();
        // The written picture is read back as RGB32, so the images compare by pixels and not by
        // format.
        return PictureReader::readPicture(out).image.convertToFormat(QImage::Format_RGB32);
    };
    const auto withOutline = [&](QImage image) {
        QVector<QPointF> outline;
        for (const QString& point : l.split(u' '))
            outline << QPointF(point.section(u',', 0, 0).toDouble(),
                               point.section(u',', 1, 1).toDouble());
        QPainter painter(&image);
        // The traced outline and its centres are painted over the picture, with the median 167,200
        // passed as the test's expected median.
        OutlineLayer::paint(painter, {outline, CentrePoints::of(outline, QPointF(167, 200))});
        return image;
    };
    const QImage fromMass = render({"--trace", l, "--centre-method", "mass"});
    // A render from the mass method matches a render centred at 175,225 with the outline added. It
    // differs from one centred at the median, so the chosen method, not the default, placed the
    // picture.
    EXPECT_EQ(fromMass, withOutline(render({"--center", "175,225"})));
    EXPECT_NE(fromMass, withOutline(render({"--center", "167,200"})));

    // A centre method with no trace to apply it to is refused, and the message names the option.
    const auto alone =
        RenderCommand::run({"--out", out, "--center", "1,2", "--centre-method", "box"});
    EXPECT_EQ(alone.exitCode, RenderCommand::BadUsage);
    EXPECT_TRUE(alone.message.contains("--centre-method")) << alone.message.toStdString();
}
