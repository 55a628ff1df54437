// The kept outline and its markers over a scaled and shifted plan: drawn where the view puts
// the points, at their own size, and hit where they show.
#include "centroid/OutlineLayer.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

QRgb rgb(const QColor& c) {
    return c.rgb() & 0xFFFFFF;
}

} // namespace

TEST(OutlineLayer, MarkersShowAndAreHitWhereTheViewPutsThem) {
    const CentrePoints points{QPointF(40, 30), QPointF(60, 30), QPointF(50, 70)};
    const QVector<QPointF> square = {{20, 20}, {80, 20}, {80, 80}, {20, 80}};
    for (const PlanView& view : {PlanView(), PlanView(2.5, QPointF(13, -7))}) {
        SCOPED_TRACE(view.scale());
        QImage image(300, 260, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter p(&image);
            p.setTransform(view.planToArea());
            OutlineLayer::paint(p, {square, points, false}, view);
        }
        for (CentreMethod m : {CentreMethod::Median, CentreMethod::Mass, CentreMethod::Box}) {
            const QPointF at = view.toArea(*points.point(m));
            EXPECT_EQ(rgb(image.pixel(at.toPoint())), rgb(OutlineLayer::markerColour(m)));
            // The same size at any scale: nothing of it a little beyond its reach.
            const QPoint beyond = (at + QPointF(OutlineLayer::MarkerReach + 2, 0)).toPoint();
            EXPECT_NE(rgb(image.pixel(beyond)), rgb(OutlineLayer::markerColour(m)));
            EXPECT_EQ(OutlineLayer::markerAt(points, at + QPointF(3, -3), view), m);
        }
        EXPECT_FALSE(OutlineLayer::markerAt(points, view.toArea({30, 60}), view).has_value());
        // The outline: one pixel wide along the top edge, wherever the view puts it.
        const QPointF topEdge = view.toArea({50, 20});
        EXPECT_EQ(rgb(image.pixel(topEdge.toPoint())), rgb(OutlineLayer::outlineColour));
        EXPECT_NE(rgb(image.pixel((topEdge + QPointF(0, 2)).toPoint())),
                  rgb(OutlineLayer::outlineColour));
    }
}

TEST(OutlineLayer, MissingPointsHaveNoMarker) {
    const CentrePoints points{std::nullopt, QPointF(60, 30), std::nullopt};
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        OutlineLayer::paint(p, {{{10, 10}, {90, 10}, {90, 90}}, points, true});
    }
    EXPECT_EQ(OutlineLayer::markerAt(points, {60, 30}, PlanView()), CentreMethod::Mass);
    EXPECT_FALSE(OutlineLayer::markerAt(points, {10, 10}, PlanView()).has_value());
    EXPECT_EQ(rgb(image.pixel(60, 30)), rgb(OutlineLayer::markerColour(CentreMethod::Mass)));
    // Handles on the vertices while editing.
    EXPECT_EQ(rgb(image.pixel(90, 90)), rgb(Qt::white));
    EXPECT_EQ(rgb(image.pixel(87, 87)), rgb(OutlineLayer::outlineColour));
}
