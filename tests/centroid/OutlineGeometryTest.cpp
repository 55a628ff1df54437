// The centres computed from a traced outline: centre of mass under the even-odd rule, the
// bounding-rectangle centre, and the three points together.
#include "centroid/OutlineGeometry.h"
#include "centroid/CentrePoints.h"

#include "centroid/AreaCentroid.h"

#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <gtest/gtest.h>

namespace {

QVector<QPointF> polygon(std::initializer_list<QPointF> points) {
    return QVector<QPointF>(points);
}

} // namespace

TEST(OutlineGeometry, CentreOfMassOfKnownShapes) {
    struct Case {
        const char* name;
        QVector<QPointF> outline;
        double area; // 0: no centre of mass
        QPointF mass;
        double tolerance;
    };
    // L: a 200 x 100 bar over a 100 x 200 leg; the two rectangles' first moments give
    // (20000 * (200, 150) + 20000 * (150, 300)) / 40000 = (175, 225).
    const QVector<QPointF> l =
        polygon({{100, 100}, {300, 100}, {300, 200}, {200, 200}, {200, 400}, {100, 400}});
    const Case cases[] = {
        {"rectangle",
         polygon({{100, 100}, {300, 100}, {300, 300}, {100, 300}}),
         40000,
         {200, 200},
         1e-9},
        {"L", l, 40000, {175, 225}, 0.5},
        {"L traced the other way", QVector<QPointF>(l.rbegin(), l.rend()), 40000, {175, 225}, 1e-9},
        // A triangle's centre of mass is the mean of its vertices.
        {"triangle", polygon({{10, 20}, {310, 50}, {70, 260}}), 35100, {130, 110}, 1e-9},
        {"sub-pixel triangle",
         polygon({{0.5, 0.25}, {3.5, 0.25}, {0.5, 2.75}}),
         3.75,
         {1.5, 3.25 / 3},
         1e-12},
        // U: two 100 x 200 arms standing on a 300 x 100 base; (40000 * (150, 100) + 30000 *
        // (150, 250)) / 70000, which lies between the arms, outside the area.
        {"U",
         polygon(
             {{0, 0}, {100, 0}, {100, 200}, {200, 200}, {200, 0}, {300, 0}, {300, 300}, {0, 300}}),
         70000,
         {150, 11500000.0 / 70000},
         1e-9},
        // A bow tie crossing at (100, 100): each lobe counts once, whichever way it turns.
        {"bow tie", polygon({{0, 0}, {200, 200}, {200, 0}, {0, 200}}), 20000, {100, 100}, 1e-9},
        // A square traced twice around: the even-odd rule leaves nothing.
        {"twice around",
         polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}, {100, 0}, {100, 100}, {0, 100}}),
         0,
         {},
         0},
        // A pentagram: the middle pentagon is wrapped twice, so only the five points count
        // (star 11225.70 less pentagon 3468.93), and they balance at the middle.
        {"pentagram",
         polygon({{0.0000000000, -100.0000000000},
                  {58.7785252292, 80.9016994375},
                  {-95.1056516295, -30.9016994375},
                  {95.1056516295, -30.9016994375},
                  {-58.7785252292, 80.9016994375}}),
         7756.7675,
         {0, 0},
         1e-6},
        {"a line", polygon({{0, 0}, {100, 100}, {50, 50}}), 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(double(OutlineGeometry::moments(c.outline).area), c.area,
                    std::max(1e-9, 1e-5 * c.area));
        const std::optional<QPointF> mass = OutlineGeometry::centreOfMass(c.outline);
        if (c.area == 0) {
            EXPECT_FALSE(mass.has_value());
            continue;
        }
        ASSERT_TRUE(mass.has_value());
        EXPECT_NEAR(mass->x(), c.mass.x(), c.tolerance);
        EXPECT_NEAR(mass->y(), c.mass.y(), c.tolerance);
    }
}

TEST(OutlineGeometry, SelfCrossingOutlineUsesTheEvenOddArea) {
    // Edges (0,0)-(300,150) and (300,0)-(0,300) cross at (200, 100). The left lobe is the
    // triangle (0,0), (200,100), (0,300); the right one (200,100), (300,150), (300,0).
    const QVector<QPointF> bowTie = polygon({{0, 0}, {300, 150}, {300, 0}, {0, 300}});
    const double leftArea = 300.0 * 200 / 2, rightArea = 150.0 * 100 / 2;
    const QPointF left = (QPointF(0, 0) + QPointF(200, 100) + QPointF(0, 300)) / 3;
    const QPointF right = (QPointF(200, 100) + QPointF(300, 150) + QPointF(300, 0)) / 3;
    const QPointF expected = (left * leftArea + right * rightArea) / (leftArea + rightArea);

    const OutlineGeometry::Moments m = OutlineGeometry::moments(bowTie);
    EXPECT_NEAR(double(m.area), leftArea + rightArea, 1e-6);
    const std::optional<QPointF> mass = OutlineGeometry::centreOfMass(bowTie);
    ASSERT_TRUE(mass.has_value());
    EXPECT_NEAR(mass->x(), expected.x(), 1e-9);
    EXPECT_NEAR(mass->y(), expected.y(), 1e-9);

    // The plain shoelace sum would subtract the lobes, as they turn opposite ways.
    long double shoelace = 0;
    for (int i = 0; i < bowTie.size(); ++i) {
        const QPointF a = bowTie[i], b = bowTie[(i + 1) % bowTie.size()];
        shoelace += (long double)a.x() * b.y() - (long double)b.x() * a.y();
    }
    EXPECT_NEAR(std::abs(double(shoelace / 2)), leftArea - rightArea, 1e-6);
}

TEST(OutlineGeometry, CentreOfMassMatchesTheFilledPixels) {
    // A zigzag crossing itself several times: the centre of the pixels the even-odd fill
    // covers (each pixel's middle) lies within half a pixel of the exact centre.
    const QVector<QPointF> zigzag =
        polygon({{10, 10}, {390, 200}, {10, 390}, {390, 390}, {200, 10}, {120, 300}, {390, 10}});
    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawPolygon(QPolygonF(zigzag), Qt::OddEvenFill);
    }
    double sx = 0, sy = 0, n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == 0) {
                sx += x + 0.5;
                sy += y + 0.5;
                ++n;
            }
    const std::optional<QPointF> mass = OutlineGeometry::centreOfMass(zigzag);
    ASSERT_TRUE(mass.has_value());
    EXPECT_NEAR(double(OutlineGeometry::moments(zigzag).area), n, n * 0.01);
    EXPECT_NEAR(mass->x(), sx / n, 0.5);
    EXPECT_NEAR(mass->y(), sy / n, 0.5);
}

TEST(OutlineGeometry, BoxCentre) {
    EXPECT_FALSE(OutlineGeometry::boxCentre({}).has_value());
    EXPECT_EQ(OutlineGeometry::boxCentre(polygon({{3, 4}})), QPointF(3, 4));
    EXPECT_EQ(OutlineGeometry::boxCentre(polygon({{10, 50}, {301, 20}, {40, 101}})),
              QPointF(155.5, 60.5));
}

TEST(CentrePoints, RectangleGivesOnePointThreeTimes) {
    const QVector<QPointF> rectangle = polygon({{100, 100}, {300, 100}, {300, 300}, {100, 300}});
    QImage plan(400, 400, QImage::Format_RGB32);
    plan.fill(Qt::white);
    const CentrePoints points =
        CentrePoints::of(rectangle, CentrePoints::medianOn(plan, rectangle));
    for (CentreMethod m : {CentreMethod::Median, CentreMethod::Mass, CentreMethod::Box}) {
        ASSERT_TRUE(points.point(m).has_value()) << int(m);
        EXPECT_EQ(*points.point(m), QPointF(200, 200)) << int(m);
    }
}

TEST(CentrePoints, MedianIsTheAreaMeasurement) {
    QImage plan(400, 400, QImage::Format_RGB32);
    plan.fill(Qt::white);
    // The same pixel the tracing's measurement gives, from the rounded vertices.
    const QVector<QPoint> triangle = {{100, 100}, {300, 100}, {100, 300}};
    const CentroidOutcome measured = AreaCentroid::compute(plan, triangle);
    ASSERT_EQ(measured.status, CentroidOutcome::Status::Ok);
    EXPECT_EQ(CentrePoints::medianOn(plan, polygon({{100.4, 99.6}, {300, 100}, {99.5, 300}})),
              QPointF(measured.point));
    // Too small to measure: no median.
    EXPECT_FALSE(CentrePoints::medianOn(plan, polygon({{10, 10}, {20, 10}, {20, 20}})));
}

TEST(CentrePoints, StoredMethod) {
    EXPECT_EQ(CentrePoints::methodFromStored(0), CentreMethod::Median);
    EXPECT_EQ(CentrePoints::methodFromStored(1), CentreMethod::Mass);
    EXPECT_EQ(CentrePoints::methodFromStored(2), CentreMethod::Box);
    EXPECT_EQ(CentrePoints::methodFromStored(3), CentreMethod::Median);
    EXPECT_EQ(CentrePoints::methodFromStored(-1), CentreMethod::Median);
}
