// Where a point kept on the plan shows, and which plan point a press keeps: at any zoom and
// scroll a press keeps the point that shows at the pressed pixel.
#include "view/PlanView.h"

#include <gtest/gtest.h>

namespace {

TEST(PlanViewTest, APressedPixelShowsItsPlanPointAgainAtAnyZoom) {
    const qreal scales[] = {0.1, 0.34, 0.5, 1.0, 1.25, 2.5, 8.0};
    const QPointF offsets[] = {{0, 0}, {-33.0, -21.0}, {17.5, 4.25}, {-1234.75, -567.125}};
    for (const qreal scale : scales) {
        for (const QPointF offset : offsets) {
            const PlanView view(scale, offset);
            for (int x = 0; x < 640; x += 7) {
                for (int y = 0; y < 400; y += 11) {
                    const QPoint pressed(x, y);
                    ASSERT_EQ(view.areaPixelOf(view.planPointAt(pressed)), pressed)
                        << "scale " << scale << " offset " << offset.x() << "," << offset.y();
                }
            }
        }
    }
}

TEST(PlanViewTest, AtActualSizeThePlanPointIsTheAreaPixel) {
    const PlanView view;
    for (const QPoint p : {QPoint(0, 0), QPoint(213, 161), QPoint(-5, 7)}) {
        EXPECT_EQ(view.planPointAt(p), QPointF(p));
        EXPECT_EQ(view.areaPixelOf(QPointF(p)), p);
    }
}

} // namespace
