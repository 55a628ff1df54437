#include "centroid/OutlineLayer.h"
#include "output/PageComposer.h"
#include "output/SceneExport.h"
#include "plan/PlanSource.h"

#include <QBuffer>
#include <QPdfDocument>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr qreal RenderDpi = 200.0;

QImage filled(QSize size, QColor colour, int dpi = 0) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    if (dpi > 0) {
        image.setDotsPerMeterX(qRound(dpi / 0.0254));
        image.setDotsPerMeterY(qRound(dpi / 0.0254));
    }
    return image;
}

// The whole plan as the print commands take it: lines off, the centre in the middle.
SceneState planScene(const QImage& plan) {
    SceneState scene;
    scene.area = plan.size();
    scene.picture = plan;
    scene.background = Qt::white;
    scene.drawOverlay = false;
    scene.overlay.rowCount = 0;
    scene.overlay.cell = [](int, int) { return QString(); };
    scene.centre = QPointF(plan.width() / 2.0, plan.height() / 2.0);
    return scene;
}

struct Written {
    QByteArray bytes;
    QSizeF pagePoints;
    QImage page; // rendered at RenderDpi
    QString text;
};

Written writePdf(const SceneState& scene, const TitleBlock& title) {
    Written out;
    QBuffer buffer(&out.bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(SceneExport::writePdf(scene, title, &buffer));
    buffer.close();
    QBuffer reading(&out.bytes);
    reading.open(QIODevice::ReadOnly);
    QPdfDocument pdf;
    pdf.load(&reading);
    EXPECT_EQ(pdf.status(), QPdfDocument::Status::Ready);
    if (pdf.pageCount() < 1)
        return out;
    out.pagePoints = pdf.pagePointSize(0);
    out.page = pdf.render(0, (out.pagePoints * RenderDpi / 72.0).toSize());
    // The reader breaks the title into glyphs: the words are compared without spaces.
    out.text = pdf.getAllText(0).text().remove(QRegularExpression(QStringLiteral("\\s")));
    return out;
}

// The bounding box, in millimetres on the page, of the pixels the test picks.
QRectF boxMm(const QImage& page, const std::function<bool(QRgb)>& picks, QRect within = QRect()) {
    const QImage image = page.convertToFormat(QImage::Format_ARGB32);
    const QRect rect = within.isNull() ? image.rect() : within & image.rect();
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (picks(line[x])) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    if (right < 0)
        return {};
    const qreal mm = 25.4 / RenderDpi;
    return QRectF(left * mm, top * mm, (right - left + 1) * mm, (bottom - top + 1) * mm);
}

bool isPlanBlue(QRgb c) {
    return qBlue(c) > 200 && qRed(c) < 60 && qGreen(c) < 60;
}

QSizeF mmOf(QSizeF points) {
    return points * 25.4 / 72.0;
}

TitleBlock actualTitle(qreal dpi) {
    TitleBlock title;
    title.planName = QStringLiteral("plan.png");
    title.paperScale = PaperScale::Actual;
    title.planDpi = dpi;
    return title;
}

} // namespace

TEST(PaperPage, AtActualSizeOnePlanPixelIsOneDotOfItsOwnResolution) {
    // A 1:100 plan: at 300 dpi a pixel is 25.4 / 300 mm on paper and a hundred times that in
    // the house.
    const PlanSource rasterSource;
    PlanSource pdfSource;
    pdfSource.pdfPage = 0;
    pdfSource.pdfDpi = 100;
    struct Case {
        const char* name;
        QImage plan;
        const PlanSource* source;
        qreal dpi;     // what the plan is printed at
        QSizeF planMm; // its size on paper
        QSizeF pageMm; // the paper chosen
    } cases[] = {
        // 100 x 70 mm lies on A4.
        {"raster 300 dpi",
         filled({1181, 827}, Qt::blue, 300),
         &rasterSource,
         300,
         {100.0, 70.0},
         {297, 210}},
        // An A5 page read at 100 dpi comes back at A5's size, upright.
        {"pdf page at 100 dpi",
         filled({583, 827}, Qt::blue),
         &pdfSource,
         100,
         {148.1, 210.1},
         {210, 297}},
        // A raster plan that states nothing is taken at 150 dpi: 254 x 169 mm, lying.
        {"raster without resolution",
         filled({1500, 1000}, Qt::blue),
         &rasterSource,
         150,
         {254.0, 169.3},
         {297, 210}},
    };
    for (const Case& c : cases) {
        const qreal dpi = PageComposer::planDpi(c.plan, *c.source);
        EXPECT_NEAR(dpi, c.dpi, 0.1) << c.name;
        TitleBlock title = actualTitle(dpi);
        title.planMmPerPixel = 100 * 25.4L / dpi;
        const Written pdf = writePdf(planScene(c.plan), title);
        const QSizeF page = mmOf(pdf.pagePoints);
        EXPECT_NEAR(page.width(), c.pageMm.width(), 1.0) << c.name;
        EXPECT_NEAR(page.height(), c.pageMm.height(), 1.0) << c.name;
        const QRectF drawn = boxMm(pdf.page, isPlanBlue);
        EXPECT_NEAR(drawn.width(), c.planMm.width(), c.planMm.width() * 0.005) << c.name;
        EXPECT_NEAR(drawn.height(), c.planMm.height(), c.planMm.height() * 0.005) << c.name;
        EXPECT_TRUE(pdf.text.contains(QStringLiteral("原寸1:100"))) << pdf.text.toStdString();
    }
}

TEST(PaperPage, TheSmallestSheetThatHoldsThePlanAtActualSize) {
    const TitleBlock title = actualTitle(100);
    struct Case {
        QSize plan; // at 100 dpi
        QPageSize::PageSizeId size;
        QPageLayout::Orientation orientation;
    } cases[] = {
        {{500, 600}, QPageSize::A4, QPageLayout::Portrait},
        {{1000, 600}, QPageSize::A4, QPageLayout::Landscape},
        // Wider than tall, yet only upright A4 holds it with the title block.
        {{740, 700}, QPageSize::A4, QPageLayout::Portrait},
        {{1000, 1300}, QPageSize::A3, QPageLayout::Portrait},
        {{1500, 1000}, QPageSize::A3, QPageLayout::Landscape},
    };
    for (const Case& c : cases) {
        const std::optional<QPageLayout> layout = PageComposer::actualLayout(c.plan, 100, title);
        ASSERT_TRUE(layout) << c.plan.width() << "x" << c.plan.height();
        EXPECT_EQ(layout->pageSize().id(), c.size) << c.plan.width() << "x" << c.plan.height();
        EXPECT_EQ(layout->orientation(), c.orientation) << c.plan.width() << "x" << c.plan.height();
    }
    // Larger than A3 either way: no paper, and the page is fitted to A3 instead.
    EXPECT_FALSE(PageComposer::actualLayout({1700, 1700}, 100, title));
    EXPECT_EQ(PageComposer::layoutFor(QSize(1700, 1700), title).pageSize().id(), QPageSize::A3);
}

TEST(PaperPage, APlanTooLargeForItsPaperIsFittedAndTheTitleSaysSo) {
    // A printer dialog may hold smaller paper than 原寸 needs.
    const QImage plan = filled({3000, 2000}, Qt::blue, 150);
    const Written pdf = writePdf(planScene(plan), actualTitle(150));
    EXPECT_NEAR(mmOf(pdf.pagePoints).width(), 420, 1.0);
    const QRectF drawn = boxMm(pdf.page, isPlanBlue);
    EXPECT_LE(drawn.width(), 400.0);
    EXPECT_TRUE(pdf.text.contains(QStringLiteral("用紙に合わせる")));
    EXPECT_FALSE(pdf.text.contains(QStringLiteral("原寸")));
}

TEST(PaperPage, ARasterPlanIsStoredWithoutLossAtItsOwnSize) {
    // Noise is where a JPEG would show.
    QImage plan(301, 199, QImage::Format_RGB32);
    QRandomGenerator random(3);
    for (int y = 0; y < plan.height(); ++y)
        for (int x = 0; x < plan.width(); ++x)
            plan.setPixel(x, y, 0xff000000u | random.bounded(0x1000000u));
    for (PaperScale scale : {PaperScale::Fit, PaperScale::Actual}) {
        TitleBlock title = actualTitle(150);
        title.paperScale = scale;
        const Written pdf = writePdf(planScene(plan), title);
        EXPECT_FALSE(pdf.bytes.contains("/DCTDecode"));
        EXPECT_TRUE(pdf.bytes.contains("/Width 301"));
        EXPECT_TRUE(pdf.bytes.contains("/Height 199"));
    }
}

TEST(PaperPage, MarkersPinsAndTheCentreKeepAFewMillimetresAtAnyScale) {
    // A plan much larger than the paper is scaled down to a quarter; what marks it is not.
    const QImage plan = filled({3000, 2000}, Qt::white);
    SceneState scene = planScene(plan);
    scene.centre = QPointF(600, 1000);
    // The disc of the centre of mass, far from the pin and the centre.
    CentrePoints points;
    points.mass = QPointF(1500, 1000);
    const QVector<QPointF> outline{{1200, 700}, {1800, 700}, {1800, 1300}, {1200, 1300}};
    scene.planLayer = [&](QPainter& p, const PlanView& view) {
        OutlineLayer::paint(p, {outline, points, false}, view);
    };
    scene.marks = {Mark{QStringLiteral("寝室"), QPointF(2400, 1000)}};
    for (PaperScale scale : {PaperScale::Fit, PaperScale::Actual}) {
        TitleBlock title = actualTitle(600); // 127 x 85 mm at 原寸
        title.paperScale = scale;
        const Written pdf = writePdf(scene, title);
        const QRectF disc = boxMm(
            pdf.page, [](QRgb c) { return qRed(c) > 150 && qGreen(c) < 15 && qBlue(c) < 15; });
        // Ten 1/96 inch across, less the white rim: about 2.3 mm.
        EXPECT_NEAR(disc.width(), 2.3, 0.3);
        EXPECT_NEAR(disc.height(), 2.3, 0.3);
        const qreal px = RenderDpi / 25.4;
        const auto around = [&](qreal xMm, qreal yMm) {
            return QRect(int((xMm - 6) * px), int((yMm - 6) * px), int(12 * px), int(12 * px));
        };
        // The pin stands as far right of the disc as the centre lies left of it.
        const QRectF head = boxMm(
            pdf.page,
            [](QRgb c) {
                return qRed(c) > 180 && qGreen(c) > 15 && qGreen(c) < 50 && qBlue(c) > 15 &&
                       qBlue(c) < 50;
            },
            QRect(int((disc.right() + 5) * px), 0, pdf.page.width(), pdf.page.height()));
        EXPECT_NEAR(head.width(), 2.0, 0.4);
        EXPECT_NEAR(head.height(), 2.0, 0.4);
        // The orange outline is drawn a visible line wide, not one printer dot.
        const QRectF edge = boxMm(pdf.page, [](QRgb c) {
            return qRed(c) > 200 && qGreen(c) > 90 && qGreen(c) < 170 && qBlue(c) < 60;
        });
        EXPECT_GT(edge.width(), 10.0);
        // The centre's ring and cross: 16/96 inch, black on the white plan.
        const qreal centreX = 2 * disc.center().x() - head.center().x();
        const QRectF centre = boxMm(
            pdf.page, [](QRgb c) { return qGray(c) < 80; }, around(centreX, disc.center().y()));
        EXPECT_NEAR(centre.width(), 4.4, 0.5);
        EXPECT_NEAR(centre.height(), 4.4, 0.5);
    }
}

TEST(PaperPage, TheTitleBlockNamesWhoWhatAndTheScale) {
    TitleBlock title;
    title.planName = QStringLiteral("plan.png");
    title.client = QStringLiteral("山田邸");
    title.consultant = QStringLiteral("佐藤");
    title.note = QStringLiteral("玄関は北東\n次回は秋");
    title.centreMethod = QStringLiteral("重心");
    const QStringList rows = PageComposer::titleRows(title);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[2],
              QStringLiteral("件名 山田邸　　担当 佐藤　　中心 重心　　縮尺 用紙に合わせる"));
    EXPECT_EQ(rows[3], QStringLiteral("備考 玄関は北東　次回は秋"));

    struct Case {
        PaperScale scale;
        std::optional<long double> mmPerPixel;
        qreal dpi;
        const char* says;
    } cases[] = {
        {PaperScale::Fit, 20.0L, 150, "用紙に合わせる"},
        {PaperScale::Actual, std::nullopt, 150, "原寸"},
        // 20 mm a pixel at 127 dpi: one pixel is 0.2 mm on paper.
        {PaperScale::Actual, 20.0L, 127, "原寸 1:100"},
        {PaperScale::Actual, 8.4667L, 300, "原寸 1:100"},
        {PaperScale::Actual, 0.0L, 150, "原寸"},
    };
    for (const Case& c : cases) {
        TitleBlock t;
        t.paperScale = c.scale;
        t.planMmPerPixel = c.mmPerPixel;
        t.planDpi = c.dpi;
        EXPECT_EQ(PageComposer::scaleText(t), QString::fromUtf8(c.says)) << c.says;
    }

    // Nothing typed leaves the row to the scale, and no note row.
    EXPECT_EQ(PageComposer::titleRows(TitleBlock{}).size(), 3);

    // Japanese reaches the PDF as text.
    const Written pdf = writePdf(planScene(filled({300, 200}, Qt::blue)), title);
    for (const QString& word : {title.client, title.consultant, QStringLiteral("次回は秋")})
        EXPECT_TRUE(pdf.text.contains(word)) << word.toStdString();
}
