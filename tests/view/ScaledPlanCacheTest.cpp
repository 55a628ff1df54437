// The zoomed plan kept between composes: whatever way the cache got to a view, it shows what
// drawing the plan through that view afresh shows, and it redraws only what it must.
#include "view/ScaledPlanCache.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

const QSize Area(300, 200);
const QColor Background(212, 208, 200);

QImage patternPlan(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7) & 0xFF, (y * 5) & 0xFF, ((x + y) * 3) & 0x7F));
    return image;
}

QImage cached(ScaledPlanCache& cache, const QImage& plan, const PlanView& view) {
    QImage image(Area, QImage::Format_RGB32);
    image.fill(Background);
    QPainter p(&image);
    cache.draw(p, plan, view, Area, Background);
    return image;
}

// The plan through the view, drawn afresh.
QImage direct(const QImage& plan, const PlanView& view) {
    ScaledPlanCache fresh;
    return cached(fresh, plan, view);
}

// The largest difference of one colour channel between two images of one size.
int largestDifference(const QImage& a, const QImage& b) {
    int most = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q))});
        }
    return most;
}

} // namespace

// Zoomed out, the plan is drawn from a copy halved as often as the scale allows: each of its
// pixels the mean of four, an odd last row or column taken twice.
TEST(ScaledPlanCache, ZoomedOutDrawsFromAHalvedCopy) {
    struct Case {
        qreal scale;
        int level;
    };
    const Case cases[] = {{1.0, 0}, {0.7, 0},  {0.625, 1}, {0.54, 1}, {0.5, 1},
                          {0.3, 2}, {0.25, 2}, {0.1, 3},   {8.0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(ScaledPlanCache::levelFor(c.scale), c.level) << c.scale;

    QImage plan(3, 2, QImage::Format_RGB32);
    const QRgb pixels[2][3] = {{qRgb(0, 0, 0), qRgb(255, 4, 9), qRgb(10, 20, 30)},
                               {qRgb(255, 0, 1), qRgb(1, 255, 2), qRgb(50, 60, 70)}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            plan.setPixel(x, y, pixels[y][x]);
    const QImage half = ScaledPlanCache::halved(plan);
    ASSERT_EQ(half.size(), QSize(1, 1));
    // Red (0 + 255 + 255 + 1) / 4 rounds to 128, green (0 + 4 + 0 + 255) / 4 to 65.
    EXPECT_EQ(half.pixel(0, 0) & 0xFFFFFF, qRgb(128, 65, 3) & 0xFFFFFF);
}

TEST(ScaledPlanCache, ShowsWhatAFreshDrawingShowsAndRedrawsOnlyWhatItMust) {
    using Update = ScaledPlanCache::Update;
    const QImage plan = patternPlan({500, 400});
    const QImage other = patternPlan({400, 500});
    struct Step {
        const QImage* plan;
        PlanView view;
        Update update;
    };
    const Step steps[] = {
        {&plan, PlanView(0.5, {0, 0}), Update::Full},
        {&plan, PlanView(0.5, {0, 0}), Update::None},
        {&plan, PlanView(2.0, {-120, -80}), Update::Full},
        {&plan, PlanView(2.0, {-157, -91}), Update::Scrolled},
        {&plan, PlanView(2.0, {-100, -91}), Update::Scrolled},
        {&plan, PlanView(2.0, {-900, -91}), Update::Full}, // nothing stays in view
        {&plan, PlanView(0.75, {-60, -40}), Update::Full},
        {&plan, PlanView(0.75, {-73, -29}), Update::Scrolled},
        {&other, PlanView(0.75, {-73, -29}), Update::Full},
        {&other, PlanView(0.75, {-73.5, -29}), Update::Full}, // not by whole pixels
        {&other, PlanView(0.3, {0, 0}), Update::Full},        // from a halved copy
        {&other, PlanView(0.3, {-3, -20}), Update::Scrolled},
    };
    ScaledPlanCache cache;
    for (const Step& s : steps) {
        const QImage shown = cached(cache, *s.plan, s.view);
        EXPECT_NE(shown.pixel(5, 5), Background.rgb());
        EXPECT_EQ(cache.lastUpdate(), s.update) << s.view.offset().x();
        // Smoothed strips may round a channel by one where they meet the copied part.
        EXPECT_LE(largestDifference(shown, direct(*s.plan, s.view)), s.view.scale() < 1 ? 1 : 0)
            << s.view.scale() << " " << s.view.offset().x();
    }
}
