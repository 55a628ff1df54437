// zenov2-render's PDF page: the plan fitted or at its own size, and the title block's names.
#include "cli/RenderCommand.h"
#include "support/PictureFixtures.h"
#include "support/ScriptedFeedback.h"
#include "support/TestData.h"
#include "work/WorkModel.h"
#include "workfile/WorkFile.h"

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Resolution used to rasterise a PDF page; one pixel is 25.4 / 150 mm.
constexpr qreal RenderDpi = 150.0;

struct Page {
    QSizeF mm;
    // Every space is stripped out, so a label and its value run together, as in "件名山田邸".
    QString text; // without spaces: the reader breaks the title into glyphs
    qreal planWidthMm = 0;
};

// Reads page 0: its size in millimetres from points at 72 to the inch, its text, and the width of
// the blue plan measured on a raster at RenderDpi.
Page readPage(const QString& fileName) {
    Page page;
    QPdfDocument pdf;
    // A page that will not load adds a failure and returns the zeroed page, so the later checks
    // fail rather than crash.
    if (pdf.load(fileName) != QPdfDocument::Error::None || pdf.pageCount() < 1) {
        ADD_FAILURE() << fileName.toStdString();
        return page;
    }
    const QSizeF points = pdf.pagePointSize(0);
    // An 842 x 595 point page gives 842 × 25.4 / 72 ≈ 297 by 210 mm.
    page.mm = points * 25.4 / 72.0;
    page.text = pdf.getAllText(0).text().remove(QRegularExpression(QStringLiteral("\\s")));
    // The plan is pure blue; its widest row on the page is its width.
    const QImage image =
        pdf.render(0, (points * RenderDpi / 72.0).toSize()).convertToFormat(QImage::Format_RGB32);
    int left = image.width(), right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            // Strongly blue pixels with little red or green count, which admits slightly off-blue
            // pixels at the plan's edges.
            if (qBlue(c) > 200 && qRed(c) < 60 && qGreen(c) < 60) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    // right stays below left when no blue pixel was found, and planWidthMm then stays 0.
    if (right >= left)
        page.planWidthMm = (right - left + 1) * 25.4 / RenderDpi;
    return page;
}

class RenderPaper : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(TestData::installShipped(QStringLiteral("Default.sen"))); }
    // A blue plan of the size given that states its resolution.
    QString plan(const char* name, QSize size, int dpi) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::blue);
        // Dots per metre are dpi / 0.0254; 200 dpi gives 7874.
        image.setDotsPerMeterX(qRound(dpi / 0.0254));
        image.setDotsPerMeterY(qRound(dpi / 0.0254));
        const QString file = path(name);
        EXPECT_TRUE(TestData::writeBytes(file, PictureFixtures::encoded(image, "png")));
        return file;
    }
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    ScriptedFeedback feedback;
    QTemporaryDir dir;
};

} // namespace

// 945 pixels at 200 dpi are 945 / 200 × 25.4 ≈ 120 mm, and that is the width at its own size.
TEST_F(RenderPaper, PaperTitleAndNoteGiveThePageTheWindowPrints) {
    // 120 x 80 mm at 200 dpi.
    const QString picture = plan("plan.png", {945, 630}, 200);
    struct Case {
        const char* what;
        QStringList paper;
        qreal planWidthMm;
        QSizeF pageMm;
        const char* scale;
    } cases[] = {
        {"at its own size", {"--paper", "actual"}, 120.0, {297, 210}, "縮尺原寸"},
        // 945 scene pixels are 250 mm at 1/96 inch each.
        {"fitted", {"--paper", "fit"}, 250.0, {297, 210}, "縮尺用紙に合わせる"},
        {"fitted by default", {}, 250.0, {297, 210}, "縮尺用紙に合わせる"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case writes the same file again.
        const QString out = path("page.pdf");
        const RenderCommand::Outcome outcome =
            RenderCommand::run(QStringList{"--out", out, "--picture", picture, "--center",
                                           "400,300", "--title", "山田邸", "--note", "次回は秋"} +
                               c.paper);
        ASSERT_EQ(outcome.exitCode, RenderCommand::Success) << outcome.message.toStdString();
        const Page page = readPage(out);
        EXPECT_NEAR(page.mm.width(), c.pageMm.width(), 1.0);
        EXPECT_NEAR(page.mm.height(), c.pageMm.height(), 1.0);
        // A tolerance of 0.5 percent: 0.6 mm at 120 mm, about 3.5 pixels at 150 dpi.
        EXPECT_NEAR(page.planWidthMm, c.planWidthMm, c.planWidthMm * 0.005);
        EXPECT_TRUE(page.text.contains(QStringLiteral("件名山田邸"))) << page.text.toStdString();
        EXPECT_TRUE(page.text.contains(QStringLiteral("備考次回は秋")));
        EXPECT_TRUE(page.text.contains(QString::fromUtf8(c.scale)));
    }
}

TEST_F(RenderPaper, APdfPlanAtItsOwnSizeHasTheSizeOfItsPage) {
    // A blue page of 120 x 80 mm, as vector graphics: at 原寸 the plan's own page lies under
    // the lines at its own size, whatever resolution it was read at.
    const QString picture = path("plan.pdf");
    {
        // The page is finished when the painter goes out of scope at the brace, before the file is
        // read as the picture.
        QPdfWriter writer(picture);
        writer.setPageSize(QPageSize(QSizeF(120, 80), QPageSize::Millimeter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(254); // ten units a millimetre
        QPainter painter(&writer);
        painter.fillRect(QRectF(0, 0, 1200, 800), Qt::blue);
    }
    // The resolution the picture is read at changes, yet the plan must still come out 120 mm wide
    // each time.
    for (const char* dpi : {"72", "100", "200"}) {
        SCOPED_TRACE(dpi);
        const QString out = path("page.pdf");
        const RenderCommand::Outcome outcome =
            RenderCommand::run({"--out", out, "--picture", picture, "--dpi", dpi, "--center",
                                "10,10", "--paper", "actual"});
        ASSERT_EQ(outcome.exitCode, RenderCommand::Success) << outcome.message.toStdString();
        // A plan that fits its page brings no message.
        EXPECT_TRUE(outcome.message.isEmpty()) << outcome.message.toStdString();
        const Page page = readPage(out);
        EXPECT_NEAR(page.planWidthMm, 120.0, 120.0 * 0.005);
        EXPECT_TRUE(page.text.contains(QStringLiteral("縮尺原寸")));
    }
}

TEST_F(RenderPaper, AWorkKeepsItsPageAndTheOptionsGivenReplaceIt) {
    const QString picture = plan("plan.png", {400, 300}, 150);
    const QString work = path("house.zenov2");
    // Saves a work with its page settings and writes no picture; the saved PrintSettings carry the
    // title, an empty second field, the note and Actual.
    ASSERT_EQ(RenderCommand::run({"--save-work", work, "--picture", picture, "--center", "10,10",
                                  "--paper", "actual", "--title", "山田邸", "--note", "玄関"})
                  .exitCode,
              RenderCommand::Success);
    WorkModel saved;
    ASSERT_EQ(WorkFile::open(saved, work), QString());
    EXPECT_EQ(
        saved.printSettings(),
        (PrintSettings{QStringLiteral("山田邸"), {}, QStringLiteral("玄関"), PaperScale::Actual}));

    const QString out = path("again.pdf");
    // Given alone, --note replaces the saved note, while the title and the scale come from the
    // work.
    ASSERT_EQ(RenderCommand::run({"--out", out, "--work", work, "--note", "書斎"}).exitCode,
              RenderCommand::Success);
    const Page page = readPage(out);
    EXPECT_TRUE(page.text.contains(QStringLiteral("件名山田邸")));
    EXPECT_TRUE(page.text.contains(QStringLiteral("備考書斎")));
    EXPECT_TRUE(page.text.contains(QStringLiteral("縮尺原寸")));
}

TEST_F(RenderPaper, APlanTooLargeForA3IsFittedAndSaidSo) {
    // 3000 px at 150 dpi are 508 mm, wider than A3's 420 mm, so the plan is fitted onto an A3 page
    // and the message says so.
    const QString picture = plan("large.png", {3000, 2000}, 150); // 508 x 339 mm
    const QString out = path("large.pdf");
    const RenderCommand::Outcome outcome = RenderCommand::run(
        {"--out", out, "--picture", picture, "--center", "10,10", "--paper", "actual"});
    ASSERT_EQ(outcome.exitCode, RenderCommand::Success);
    EXPECT_TRUE(outcome.message.contains(QStringLiteral("A3の用紙にも収まりません")))
        << outcome.message.toStdString();
    const Page page = readPage(out);
    EXPECT_NEAR(page.mm.width(), 420, 1.0);
    EXPECT_TRUE(page.text.contains(QStringLiteral("縮尺用紙に合わせる")));
}

TEST_F(RenderPaper, APaperThatIsNeitherFitNorActualIsBadUsage) {
    const RenderCommand::Outcome outcome =
        RenderCommand::run({"--out", path("x.pdf"), "--center", "1,1", "--paper", "a4"});
    EXPECT_EQ(outcome.exitCode, RenderCommand::BadUsage);
    EXPECT_TRUE(outcome.message.contains(QStringLiteral("--paper must be fit or actual")))
        << outcome.message.toStdString();
}
