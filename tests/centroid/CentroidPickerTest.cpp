#include "centroid/CentroidPicker.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

QImage paintOnWhite(const CentroidPicker& picker, QSize size = QSize(100, 100)) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    picker.paint(p);
    return image;
}

QRgb rgbAt(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFFu;
}

} // namespace

TEST(CentroidPicker, PressesTraceAndFinish) {
    CentroidPicker picker;
    using Press = CentroidPicker::Press;

    EXPECT_EQ(picker.press(Qt::RightButton, {5, 5}), Press::NothingTraced);
    EXPECT_EQ(picker.vertexCount(), 0);
    EXPECT_FALSE(picker.rubberActive());

    EXPECT_EQ(picker.press(Qt::LeftButton, {10, 20}), Press::Added);
    EXPECT_TRUE(picker.rubberActive());
    EXPECT_EQ(picker.rubberStart(), QPoint(10, 20));
    EXPECT_EQ(picker.rubberEnd(), QPoint(12, 20)); // the two-pixel mark

    EXPECT_TRUE(picker.move({40, 25}));
    EXPECT_EQ(picker.rubberEnd(), QPoint(40, 25));

    // Any button but the right one places a vertex.
    EXPECT_EQ(picker.press(Qt::MiddleButton, {50, 60}), Press::Added);
    EXPECT_EQ(picker.rubberStart(), QPoint(50, 60));
    EXPECT_EQ(picker.vertices(), QVector<QPoint>({{10, 20}, {50, 60}}));

    EXPECT_EQ(picker.press(Qt::RightButton, {70, 70}), Press::Finish);
    EXPECT_FALSE(picker.rubberActive());
    EXPECT_EQ(picker.vertexCount(), 2);
    EXPECT_FALSE(picker.move({1, 1}));
}

TEST(CentroidPicker, IgnoresVerticesBeyondCapacity) {
    CentroidPicker picker;
    for (int i = 0; i < AreaCentroid::MaxVertices; ++i)
        ASSERT_EQ(picker.press(Qt::LeftButton, {i % 100, i / 100}), CentroidPicker::Press::Added);
    EXPECT_EQ(picker.press(Qt::LeftButton, {7, 7}), CentroidPicker::Press::Full);
    EXPECT_EQ(picker.vertexCount(), AreaCentroid::MaxVertices);
    EXPECT_EQ(picker.rubberStart(), QPoint(1023 % 100, 1023 / 100));
    // Finishing still works with a full trace.
    EXPECT_EQ(picker.press(Qt::RightButton, {7, 7}), CentroidPicker::Press::Finish);
}

TEST(CentroidPicker, DrawsRedEdgesAndXorBand) {
    CentroidPicker picker;
    picker.press(Qt::LeftButton, {10, 10});
    picker.press(Qt::LeftButton, {60, 10});

    QImage image = paintOnWhite(picker);
    for (int x = 10; x < 60; ++x)
        ASSERT_EQ(rgbAt(image, x, 10), 0xFF0000u) << x;
    // Fuchsia over white in XOR is green; the mark is two pixels long.
    EXPECT_EQ(rgbAt(image, 60, 10), 0x00FF00u);
    EXPECT_EQ(rgbAt(image, 61, 10), 0x00FF00u);
    EXPECT_EQ(rgbAt(image, 62, 10), 0xFFFFFFu);
    EXPECT_EQ(qAlpha(image.pixel(60, 10)), 255);

    // The band follows the mouse; over the red edge it shows red XOR fuchsia. Lines leave
    // out their last pixel: the edge ends before the new vertex, where the band starts.
    picker.move({60, 40});
    image = paintOnWhite(picker);
    EXPECT_EQ(rgbAt(image, 60, 20), 0x00FF00u);
    EXPECT_EQ(rgbAt(image, 61, 10), 0xFFFFFFu);
    EXPECT_EQ(rgbAt(image, 60, 10), 0x00FF00u);
    picker.move({20, 10});
    image = paintOnWhite(picker);
    EXPECT_EQ(rgbAt(image, 40, 10), 0xFF0000u ^ 0xFF00FFu);
    EXPECT_EQ(rgbAt(image, 21, 10), 0xFF0000u ^ 0xFF00FFu);
    EXPECT_EQ(rgbAt(image, 20, 10), 0xFF0000u);

    // After the finish only the edges stay; no closing edge is drawn.
    picker.press(Qt::LeftButton, {10, 60});
    picker.press(Qt::RightButton, {0, 0});
    image = paintOnWhite(picker);
    EXPECT_EQ(rgbAt(image, 20, 20), 0xFFFFFFu);
    EXPECT_EQ(rgbAt(image, 35, 35), 0xFF0000u);
    EXPECT_EQ(rgbAt(image, 10, 35), 0xFFFFFFu);
    EXPECT_EQ(rgbAt(image, 11, 60), 0xFFFFFFu);
}

TEST(CentroidPicker, ShowsFillWhileMeasured) {
    CentroidPicker picker;
    for (QPoint p : {QPoint(10, 10), QPoint(50, 10), QPoint(50, 50), QPoint(10, 50)})
        picker.press(Qt::LeftButton, p);
    picker.press(Qt::RightButton, {0, 0});
    picker.setFill(254);
    QImage image = paintOnWhite(picker);
    for (QPoint p : {QPoint(30, 30), QPoint(10, 10), QPoint(10, 50), QPoint(50, 30)})
        EXPECT_EQ(rgbAt(image, p.x(), p.y()), 0xFE0000u) << p.x() << "," << p.y();
    EXPECT_EQ(rgbAt(image, 51, 30), 0xFFFFFFu);

    picker.setFill(-1);
    image = paintOnWhite(picker);
    EXPECT_EQ(rgbAt(image, 30, 30), 0xFFFFFFu);
}

// Zoomed, the vertices go on the plan where the pointer was, to a fraction of a plan pixel;
// the edges, the fill and the band's start are drawn where the plan shows, the band's end at
// the pointer.
TEST(CentroidPicker, KeepsVerticesOnThePlanAndDrawsThemThroughTheView) {
    const PlanView twice(2.0, QPointF(-20, -10));
    CentroidPicker picker;
    picker.press(Qt::LeftButton, twice.toPlan(QPointF(21, 30)), QPoint(21, 30));
    picker.press(Qt::LeftButton, twice.toPlan(QPointF(81, 30)), QPoint(81, 30));
    picker.press(Qt::LeftButton, twice.toPlan(QPointF(81, 90)), QPoint(81, 90));
    EXPECT_EQ(picker.planVertices(), (QVector<QPointF>{{20.5, 20}, {50.5, 20}, {50.5, 50}}));
    EXPECT_EQ(picker.vertices(), (QVector<QPoint>{{21, 20}, {51, 20}, {51, 50}}));
    EXPECT_EQ(picker.rubberEnd(), QPoint(83, 90));

    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        picker.paint(p, twice);
    }
    EXPECT_EQ(rgbAt(image, 50, 30), 0xFF0000u);
    EXPECT_EQ(rgbAt(image, 81, 60), 0xFF0000u);
    EXPECT_EQ(rgbAt(image, 50, 20), 0xFFFFFFu) << "drawn without the view";
    EXPECT_EQ(rgbAt(image, 81, 90), 0x00FF00u) << "the band starts at the last vertex";
    EXPECT_EQ(rgbAt(image, 82, 90), 0x00FF00u);

    // The fill covers the plan pixels of the polygon, each as large as it shows.
    picker.press(Qt::RightButton, {0, 0});
    picker.setFill(254);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        picker.paint(p, twice);
    }
    EXPECT_EQ(rgbAt(image, 75, 40), 0xFE0000u);
    EXPECT_EQ(rgbAt(image, 82, 80), 0xFE0000u);
    EXPECT_EQ(rgbAt(image, 40, 80), 0xFFFFFFu);
}
