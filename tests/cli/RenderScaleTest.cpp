// zenov2-render with a scale and a straightened photo: the area it prints, and the points given
// on the photo carried onto the straightened plan.
#include "cli/RenderCommand.h"
#include "support/PerspectiveGrid.h"
#include "support/ScriptedFeedback.h"
#include "support/TestData.h"
#include "work/WorkModel.h"
#include "workfile/WorkFile.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Every case traces the same 200 × 200 pixel square and may add a --scale made of two pixel points
// and a length. With 200 pixels as 3.64 m, one pixel is 18.2 mm, each side is 3.64 m, and the area
// is 3.64² = 13.2496 m², printed as 13.25. A bare 3640 prints the same as 3.64m, so a number
// without a unit is taken as millimetres. 12尺 and 2間 print the same 13.22 as each other, and so
// does the pair with its points given from right to left.
TEST(RenderScale, TraceWithAScalePrintsTheArea) {
    struct Case {
        const char* scale;
        int exitCode;
        QString area; // the last line; empty: none
    };
    // The refused scales are a unit that is not accepted, a scale with no length, a scale with
    // only three coordinates, and two points that are the same, which leaves no distance to divide
    // by.
    const Case cases[] = {
        // 200 pixels are 3.64 m: the 200 × 200 square is 13.2496 m².
        {"100,100,300,100=3.64m", RenderCommand::Success, "area 13.25 m2 4.01 tsubo 8.2 jo"},
        {"100,100,300,100=3640", RenderCommand::Success, "area 13.25 m2 4.01 tsubo 8.2 jo"},
        {"100,100,100,300=12尺", RenderCommand::Success, "area 13.22 m2 4.00 tsubo 8.2 jo"},
        {"300,300,100,300=2間", RenderCommand::Success, "area 13.22 m2 4.00 tsubo 8.2 jo"},
        {nullptr, RenderCommand::Success, QString()},
        {"100,100,300,100=3.64km", RenderCommand::BadUsage, QString()},
        {"100,100,300,100", RenderCommand::BadUsage, QString()},
        {"100,100,300=5m", RenderCommand::BadUsage, QString()},
        {"100,100,100,100=5m", RenderCommand::BadUsage, QString()},
    };
    ScriptedFeedback feedback;
    ASSERT_TRUE(TestData::installShipped(QStringLiteral("Default.sen")));
    QTemporaryDir dir;
    // Every case writes to the same output file, so each case overwrites the one before.
    const QString out = dir.filePath(QStringLiteral("out.bmp"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale ? c.scale : "no scale");
        QStringList args = {"--out", out, "--trace", "100,100 300,100 300,300 100,300"};
        // The null case leaves out --scale entirely, so its output should have no area line.
        if (c.scale)
            args << "--scale" << QString::fromUtf8(c.scale);
        const auto outcome = RenderCommand::run(args);
        // This stops the whole loop at the first wrong exit code and prints the command's message.
        ASSERT_EQ(outcome.exitCode, c.exitCode) << outcome.message.toStdString();
        // A refused scale leaves no output worth checking.
        if (c.exitCode != RenderCommand::Success)
            continue;
        const QStringList lines = outcome.output.split(u'\n', Qt::SkipEmptyParts);
        // Without a scale there are four lines; the scale adds the area as a fifth.
        ASSERT_EQ(lines.size(), c.area.isEmpty() ? 4 : 5);
        if (!c.area.isEmpty()) {
            // The whole line is compared, so the rounding is fixed here: m² to two places, tsubo
            // to two and jo to one.
            EXPECT_EQ(lines.last(), c.area);
        }
    }
}

// A 600 × 800 sheet ruled every 50 pixels, photographed at a slant into a 1720 × 1840 photo.
struct SlantedPhoto {
    // These are the photo pixels of the sheet's corners, in the same order as the sheet rectangle
    // passed to quadToQuad: top left, top right, bottom right, bottom left.
    const std::array<QPointF, 4> corners = {QPointF(280, 180), QPointF(1380, 300),
                                            QPointF(1520, 1680), QPointF(140, 1520)};
    QTransform sheetToPhoto;

    // The corners are given as whole pixels. Adding 0.5 makes them pixel centres, so the sheet's
    // continuous corner (0, 0) maps to (280.5, 180.5).
    SlantedPhoto() {
        QPolygonF to;
        for (QPointF c : corners)
            to << c + QPointF(0.5, 0.5);
        QTransform::quadToQuad(QPolygonF({{0, 0}, {600, 0}, {600, 800}, {0, 800}}), to,
                               sheetToPhoto);
    }
    // A point of the sheet (continuous) as a pixel of the photo, as a user would give it.
    QString at(QPointF sheet) const {
        // Taking the half pixel back off before rounding turns a mapped point into a whole pixel
        // index. Sheet (0, 0) gives 280,180, the corner as given.
        const QPoint p = (sheetToPhoto.map(sheet) - QPointF(0.5, 0.5)).toPoint();
        return QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
    }
    // This builds the --straighten value, "280,180,1380,300,1520,1680,140,1520=600x800": the eight
    // corner numbers, then the size of the straightened plan.
    QString cornersOption() const {
        QStringList numbers;
        for (QPointF c : corners)
            numbers << QString::number(c.x()) << QString::number(c.y());
        return numbers.join(u',') + QStringLiteral("=600x800");
    }
    bool write(const QString& file) const {
        return PerspectiveGrid::photographed(PerspectiveGrid::sheet({600, 800}), {1720, 1840},
                                             corners)
            .save(file, "PNG");
    }
};

// The trace covers sheet pixels (100, 100) to (500, 700), which is 400 × 600 sheet pixels. The
// scale runs from sheet (25, 25) to (575, 25), which is 550 sheet pixels for 11 m, or 20 mm a
// pixel. The area is therefore 8 m × 12 m = 96 m².
TEST(RenderScale, PointsOnAStraightenedPhotoAreGivenOnThePhoto) {
    ScriptedFeedback feedback;
    ASSERT_TRUE(TestData::installShipped(QStringLiteral("Default.sen")));
    QTemporaryDir dir;
    const SlantedPhoto photo;
    const QString picture = dir.filePath(QStringLiteral("photo.png"));
    ASSERT_TRUE(photo.write(picture));
    const QString out = dir.filePath(QStringLiteral("out.png"));
    const QString saved = dir.filePath(QStringLiteral("house.zenov2"));
    // One sheet pixel is 20 mm: the traced 400 × 600 pixels are 8 m × 12 m.
    const QString trace = QStringList{photo.at({100, 100}), photo.at({500, 100}),
                                      photo.at({500, 700}), photo.at({100, 700})}
                              .join(u' ');
    // The scale points are kept to six decimals instead of being rounded to whole pixels the way
    // the trace is, so the 11 m rests on the mapped points themselves.
    const QPointF scaleFrom = photo.sheetToPhoto.map(QPointF(25, 25)) - QPointF(0.5, 0.5);
    const QPointF scaleTo = photo.sheetToPhoto.map(QPointF(575, 25)) - QPointF(0.5, 0.5);
    const QString scale = QStringLiteral("%1,%2,%3,%4=11m")
                              .arg(scaleFrom.x(), 0, 'f', 6)
                              .arg(scaleFrom.y(), 0, 'f', 6)
                              .arg(scaleTo.x(), 0, 'f', 6)
                              .arg(scaleTo.y(), 0, 'f', 6);
    // Using the box method puts the centre at the middle of the trace's box, which is sheet (300,
    // 400). The mark is given at sheet (300, 100).
    const auto outcome = RenderCommand::run(
        {"--out", out, "--picture", picture, "--straighten", photo.cornersOption(), "--trace",
         trace, "--centre-method", "box", "--scale", scale, "--mark",
         QStringLiteral("玄関@") + photo.at({300, 100}), "--save-work", saved});
    ASSERT_EQ(outcome.exitCode, RenderCommand::Success) << outcome.message.toStdString();
    const QImage written(out);
    // k is the written picture's size against the 800-pixel-high sheet. Its width must be 600 k to
    // within a pixel, so the sheet's proportions are kept.
    const double k = written.height() / 800.0;
    EXPECT_NEAR(written.width(), 600 * k, 1);

    const QStringList lines = outcome.output.split(u'\n', Qt::SkipEmptyParts);
    // The six lines are centre, median, mass and box, then the area at index 4 and the mark at
    // index 5.
    ASSERT_EQ(lines.size(), 6) << outcome.output.toStdString();
    // Points print in the photo's pixels, as they were given. The box centre of the trace is
    // the sheet's (300, 400) on the straightened plan; a photo pixel spans about half a sheet
    // pixel.
    const auto expectOnPhoto = [&photo](const QRegularExpressionMatch& match, QPointF sheet) {
        const QPointF expected = photo.sheetToPhoto.map(sheet) - QPointF(0.5, 0.5);
        EXPECT_NEAR(match.captured(1).toDouble(), expected.x(), 3);
        EXPECT_NEAR(match.captured(2).toDouble(), expected.y(), 3);
    };
    const QRegularExpressionMatch centre =
        QRegularExpression(QStringLiteral("^centre (\\d+),(\\d+)$")).match(lines[0]);
    ASSERT_TRUE(centre.hasMatch()) << lines[0].toStdString();
    expectOnPhoto(centre, {300, 400});
    const QRegularExpressionMatch area =
        QRegularExpression(QStringLiteral("^area ([0-9.]+) m2 ")).match(lines[4]);
    ASSERT_TRUE(area.hasMatch()) << lines[4].toStdString();
    // The tolerance is 0.5 % of 96, which is 0.48 m².
    EXPECT_NEAR(area.captured(1).toDouble(), 96.0, 96.0 * 0.005);
    const QRegularExpressionMatch mark =
        QRegularExpression(QStringLiteral("^mark 玄関 (\\d+),(\\d+) ")).match(lines[5]);
    ASSERT_TRUE(mark.hasMatch()) << lines[5].toStdString();
    expectOnPhoto(mark, {300, 100});

    // The work keeps the photo and its corners; a centre given beside it is on the photo too.
    WorkModel work;
    // An empty message from open means the saved work was read.
    ASSERT_EQ(WorkFile::open(work, saved), QString());
    EXPECT_TRUE(work.straightening().set);
    // The work's plan is the straightened picture that was written, while its source plan is still
    // the whole 1720 × 1840 photo.
    EXPECT_EQ(work.plan().size(), written.size());
    EXPECT_EQ(work.sourcePlan().size(), QSize(1720, 1840));
    // The second run starts from the saved work alone and gives --center in photo pixels. It must
    // print back the same photo pixel, so the corners kept in the work are still used.
    const auto again =
        RenderCommand::run({"--out", out, "--work", saved, "--center", photo.at({150, 650})});
    ASSERT_EQ(again.exitCode, RenderCommand::Success) << again.message.toStdString();
    const QRegularExpressionMatch moved =
        QRegularExpression(QStringLiteral("^centre (\\d+),(\\d+)")).match(again.output);
    ASSERT_TRUE(moved.hasMatch());
    expectOnPhoto(moved, {150, 650});
}

// Corners that make no usable quadrilateral fail with Failure, and malformed --straighten text is
// refused with BadUsage. Every case must give a message and leave no output file.
TEST(RenderScale, BadCornersWriteNothing) {
    ScriptedFeedback feedback;
    ASSERT_TRUE(TestData::installShipped(QStringLiteral("Default.sen")));
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("photo.png"));
    // A plain white photo is enough because no case may get as far as drawing.
    QImage image(200, 150, QImage::Format_RGB32);
    image.fill(Qt::white);
    ASSERT_TRUE(image.save(picture, "PNG"));
    const QString out = dir.filePath(QStringLiteral("out.png"));
    struct Case {
        const char* straighten;
        int exitCode;
    };
    const Case cases[] = {
        {"0,0,100,0,200,0,0,100=210x297", RenderCommand::Failure},       // three in a line
        {"0,0,100,100,100,0,0,100=210x297", RenderCommand::Failure},     // crossed
        {"0,0,30000,0,30000,30000,0,30000=1x1", RenderCommand::Failure}, // too large
        {"0,0,100,0,100,100,0,100=210x0", RenderCommand::BadUsage},
        {"0,0,100,0,100,100=210x297", RenderCommand::BadUsage},
        {"0,0,100,0,100,100,0,100=A4", RenderCommand::BadUsage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.straighten);
        const auto outcome = RenderCommand::run({"--out", out, "--picture", picture, "--center",
                                                 "10,10", "--straighten", c.straighten});
        EXPECT_EQ(outcome.exitCode, c.exitCode);
        EXPECT_FALSE(outcome.message.isEmpty());
        // The directory is new and no case succeeds, so the file must not exist after any case.
        EXPECT_FALSE(QFile::exists(out));
    }
    // --straighten with no --picture to straighten is refused as bad usage.
    EXPECT_EQ(RenderCommand::run({"--out", out, "--center", "10,10", "--straighten",
                                  "0,0,100,0,100,100,0,100=1x1"})
                  .exitCode,
              RenderCommand::BadUsage);
}

} // namespace
