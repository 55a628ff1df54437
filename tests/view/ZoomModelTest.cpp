// Zoom and scroll arithmetic of the picture area, without windows: fitting, the steps and
// their limits, zooming around a point, the scroll bars a plan needs and how far it scrolls.
#include "view/ZoomModel.h"

#include <gtest/gtest.h>

namespace {

ZoomModel model(QSize plan, QSize available, int bar = 16) {
    ZoomModel m;
    m.setBarExtent(bar);
    m.setAvailableSize(available);
    m.setPlanSize(plan);
    return m;
}

} // namespace

TEST(ZoomModel, FitShowsTheWholePlanWithinTheLimits) {
    struct Case {
        QSize plan;
        QSize available;
        qreal scale;
        bool horizontalBar;
    };
    const Case cases[] = {
        {{6000, 4000}, {3840, 2160}, 0.54, false}, // height decides
        {{900, 700}, {632, 388}, 388.0 / 700, false},
        {{100, 50}, {800, 600}, 8.0, false},   // enlarged, up to 800 %
        {{10, 10}, {800, 600}, 8.0, false},    // no further
        {{100000, 10}, {800, 600}, 0.1, true}, // no smaller than 10 %: it scrolls
        {{632, 388}, {632, 388}, 1.0, false},  // exactly the area
    };
    for (const Case& c : cases) {
        ZoomModel m = model(c.plan, c.available);
        m.fit();
        EXPECT_NEAR(m.scale(), c.scale, 1e-9) << c.plan.width();
        EXPECT_TRUE(m.fitted());
        EXPECT_EQ(m.scroll(), QPoint());
        EXPECT_EQ(m.bars().horizontal, c.horizontalBar) << c.plan.width();
        EXPECT_FALSE(m.bars().vertical) << c.plan.width();
        if (!c.horizontalBar) {
            EXPECT_LE(m.contentSize().width(), c.available.width());
            EXPECT_LE(m.contentSize().height(), c.available.height());
        }
    }
}

TEST(ZoomModel, StepsGoFromTenToEightHundredPercent) {
    struct Case {
        qreal from;
        qreal up;
        qreal down;
    };
    const Case cases[] = {
        {1.0, 1.25, 0.75},    {0.54, 2.0 / 3, 0.5}, // between steps: the neighbouring ones
        {0.1, 0.15, 0.1},     {8.0, 8.0, 6.0},      // the ends stay
        {0.05, 0.1, 0.1},     {20.0, 8.0, 8.0},     // beyond the ends: back inside
        {1.0 / 3, 0.5, 0.25},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ZoomModel::stepUp(c.from), c.up, 1e-9) << c.from;
        EXPECT_NEAR(ZoomModel::stepDown(c.from), c.down, 1e-9) << c.from;
    }
    EXPECT_DOUBLE_EQ(ZoomModel::steps().front(), ZoomModel::MinScale);
    EXPECT_DOUBLE_EQ(ZoomModel::steps().back(), ZoomModel::MaxScale);

    ZoomModel m = model({1000, 800}, {500, 400});
    m.setScale(20, {});
    EXPECT_DOUBLE_EQ(m.scale(), 8.0);
    m.setScale(0.01, {});
    EXPECT_DOUBLE_EQ(m.scale(), 0.1);
    for (int i = 0; i < 40; ++i)
        m.zoomIn({});
    EXPECT_DOUBLE_EQ(m.scale(), 8.0);
    for (int i = 0; i < 40; ++i)
        m.zoomOut({});
    EXPECT_DOUBLE_EQ(m.scale(), 0.1);

    // Without a plan nothing zooms: the area stays as it always was.
    ZoomModel empty = model({}, {500, 400});
    empty.zoomIn({100, 100});
    empty.fit();
    EXPECT_TRUE(empty.view().isIdentity());
}

TEST(ZoomModel, ZoomAroundAPointKeepsThatPlanPointUnderIt) {
    struct Case {
        qreal from;
        QPoint scroll;
        qreal to;
        QPointF anchor;
    };
    const Case cases[] = {
        {1.0, {0, 0}, 2.0, {100, 80}},      {1.0, {300, 200}, 0.75, {251, 10}},
        {0.5, {0, 0}, 8.0, {123, 77}},      {8.0, {4000, 3000}, 6.0, {480, 380}},
        {2.0, {600, 300}, 1.0 / 3, {0, 0}}, {1.0, {10, 10}, 1.25, {483.5, 383.5}},
    };
    for (const Case& c : cases) {
        ZoomModel m = model({2000, 1500}, {500, 400});
        m.setScale(c.from, {});
        m.setScroll(c.scroll);
        ASSERT_EQ(m.scroll(), c.scroll);
        const QPointF before = m.view().toPlan(c.anchor);
        m.setScale(c.to, c.anchor);
        const QPointF after = m.view().toPlan(c.anchor);
        // Scroll positions are whole area pixels: the point moves by less than half of one.
        EXPECT_NEAR(after.x(), before.x(), 0.5 / c.to) << c.from << " -> " << c.to;
        EXPECT_NEAR(after.y(), before.y(), 0.5 / c.to) << c.from << " -> " << c.to;
        EXPECT_FALSE(m.fitted());
    }

    // Near an edge the limits win: the plan does not leave the top left corner.
    ZoomModel m = model({2000, 1500}, {500, 400});
    m.setScale(0.5, {});
    m.setScale(0.25, {400, 300});
    EXPECT_EQ(m.scroll(), QPoint());
}

TEST(ZoomModel, ScrollBarsAndScrollLimits) {
    struct Case {
        QSize plan;
        ZoomModel::Bars bars;
        QSize area;
        QPoint maxScroll;
    };
    const QSize available(500, 400);
    const Case cases[] = {
        {{500, 400}, {false, false}, {500, 400}, {0, 0}},   // fits exactly
        {{1000, 300}, {true, false}, {500, 384}, {500, 0}}, // wide
        {{400, 800}, {false, true}, {484, 400}, {0, 400}},  // tall
        {{1000, 800}, {true, true}, {484, 384}, {516, 416}},
        // A bar for one direction takes the room the other needed.
        {{500, 401}, {true, true}, {484, 384}, {16, 17}},
        {{490, 390}, {false, false}, {500, 400}, {0, 0}},
        {{490, 800}, {true, true}, {484, 384}, {6, 416}},
    };
    for (const Case& c : cases) {
        ZoomModel m = model(c.plan, available);
        EXPECT_EQ(m.bars(), c.bars) << c.plan.width() << "x" << c.plan.height();
        EXPECT_EQ(m.areaSize(), c.area) << c.plan.width() << "x" << c.plan.height();
        EXPECT_EQ(m.maxScroll(), c.maxScroll) << c.plan.width() << "x" << c.plan.height();
        m.setScroll({-5, 99999});
        EXPECT_EQ(m.scroll(), QPoint(0, c.maxScroll.y()));
        m.scrollBy({99999, -99999});
        EXPECT_EQ(m.scroll(), QPoint(c.maxScroll.x(), 0));
    }

    // Zooming out takes the scroll back within the new limits.
    ZoomModel m = model({1000, 800}, available);
    m.setScroll({516, 416});
    m.setScale(0.5, {});
    EXPECT_EQ(m.scroll(), QPoint());
}

TEST(ZoomModel, ANewPlanFitsWhenLargerElseShowsAtActualSize) {
    struct Case {
        QSize plan;
        bool fitted;
        qreal scale;
    };
    const Case cases[] = {
        {{300, 200}, false, 1.0}, {{632, 388}, false, 1.0}, {{633, 388}, true, 632.0 / 633},
        {{1264, 388}, true, 0.5}, {{632, 776}, true, 0.5},
    };
    for (const Case& c : cases) {
        ZoomModel m = model({50, 50}, {632, 388});
        m.setScale(4.0, {30, 30});
        m.openPlan(c.plan);
        EXPECT_EQ(m.fitted(), c.fitted) << c.plan.width();
        EXPECT_NEAR(m.scale(), c.scale, 1e-9) << c.plan.width();
        EXPECT_EQ(m.scroll(), QPoint());
        EXPECT_EQ(m.bars(), ZoomModel::Bars{}) << c.plan.width();
        // At 100 % unscrolled the area shows the plan pixel for pixel.
        EXPECT_EQ(m.view().isIdentity(), !c.fitted);
    }

    // A fitted view follows the space and a changed plan; a zoomed one keeps its scale.
    ZoomModel m = model({50, 50}, {632, 388});
    m.openPlan({1264, 776});
    m.setAvailableSize({316, 388});
    EXPECT_NEAR(m.scale(), 0.25, 1e-9);
    m.setPlanSize({316, 97});
    EXPECT_NEAR(m.scale(), 1.0, 1e-9);
    m.zoomIn({});
    m.setAvailableSize({632, 388});
    EXPECT_NEAR(m.scale(), 1.25, 1e-9);
}
