// A PDF plan goes onto the PDF page as the vector graphics it is made of: its words stay
// text, its walls stay lines, it lies exactly where its picture would lie, and the file keeps
// the size of the plan's own. A PDF the drawing helper cannot read ends within the deadline
// with a message, and the page then takes the picture.
#include "cli/RenderCommand.h"
#include "output/SceneExport.h"
#include "plan/PdfDrawing.h"
#include "plan/PdfUnderlay.h"
#include "plan/PictureReader.h"
#include "support/HostilePictures.h"
#include "support/ScriptedFeedback.h"
#include "support/TestData.h"
#include "support/VectorPlans.h"
#include "work/PlanTurn.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QTemporaryDir>

#include <poppler-qt6.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<Poppler::Document> openPdf(const QString& fileName) {
    auto document = Poppler::Document::load(fileName);
    if (document && document->numPages() < 1)
        return nullptr;
    return document;
}

// The text of every page (the marks' table may have one of its own).
QString pdfText(const QString& fileName) {
    const auto document = openPdf(fileName);
    if (!document)
        return QStringLiteral("<not a PDF>");
    QString text;
    for (int i = 0; i < document->numPages(); ++i)
        text += document->page(i)->text(QRectF()) + u'\n';
    return text;
}

QImage pageImage(const QString& fileName, double dpi) {
    const auto document = openPdf(fileName);
    return document ? document->page(0)->renderToImage(dpi, dpi) : QImage();
}

// The images the file holds: Qt's writer gives each its own object with this entry.
int imageCount(const QString& fileName) {
    return int(TestData::readBytes(fileName).count("/Subtype /Image"));
}

// Environment values a test sets, put back when it ends.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value) : name_(name), old_(qgetenv(name)) {
        qputenv(name, value);
    }
    ~ScopedEnv() {
        if (old_.isNull())
            qunsetenv(name_);
        else
            qputenv(name_, old_);
    }

private:
    const char* name_;
    QByteArray old_;
};

class RenderVectorPlan : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(TestData::installShipped(QStringLiteral("Default.sen")));
        plan = dir.filePath(QStringLiteral("plan.pdf"));
        ASSERT_TRUE(TestData::writeBytes(plan, VectorPlans::planPdf(QPageSize::A3)));
    }
    RenderCommand::Outcome render(const QString& out, const QStringList& more = {}) {
        return RenderCommand::run(QStringList{"--out", out, "--picture", plan, "--dpi", "100",
                                              "--center", "560,790", "--compass", "20,20,80",
                                              "--mark", "玄関@560,300", "--whole"} +
                                  more);
    }

    ScriptedFeedback feedback;
    QTemporaryDir dir;
    QString plan;
};

TEST_F(RenderVectorPlan, ThePlansWordsAreTextAndItsWallsAreLines) {
    const QString out = dir.filePath(QStringLiteral("out.pdf"));
    const auto outcome = render(out);
    ASSERT_EQ(outcome.exitCode, RenderCommand::Success) << outcome.message.toStdString();
    EXPECT_TRUE(outcome.message.isEmpty()) << outcome.message.toStdString();
    const QString text = pdfText(out);
    for (const QString& word : VectorPlans::RoomNames + QStringList{"北", "plan.pdf", "玄関"})
        EXPECT_TRUE(text.contains(word))
            << word.toStdString() << " missing from " << text.toStdString();
    // No picture of the plan: the walls are drawn, not shown.
    EXPECT_EQ(imageCount(out), 0);
    // And they are there, dark where the plan's walls are.
    const QImage page = pageImage(out, 72);
    ASSERT_FALSE(page.isNull());
    int dark = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            dark += qGray(page.pixel(x, y)) < 100;
    EXPECT_GT(dark, page.width() * page.height() / 100);
}

// Dark pixels of one page without a dark pixel of the other beside them; dark counts the
// dark pixels of the first.
qint64 unmatched(const QImage& one, const QImage& other, qint64* dark) {
    const auto isDark = [](const QImage& image, int x, int y) {
        return x >= 0 && y >= 0 && x < image.width() && y < image.height() &&
               qGray(image.pixel(x, y)) < 200;
    };
    qint64 alone = 0;
    *dark = 0;
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x) {
            if (!isDark(one, x, y))
                continue;
            ++*dark;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx)
                    near = isDark(other, x + dx, y + dy);
            alone += !near;
        }
    return alone;
}

TEST_F(RenderVectorPlan, ThePageLiesWhereItsPictureWouldTurnedAsThePlan) {
    // The same page with the plan as its picture and as its own page, copied under the lines
    // or drawn for the printer: alike, pixel for pixel but for the edges of the strokes. The
    // pages are turned by their own /Rotate and seen through a crop box, and the plan is
    // turned after it was read; zoomed in, only the part shown goes onto the page.
    struct Case {
        int rotate;
        int turn;
        bool zoomed = false;
    } cases[] = {{0, 0}, {90, 0}, {180, 0}, {270, 0},     {0, 1},
                 {0, 2}, {0, 3},  {90, 3},  {0, 0, true}, {270, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "rotate " << c.rotate << ", turn " << c.turn << ", zoomed " << c.zoomed);
        const QString file = dir.filePath(QStringLiteral("rotated-%1.pdf").arg(c.rotate));
        ASSERT_TRUE(TestData::writeBytes(file, VectorPlans::rotatedPagePdf(c.rotate)));
        PictureReader::ReadResult read = PictureReader::readPicture(file, {0, 100});
        ASSERT_TRUE(read.ok()) << read.error.toStdString();
        SceneState scene;
        scene.picture = PlanTurn::image(read.image, c.turn);
        scene.area = scene.picture.size();
        if (c.zoomed) {
            scene.area = scene.area * 0.6;
            scene.view = PlanView(1.5, QPointF(-120, -90));
        }
        scene.background = Qt::white;
        scene.drawOverlay = false;
        const TitleBlock title;
        const QString raster = dir.filePath(QStringLiteral("raster.pdf"));
        ASSERT_TRUE(SceneExport::writePdf(scene, title, raster));

        const PdfPlan plan{read.source(file), c.turn};
        const QString copied = dir.filePath(QStringLiteral("copied.pdf"));
        QString note;
        ASSERT_TRUE(SceneExport::writePdf(scene, title, copied, nullptr, nullptr, plan, &note));
        EXPECT_TRUE(note.isEmpty()) << note.toStdString();
        SceneState drawnScene = scene;
        ASSERT_TRUE(SceneExport::drawPlanAsVectors(drawnScene, plan, &note));
        ASSERT_TRUE(drawnScene.planDrawing) << note.toStdString();
        const QString drawn = dir.filePath(QStringLiteral("drawn.pdf"));
        ASSERT_TRUE(SceneExport::writePdf(drawnScene, title, drawn));
        EXPECT_EQ(imageCount(raster), 1);

        const QImage a = pageImage(raster, 50).convertToFormat(QImage::Format_Grayscale8);
        for (const QString& vector : {copied, drawn}) {
            EXPECT_EQ(imageCount(vector), 0) << vector.toStdString();
            const QImage b = pageImage(vector, 50).convertToFormat(QImage::Format_Grayscale8);
            ASSERT_EQ(a.size(), b.size());
            qint64 darkA = 0;
            qint64 darkB = 0;
            const qint64 aloneA = unmatched(a, b, &darkA);
            const qint64 aloneB = unmatched(b, a, &darkB);
            ASSERT_GT(darkA, 1000);
            // A page moved, turned or scaled by even a few points would leave most of its
            // strokes alone.
            EXPECT_LT(aloneA, darkA / 20)
                << vector.toStdString() << ": " << aloneA << " of " << darkA;
            EXPECT_LT(aloneB, darkB / 20)
                << vector.toStdString() << ": " << aloneB << " of " << darkB;
        }
    }
}

TEST_F(RenderVectorPlan, TheFileKeepsTheSizeOfThePlansOwn) {
    // Words and all: a plan's text stays text in the plan's own fonts, not an outline a
    // character.
    struct Case {
        const char* name;
        QByteArray pdf;
    } cases[] = {
        {"grid with four words", VectorPlans::planPdf(QPageSize::A3)},
        {"full of words", VectorPlans::wordyPlanPdf()},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(TestData::writeBytes(plan, c.pdf));
        const QString out = dir.filePath(QStringLiteral("out.pdf"));
        const auto outcome = render(out);
        ASSERT_EQ(outcome.exitCode, RenderCommand::Success) << outcome.message.toStdString();
        EXPECT_TRUE(pdfText(out).contains(u"洋室") || c.pdf != VectorPlans::wordyPlanPdf())
            << c.name;
        const qint64 original = c.pdf.size();
        const qint64 written = QFileInfo(out).size();
        // The labels' and the title's fonts come on top of the plan's own, once.
        EXPECT_LT(written, 2 * original + 48 * 1024)
            << c.name << ": " << written << " against " << original;
    }
}

TEST_F(RenderVectorPlan, AnUnreadablePageEndsInTimeAndThePageTakesThePicture) {
    const QString looping = dir.filePath(QStringLiteral("looping.pdf"));
    ASSERT_TRUE(TestData::writeBytes(looping, HostilePictures::loopingPdf()));
    struct Case {
        const char* name;
        QByteArray pdf;
        QByteArray seconds;
        QString message;
    } cases[] = {
        {"page tree holding itself", HostilePictures::loopingPdf(), "2",
         PictureReader::damagedMessage(looping)},
        {"no PDF at all", "%PDF-1.4 not really", "2", PictureReader::damagedMessage(looping)},
        {"no time at all", VectorPlans::planPdf(), "0.001",
         PictureReader::timedOutMessage(looping)},
    };
    const QByteArray page = VectorPlans::planPdf();
    for (const Case& c : cases) {
        const ScopedEnv deadline("ZENOV2_DECODE_SECONDS", c.seconds);
        QElapsedTimer timer;
        timer.start();
        const PdfDrawing::Result drawn = PdfDrawing::read(c.pdf, 0, looping);
        const PdfUnderlay::Result copied =
            PdfUnderlay::place(page, c.pdf, 0, {QTransform(), QRectF(0, 0, 10, 10)}, looping);
        EXPECT_LT(timer.elapsed(), (2 * c.seconds.toDouble() + 10) * 1000) << c.name;
        EXPECT_FALSE(drawn.drawing) << c.name;
        EXPECT_FALSE(drawn.cancelled) << c.name;
        EXPECT_EQ(drawn.error, c.message) << c.name;
        EXPECT_TRUE(copied.pdf.isEmpty()) << c.name;
        EXPECT_FALSE(copied.cancelled) << c.name;
        EXPECT_EQ(copied.error, c.message) << c.name;
        // A plan the copying could not read is drawn instead; one that took too long is not
        // tried again.
        EXPECT_EQ(copied.unreadable, c.seconds != "0.001") << c.name;

        // The page takes the picture and says why.
        const QString out = dir.filePath(QStringLiteral("out.pdf"));
        SceneState scene;
        scene.area = QSize(100, 100);
        scene.picture = QImage(100, 100, QImage::Format_RGB32);
        scene.picture.fill(Qt::white);
        const PdfPlan plan{PlanSource{looping, 0, 72, c.pdf}, 0};
        QString note;
        ASSERT_TRUE(SceneExport::writePdf(scene, TitleBlock(), out, nullptr, nullptr, plan, &note))
            << c.name;
        EXPECT_TRUE(note.startsWith(c.message)) << c.name << ": " << note.toStdString();
        EXPECT_EQ(imageCount(out), 1) << c.name;
    }
}

TEST(PdfDrawingData, DataNotMadeByTheHelperIsRefused) {
    const QList<PdfDrawing::Word> words{{QStringLiteral("台所"), QRectF(10, 10, 20, 10)}};
    QPicture picture;
    {
        QPainter painter(&picture);
        painter.drawLine(0, 0, 10, 10);
    }
    const QByteArray good =
        PdfDrawing::pack(QSizeF(595, 842), QByteArray(picture.data(), picture.size()), words);
    ASSERT_TRUE(PdfDrawing::unpack(good));
    EXPECT_EQ(PdfDrawing::unpack(good)->words().size(), 1);
    const QByteArray cases[] = {
        {},
        good.left(good.size() / 2),
        QByteArray(good).replace(0, 4, "XXXX"),
        PdfDrawing::pack(QSizeF(0, 842), QByteArray(picture.data(), picture.size()), words),
        PdfDrawing::pack(QSizeF(595, 842), "not a picture", words),
    };
    for (const QByteArray& data : cases)
        EXPECT_FALSE(PdfDrawing::unpack(data)) << data.size();
}

} // namespace
