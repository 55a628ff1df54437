/*
 * Checks how SceneComposer layers a scene into an image the size of the area: the picture at the
 * top left over the background, the bearing lines from the overlay's table, the banner under the
 * picture, the compass and a picking layer on top, and the mark pins. The helpers build a
 * SceneState from a small line table and a half-green plan image. pictureOnly empties the overlay
 * to give a line-free reference, so tests can compare whole images. The scrolled-centre test also
 * requires WorkScene::of on a WorkModel, and SceneComposer::paint under a 2x painter transform, to
 * draw the same lines as compose.
 */
#include "render/SceneComposer.h"
#include "render/BearingGeometry.h"
#include "render/MarkPins.h"
#include "render/WorkScene.h"

#include "lines/LineTableModel.h"
#include "work/WorkModel.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

// Fills the area outside the picture. Tests compare pixels with it to tell picture from
// background.
const QColor Background(200, 200, 200);
// The colour that line pixels are compared with, by exact equality.
const QColor LineRed(255, 0, 0);

// A small table: lines at 45, 135, 225 and 315 degrees, red, with one-character labels.
struct Table {
    // Keyed by (row, column), both counted from 1. Column 1 holds the bearing, column 2 the label
    // and column 4 the value 255. Any key not listed reads as an empty string.
    std::map<std::pair<int, int>, QString> cells{
        {{1, 1}, "45"},  {{1, 2}, "東"},  {{1, 4}, "255"}, {{2, 1}, "135"},
        {{2, 2}, "南"},  {{2, 4}, "255"}, {{3, 1}, "225"}, {{3, 2}, "西"},
        {{3, 4}, "255"}, {{4, 1}, "315"}, {{4, 2}, "北"},  {{4, 4}, "255"},
    };
    // Only the cell callback is filled in; every other OverlayInputs field keeps its default.
    OverlayInputs inputs() const {
        OverlayInputs in;
        // Captures this, so the returned inputs are only usable while this Table lives. The test
        // functions keep it alive for their whole run.
        in.cell = [this](int r, int c) {
            auto it = cells.find({r, c});
            return it == cells.end() ? QString() : it->second;
        };
        return in;
    }
};

// White with its top-left quarter green, so position, scaling and clipping show in the pixels. For
// example, 300x200 gets a 150x100 green block.
QImage plan(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.fillRect(QRect(QPoint(0, 0), size / 2), QColor(0, 128, 0));
    return image;
}

// The centre uses integer division of the area's size, so 200x160 gives (100, 80) and a width of
// 121 would give 60.
SceneState scene(const Table& table, QSize area, QImage picture) {
    SceneState s;
    s.area = area;
    s.picture = picture;
    s.background = Background;
    s.centre = QPointF(area.width() / 2, area.height() / 2);
    s.overlay = table.inputs();
    return s;
}

// The scene with an empty table: what the area shows without any overlay.
QImage pictureOnly(SceneState s) {
    // With no rows, no lines can be drawn, which gives the reference image for equality checks.
    s.overlay.rowCount = 0;
    return SceneComposer::compose(s);
}

TEST(SceneComposer, PictureAtTopLeftClippedOrBesideTheBackground) {
    const Table table;
    // The three cases are a picture larger than the area, one smaller than it, and one the same
    // size.
    struct Case {
        QSize area;
        QSize picture;
    } cases[] = {{{120, 80}, {300, 200}}, {{120, 80}, {50, 30}}, {{120, 80}, {120, 80}}};
    for (const Case& c : cases) {
        SceneState s = scene(table, c.area, plan(c.picture));
        // Without lines, every pixel must come from either the picture or the background.
        s.overlay.rowCount = 0;
        const QImage image = SceneComposer::compose(s);
        EXPECT_EQ(image.size(), c.area);
        EXPECT_EQ(image.format(), QImage::Format_RGB32);
        for (int y = 0; y < c.area.height(); ++y)
            for (int x = 0; x < c.area.width(); ++x) {
                // Inside the picture's extent each pixel must equal the picture's own pixel, so it
                // is neither scaled nor moved. For example, with a 50x30 picture in a 120x80 area,
                // (60, 10) must be Background.
                const QColor want = x < c.picture.width() && y < c.picture.height()
                                        ? s.picture.pixelColor(x, y)
                                        : Background;
                ASSERT_EQ(image.pixelColor(x, y), want) << x << "," << y;
            }
    }
}

TEST(SceneComposer, LinesOnlyWithTheToggleDownAndOutsideAreaPicking) {
    const Table table;
    const SceneState base = scene(table, {200, 160}, plan({200, 160}));
    const QImage bare = pictureOnly(base);
    // A point built from the centre (100, 80), a distance of 30 and bearing 135. The row-2 line
    // must cover it.
    const QPoint onLine = BearingGeometry::polarPoint(100, 80, 30, 135);

    const QImage drawn = SceneComposer::compose(base);
    EXPECT_EQ(drawn.pixelColor(onLine), LineRed);

    struct Case {
        const char* name;
        bool toggle;
        bool centroid;
    } hidden[] = {{"toggle up", false, false}, {"area picking", true, true}, {"both", false, true}};
    // With the toggle up, in area picking, or both, the whole image must equal the line-free one,
    // not merely lack red at one point.
    for (const Case& c : hidden) {
        SceneState s = base;
        s.drawOverlay = c.toggle;
        s.centroidMode = c.centroid;
        EXPECT_EQ(SceneComposer::compose(s), bare) << c.name;
    }
}

TEST(SceneComposer, BadNumberIsReportedAlsoWithTheToggleUpButNotWhilePicking) {
    Table table;
    // Row 2's bearing becomes unreadable, and the error text must quote it as written.
    table.cells[{2, 1}] = "1x5";
    SceneState s = scene(table, {100, 100}, QImage());

    OverlayResult result;
    SceneComposer::compose(s, &result);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains("1x5")) << result.error.toStdString();

    // The table is still read with the toggle up, so the error is reported while the image stays
    // line-free.
    s.drawOverlay = false;
    const QImage image = SceneComposer::compose(s, &result);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(image, pictureOnly(s));

    // While an area is picked, result.ok is expected to be true despite the bad cell.
    s.centroidMode = true;
    SceneComposer::compose(s, &result);
    EXPECT_TRUE(result.ok);
}

TEST(SceneComposer, BannerLiesUnderThePicture) {
    const Table table;
    // With no picture the whole area is background, so a banner would be visible.
    SceneState s = scene(table, {300, 200}, QImage());
    s.overlay.rowCount = 0;
    s.showBanner = true;
    const QImage withBanner = SceneComposer::compose(s);
    s.showBanner = false;
    EXPECT_NE(withBanner, SceneComposer::compose(s)) << "banner drawn on the empty area";

    // A 300x200 plan covers the whole 300x200 area, so with the banner on, the result must still
    // equal the banner-free image.
    s.picture = plan({300, 200});
    s.showBanner = true;
    EXPECT_EQ(SceneComposer::compose(s), pictureOnly(s)) << "a covering plan hides the banner";
}

TEST(SceneComposer, CompassOverTheLinesAndPickingLayerOnTop) {
    const Table table;
    SceneState s = scene(table, {200, 160}, QImage());
    // The white background makes the compass square's inverted corner come out black.
    s.background = Qt::white;
    const QImage noCompass = SceneComposer::compose(s);
    s.showCompass = true;
    s.compassTopLeft = QPoint(10, 20);
    s.compassSize = 60;
    const QImage withCompass = SceneComposer::compose(s);
    // The rose inverts the white corner of its rounded square to black; outside it nothing.
    EXPECT_EQ(withCompass.pixelColor(10 + 30, 20 + 1), QColor(Qt::black));
    for (int y = 0; y < 160; ++y) {
        for (int x = 0; x < 200; ++x) {
            // Only the 60x60 square at (10, 20) may differ from the compass-free image.
            if (!QRect(10, 20, 60, 60).contains(x, y)) {
                ASSERT_EQ(withCompass.pixel(x, y), noCompass.pixel(x, y)) << x << "," << y;
            }
        }
    }

    // The picking layer uses (254, 0, 0), one step off LineRed, and fills the area. It must win
    // both at (40, 50), inside the compass square, and at the centre (100, 80), where the lines
    // meet.
    s.pickingLayer = [](QPainter& p) { p.fillRect(QRect(0, 0, 200, 160), QColor(254, 0, 0)); };
    const QImage picked = SceneComposer::compose(s);
    EXPECT_EQ(picked.pixelColor(40, 50), QColor(254, 0, 0));
    EXPECT_EQ(picked.pixelColor(100, 80), QColor(254, 0, 0));
}

// Red within a pixel of every point of the line from the centre at the bearing that lies at
// least `margin` pixels inside the image (clear of the labels at the borders); false when the
// line never gets there.
bool redAlong(const QImage& image, QPointF centre, double bearing, int margin, qreal scale = 1) {
    // Bearings run clockwise from up: 0 steps to (0, -1), 90 to (1, 0), and 135 down and to the
    // right.
    const double rad = bearing * 3.14159265358979323846 / 180;
    const QPointF step(std::sin(rad), -std::cos(rad));
    // The walk is long enough to cross the whole image even from a centre far outside it.
    const double far =
        std::hypot(std::abs(centre.x()) + image.width(), std::abs(centre.y()) + image.height());
    bool crossed = false;
    for (double t = 0; t < far; t += 1) {
        // Scale maps area coordinates to image pixels; it is 2 for the doubled page.
        const QPointF at = (centre + t * step) * scale;
        // Points within the margin of an edge are skipped rather than failed, so the border labels
        // don't count against the line.
        if (at.x() < margin || at.y() < margin || at.x() > image.width() - 1 - margin ||
            at.y() > image.height() - 1 - margin)
            continue;
        crossed = true;
        const QPoint p = at.toPoint();
        bool near = false;
        // A 3x3 neighbourhood allows for rounding between the traced point and the drawn pixels.
        for (int dy = -1; dy <= 1 && !near; ++dy)
            for (int dx = -1; dx <= 1 && !near; ++dx)
                near = image.valid(p.x() + dx, p.y() + dy) &&
                       image.pixelColor(p.x() + dx, p.y() + dy) == LineRed;
        if (!near)
            return false;
    }
    return crossed;
}

// Zoomed in and scrolled, the centre lies outside the area: the shown image, its copy and
// saves, and the painted page (PDF, print) all get the lines, from the centre where it is.
TEST(SceneComposer, ACentreScrolledOutOfTheAreaStillGetsItsLines) {
    const Table table;
    const QSize area(200, 160);
    const QPointF centre(100, 80); // on the plan
    struct Case {
        const char* what;
        // Each view puts the plan point (100, 80) outside the 200x160 area, which the ASSERT
        // further down confirms case by case.
        PlanView view;
    } cases[] = {
        {"zoomed, scrolled right: centre to the left", PlanView(2, {-230, -80})},
        {"scrolled down: centre above", PlanView(1, {0, -110})},
        {"zoomed, centre to the right", PlanView(4, {-172, -241})},
        {"zoomed out, centre below and right", PlanView(0.5, {165, 135})},
        {"far in: centre above and left", PlanView(8, {-828, -663})},
    };
    // The same table is written into a WorkModel, so WorkScene::of must build a scene that draws
    // the same lines.
    WorkModel work;
    work.setPlan(plan({400, 300}), PlanSource());
    work.setCentre(centre);
    work.setCompassShown(false);
    // Rows and columns start at 1 to match the table's keys; cells the table lacks are written as
    // empty.
    for (int row = 1; row < LineTableModel::Rows; ++row)
        for (int col = 1; col < LineTableModel::Columns; ++col)
            work.lineTable().setCell(row, col, table.inputs().cell(row, col));

    for (const Case& c : cases) {
        SceneState s = scene(table, area, plan({400, 300}));
        s.view = c.view;
        s.centre = centre;
        // The centre in area coordinates, after the view's scale and offset.
        const QPoint from = s.centreInArea();
        ASSERT_FALSE(QRect(QPoint(0, 0), area).contains(from)) << c.what;

        OverlayResult result;
        const QImage shown = SceneComposer::compose(s, &result);
        EXPECT_TRUE(result.ok) << c.what << ": " << result.error.toStdString();
        const QImage fromWork = SceneComposer::compose(WorkScene::of(work, c.view, area));

        // The page: twice the area, so the scene is drawn under a transform as on paper.
        QImage page(area * 2, QImage::Format_RGB32);
        page.fill(Qt::white);
        OverlayResult painted;
        {
            QPainter painter(&page);
            painter.scale(2, 2);
            // Painted at 1.0 under a 2x painter transform. The page is then traced with doubled
            // scale and margin, 40 instead of 20.
            painted = SceneComposer::paint(painter, s, 1.0);
        }
        EXPECT_TRUE(painted.ok) << c.what << ": " << painted.error.toStdString();

        int crossing = 0;
        for (double bearing : {45.0, 135.0, 225.0, 315.0}) {
            // Not every line crosses the area. Each line must agree across shown, fromWork and
            // page, and at least one must cross.
            const bool onScreen = redAlong(shown, from, bearing, 20);
            crossing += onScreen;
            EXPECT_EQ(redAlong(fromWork, from, bearing, 20), onScreen) << c.what << " " << bearing;
            EXPECT_EQ(redAlong(page, QPointF(from), bearing, 40, 2), onScreen)
                << c.what << " " << bearing;
        }
        EXPECT_GT(crossing, 0) << c.what;
    }
}

} // namespace

namespace {

TEST(SceneComposer, MarkPinsStandOnTheirPlanPointsAtAnyZoomAndGoWhileAnAreaIsPicked) {
    const Table table;
    const QColor pinRed(220, 30, 30);
    const struct {
        PlanView view;
        bool picking;
        bool pinShown;
    } cases[] = {
        {PlanView(), false, true},
        {PlanView(2.0, QPointF(-30, 10)), false, true},
        {PlanView(0.5, QPointF(7, 3)), false, true},
        {PlanView(2.0, QPointF(-30, 10)), true, false},
    };
    for (const auto& c : cases) {
        SceneState s = scene(table, QSize(200, 150), plan(QSize(120, 90)));
        s.overlay.rowCount = 0;
        s.view = c.view;
        s.marks = {{QStringLiteral("玄関"), QPointF(60, 50)}};
        s.centroidMode = c.picking;
        const QImage image = SceneComposer::compose(s);
        // The pin head sits Stem pixels above the mark's area pixel. It is pinRed unless an area
        // is being picked, yet markAt finds index 0 there in every case and -1 twenty pixels
        // higher.
        const QPoint head = c.view.areaPixelOf(QPointF(60, 50)) - QPoint(0, MarkPins::Stem);
        EXPECT_EQ(image.pixelColor(head) == pinRed, c.pinShown)
            << c.view.scale() << (c.picking ? " picking" : "");
        EXPECT_EQ(MarkPins::markAt(s.marks, c.view, head), 0);
        EXPECT_EQ(MarkPins::markAt(s.marks, c.view, head + QPoint(0, -20)), -1);
    }
}

} // namespace
