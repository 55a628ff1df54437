// Zoom and scroll in the main window: the keys, buttons, wheel and middle drag, a new plan's
// first zoom, and what belongs to the plan staying on it (the centre, the traced outline,
// the measured point). At 100 % unscrolled the area is what it always was.
#include "ShownWindow.h"
#include "app/AreaPickTool.h"
#include "app/CompassBox.h"
#include "app/MainWindow.h"
#include "app/PlanCommands.h"
#include "lines/LineTableModel.h"
#include "render/SceneComposer.h"
#include "settings/DeclinationDialog.h"
#include "support/PictureFixtures.h"
#include "support/ScriptedFeedback.h"
#include "support/TestData.h"
#include "support/WindowParts.h"
#include "view/PictureArea.h"
#include "view/PlanViewport.h"
#include "work/WorkModel.h"

#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>

namespace {

// A plan whose every pixel differs from its neighbours, so that a shift by one shows.
QImage patternPlan(QSize size) {
    // Each pixel gets red (x*7) mod 256, green (y*5) mod 256 and blue ((x+y)*3) & 0x7F; for
    // example (10,4) gives (70,20,42) and (11,4) gives (77,20,45).
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        // Format_RGB32 stores one 32-bit QRgb per pixel, so a scan line can be written as an array
        // of QRgb.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = qRgb((x * 7) & 0xFF, (y * 5) & 0xFF, ((x + y) * 3) & 0x7F);
    }
    return image;
}

// Each test starts with the window active and its start-up feedback cleared, because the Ctrl key
// clicks below are sent to the window and must reach its shortcuts.
class ZoomWindow : public ShownWindow {
protected:
    void SetUp() override {
        ShownWindow::SetUp();
        // A fatal failure in the base set-up leaves no usable window, so the rest of the set-up is
        // skipped.
        if (HasFatalFailure())
            return;
        win->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(win.get()));
        feedback.clear();
    }

    void openPlan(QSize size) {
        // showNewPlan applies a new plan's first zoom: fitted when the plan is larger than the
        // area, otherwise 100 % at the top left.
        win->plans()->takePicture(PictureFixtures::readOf(patternPlan(size)), {});
        win->plans()->showNewPlan();
    }
    const ZoomModel& zoom() const { return win->planViewport()->model(); }
    PlanView view() const { return win->planView(); }
    PictureArea* area() const { return win->pictureArea(); }
    QImage shown() const { return area()->image(); }

    // The event is sent synchronously with an angle delta and no pixel delta; 120 is one notch of
    // a standard wheel, so {0, -120} is one notch towards the user.
    void wheel(QPoint at, QPoint angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWheelEvent event(QPointF(at), area()->mapToGlobal(QPointF(at)), QPoint(), angle,
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(area(), &event);
    }
    // Raw events are used so that moves can carry a held button, which the middle drag needs.
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(at), area()->mapToGlobal(QPointF(at)), button, held,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(area(), &event);
    }
    void click(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(area(), button, Qt::NoModifier, at);
    }
};

} // namespace

TEST_F(ZoomWindow, ANewPlanOpensFittedWhenLargerThanTheAreaElseAtActualSize) {
    openPlan({1800, 1200});
    const QSize space = win->planViewport()->size();
    // The fitted scale is the smaller of the two ratios; for a 900 by 500 viewport that is
    // min(0.5, 0.4167), so the whole plan shows with no scroll bars.
    EXPECT_NEAR(zoom().scale(), std::min(space.width() / 1800.0, space.height() / 1200.0), 1e-9);
    EXPECT_TRUE(win->planViewport()->horizontalBar()->isHidden());
    EXPECT_TRUE(win->planViewport()->verticalBar()->isHidden());
    EXPECT_EQ(area()->size(), space);

    // Zoomed, then a small plan: 100 % at the top left.
    win->planViewport()->zoomTo(4.0, {100, 100});
    openPlan({300, 200});
    EXPECT_TRUE(view().isIdentity());
    EXPECT_EQ(area()->size(), space);
}

TEST_F(ZoomWindow, KeysButtonsAndMenuItemsZoom) {
    openPlan({1800, 1200});
    // The fitted scale is measured right after opening, as the expected value for the Ctrl+9 step.
    const qreal fit = zoom().scale();
    struct Step {
        int key;
        const char* button;
        const char* action;
        qreal scale;
    };
    // The expected scales trace 1.0, then 1.25 and 1.5 going in, back to 1.25 and 1.0 going out,
    // then 0.75, then the fitted scale.
    const Step steps[] = {
        {Qt::Key_0, "actualSizeButton", "actualSizeAction", 1.0},
        {Qt::Key_Plus, "zoomInButton", "zoomInAction", 1.25},
        {Qt::Key_Equal, nullptr, nullptr, 1.5},
        {Qt::Key_Minus, "zoomOutButton", "zoomOutAction", 1.25},
        {Qt::Key_Minus, "zoomOutButton", "zoomOutAction", 1.0},
        {Qt::Key_Minus, "zoomOutButton", "zoomOutAction", 0.75},
        {Qt::Key_9, "fitButton", "fitAction", fit},
    };
    // Way 0 uses the keys, way 1 the tool buttons, way 2 the menu actions; a step with no button
    // or action calls zoomIn directly, so every way goes through the same scales.
    for (int way = 0; way < 3; ++way) {
        // Each way starts at 1.25, so the first step, actual size, is a real change.
        win->planViewport()->actualSize();
        win->planViewport()->zoomIn();
        for (const Step& s : steps) {
            if (way == 0)
                QTest::keyClick(win.get(), Qt::Key(s.key), Qt::ControlModifier);
            else if (way == 1 && s.button)
                QTest::mouseClick(part<QToolButton>(win, QString::fromLatin1(s.button)),
                                  Qt::LeftButton);
            else if (way == 2 && s.action)
                part<QAction>(win, QString::fromLatin1(s.action))->trigger();
            else
                win->planViewport()->zoomIn();
            EXPECT_NEAR(zoom().scale(), s.scale, 1e-9) << "way " << way << " key " << s.key;
        }
    }
}

TEST_F(ZoomWindow, WheelScrollsAndZoomsAroundThePointerMiddleDragPans) {
    openPlan({1800, 1200});
    win->planViewport()->actualSize();
    win->planViewport()->horizontalBar()->setValue(0);
    win->planViewport()->verticalBar()->setValue(0);
    ASSERT_EQ(zoom().scroll(), QPoint());

    // One notch down scrolls 60 pixels down; with Shift the same notch scrolls 60 pixels right.
    wheel({200, 150}, {0, -120});
    EXPECT_EQ(zoom().scroll(), QPoint(0, 60));
    wheel({200, 150}, {0, -120}, Qt::ShiftModifier);
    EXPECT_EQ(zoom().scroll(), QPoint(60, 60));
    EXPECT_EQ(win->planViewport()->horizontalBar()->value(), 60);
    EXPECT_EQ(win->planViewport()->verticalBar()->value(), 60);

    // Ctrl+wheel: one step per notch, the plan point under the pointer stays there.
    const QPoint pointer(250, 170);
    const QPointF under = view().toPlan(QPointF(pointer));
    // Two notches up with Ctrl go two steps, 1.0 to 1.5; one notch down goes back to 1.25, and the
    // plan point under the pointer stays within half a pixel.
    wheel(pointer, {0, 240}, Qt::ControlModifier);
    EXPECT_NEAR(zoom().scale(), 1.5, 1e-9);
    EXPECT_NEAR(view().toPlan(QPointF(pointer)).x(), under.x(), 0.5);
    EXPECT_NEAR(view().toPlan(QPointF(pointer)).y(), under.y(), 0.5);
    wheel(pointer, {0, -120}, Qt::ControlModifier);
    EXPECT_NEAR(zoom().scale(), 1.25, 1e-9);

    // A middle drag pans with the pointer and leaves the centre alone; a middle click still
    // sets it.
    const QPointF centre = win->centre();
    const QPoint before = zoom().scroll();
    // The pointer goes from (300,200) to (250,160), a move of (-50,-40), so the scroll grows by
    // (50,40) and the plan follows the pointer.
    mouse(QEvent::MouseButtonPress, {300, 200}, Qt::MiddleButton, Qt::MiddleButton);
    mouse(QEvent::MouseMove, {280, 190}, Qt::NoButton, Qt::MiddleButton);
    mouse(QEvent::MouseMove, {250, 160}, Qt::NoButton, Qt::MiddleButton);
    mouse(QEvent::MouseButtonRelease, {250, 160}, Qt::MiddleButton, Qt::NoButton);
    EXPECT_EQ(zoom().scroll(), before + QPoint(50, 40));
    EXPECT_EQ(win->centre(), centre);
    // A middle press without a drag sets the centre to the plan point under that pixel and shows
    // it at that pixel.
    click({40, 30}, Qt::MiddleButton);
    EXPECT_EQ(win->centre(), view().planPointAt({40, 30}));
    EXPECT_EQ(win->centreInArea(), QPoint(40, 30));
}

TEST_F(ZoomWindow, TheCentreStaysOnItsPlanPixelAcrossZoomAndScroll) {
    openPlan({1800, 1200});
    // A left click sets the centre at the current fitted zoom; it is the reference for all the
    // moves below.
    click({200, 150});
    const QPointF centre = win->centre();
    EXPECT_EQ(centre, view().planPointAt({200, 150}));
    EXPECT_EQ(win->centreInArea(), QPoint(200, 150));

    // The moves run one after another, without a reset, so each starts from the zoom and scroll
    // the one before left.
    const std::function<void()> moves[] = {
        [&] {
            wheel({200, 150}, {0, 360}, Qt::ControlModifier);
        },
        [&] {
            wheel({10, 10}, {0, -120});
        },
        [&] {
            win->planViewport()->scrollBy({37, 11});
        },
        [&] { QTest::keyClick(win.get(), Qt::Key_Plus, Qt::ControlModifier); },
        [&] {
            win->planViewport()->zoomTo(8.0, {300, 200});
        },
        [&] { QTest::keyClick(win.get(), Qt::Key_0, Qt::ControlModifier); },
        [&] { QTest::keyClick(win.get(), Qt::Key_9, Qt::ControlModifier); },
    };
    for (const auto& move : moves) {
        move();
        EXPECT_EQ(win->centre(), centre) << zoom().scale();
        // It shows where the view puts that plan point, and the lines start there.
        EXPECT_EQ(win->centreInArea(), view().areaPixelOf(centre)) << zoom().scale();
        EXPECT_EQ(win->sceneState().centreInArea(), win->centreInArea());
    }
}

// A press puts the centre under the pressed pixel at any zoom, not on the middle of the plan
// pixel there: the lines due east and west run along the pressed pixel's row.
TEST_F(ZoomWindow, APressPutsTheCentreOnThePressedPixelAtAnyZoom) {
    openPlan({1800, 1200});
    LineTableModel& table = win->work().lineTable();
    // Every cell from row 1 and column 1 on is emptied, leaving only the two lines set next.
    for (int row = 1; row < LineTableModel::Rows; ++row)
        for (int col = 1; col < LineTableModel::Columns; ++col)
            table.setCell(row, col, QString());
    // With north offset and declination both 0, bearings 90 and 270 run due east and west, so both
    // lines lie along the centre's row.
    table.setCell(1, LineTableModel::AngleColumn, QStringLiteral("90"));
    table.setCell(2, LineTableModel::AngleColumn, QStringLiteral("270"));
    win->work().setNorthOffset(0);
    win->dialogs()->declinationDialog()->setDeclinationText(QStringLiteral("0.0"));
    const QRgb line = win->work().defaultLineColor().rgb();

    // At 0.34 one area pixel covers about three plan pixels, and at 2.5 one plan pixel spans
    // several area pixels; both zooms are scrolled by (33,21).
    for (const qreal scale : {0.34, 2.5}) {
        win->planViewport()->zoomTo(scale, {});
        win->planViewport()->scrollBy({33, 21});
        for (const QPoint at : {QPoint(161, 97), QPoint(222, 143), QPoint(317, 251)}) {
            click(at);
            // The middle of the centre's plan pixel is taken to the area and back by half a pixel;
            // it must lie within half a pixel of the pressed one.
            const QPointF shownAt =
                view().toArea(win->centre() + QPointF(0.5, 0.5)) - QPointF(0.5, 0.5);
            EXPECT_NEAR(shownAt.x(), at.x(), 0.5) << scale;
            EXPECT_NEAR(shownAt.y(), at.y(), 0.5) << scale;
            EXPECT_EQ(win->centreInArea(), at) << scale;
            const QImage image = shown();
            // Eleven samples from -15 to +15 in steps of 3 must lie on the line along the pressed
            // row, and none on the rows two above or two below.
            for (int off = -15; off < 16; off += 3) {
                const int x = at.x() + off;
                EXPECT_EQ(image.pixel(x, at.y()), line) << scale << " at " << off;
                EXPECT_NE(image.pixel(x, at.y() - 2), line) << scale << " at " << off;
                EXPECT_NE(image.pixel(x, at.y() + 2), line) << scale << " at " << off;
            }
        }
    }
}

// Zoomed and scrolled so that the centre lies outside the area, the lines still radiate from
// it: above the area the drawing once stopped, right of it and below it they came from the
// edge.
TEST_F(ZoomWindow, LinesFromACentreScrolledOutOfTheAreaRadiateFromIt) {
    openPlan({1800, 1200});
    LineTableModel& table = win->work().lineTable();
    for (int row = 1; row < LineTableModel::Rows; ++row)
        for (int col = 1; col < LineTableModel::Columns; ++col)
            table.setCell(row, col, QString());
    // Four diagonal bearings, one towards each corner of the area.
    const double bearings[] = {45, 135, 225, 315};
    for (int row = 1; row <= 4; ++row)
        table.setCell(row, LineTableModel::AngleColumn, QString::number(bearings[row - 1]));
    win->work().setNorthOffset(0);
    win->dialogs()->declinationDialog()->setDeclinationText(QStringLiteral("0.0"));
    win->work().setCompassShown(false);
    const QRgb line = win->work().defaultLineColor().rgb();
    click({200, 150});

    const int w = area()->width();
    const int h = area()->height();
    for (const qreal scale : {2.0, 3.0}) {
        // The centre is moved 60 pixels beyond each of the four edges in turn.
        for (const QPoint target : {QPoint(-60, h / 2), QPoint(w / 2, -60), QPoint(w + 60, h / 2),
                                    QPoint(w / 2, h + 60)}) {
            // Zooming anew before each target makes the scroll start from the same state;
            // scrolling by the centre's pixel minus the target then puts the centre exactly on the
            // target.
            win->planViewport()->zoomTo(scale, {});
            win->planViewport()->scrollBy(win->centreInArea() - target);
            ASSERT_EQ(win->centreInArea(), target) << scale;
            const QImage image = shown();
            int crossing = 0;
            for (const double bearing : bearings) {
                // The direction (sin, -cos) points up for bearing 0 and right for 90; for 45 it is
                // about (0.707, -0.707).
                const double rad = bearing * 3.14159265358979323846 / 180;
                bool crossed = false;
                // Steps of one pixel along the ray, up to w + h + 200 of them, are enough to cross
                // the whole area from 60 pixels outside it.
                for (int t = 0; t < w + h + 200; ++t) {
                    const QPoint p =
                        (QPointF(target) + t * QPointF(std::sin(rad), -std::cos(rad))).toPoint();
                    // Only points at least 20 pixels inside the area are checked, so the 3 by 3
                    // neighbourhood sampled around each one stays inside the image.
                    if (!QRect(20, 20, w - 40, h - 40).contains(p))
                        continue;
                    crossed = true;
                    // A point passes when any pixel of its 3 by 3 neighbourhood has the line
                    // colour, which allows for rounding of the drawn line.
                    bool near = false;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx)
                            near |= image.pixel(p + QPoint(dx, dy)) == line;
                    ASSERT_TRUE(near) << scale << " centre " << target.x() << "," << target.y()
                                      << " bearing " << bearing << " at " << p.x() << "," << p.y();
                }
                crossing += crossed;
            }
            // From each outside centre at least one diagonal must enter the checked rectangle, so
            // the test cannot pass by checking nothing.
            EXPECT_GT(crossing, 0) << target.x() << "," << target.y();
        }
    }
}

TEST_F(ZoomWindow, TheMeasurementGivesTheSamePlanPointAtAnyZoom) {
    openPlan({1200, 800});
    struct Case {
        qreal scale;
        QPoint scroll;
    };
    // The cases mix zooming out, zooming in and scroll offsets; at 0.5 the scroll stays 0.
    const Case cases[] = {{1.0, {0, 0}}, {0.5, {0, 0}}, {2.0, {20, 10}}, {1.0, {13, 7}}};
    const QPoint outline[] = {{60, 40}, {200, 40}, {200, 70}, {90, 150}, {60, 150}};
    std::optional<QPointF> measured;
    for (const Case& c : cases) {
        win->planViewport()->zoomTo(c.scale, {});
        // Scrolling by the difference from the current scroll reaches the exact offset of the
        // case.
        win->planViewport()->scrollBy(c.scroll - zoom().scroll());
        ASSERT_EQ(zoom().scroll(), c.scroll);
        QTest::mouseClick(part<QToolButton>(win, "centroidButton"), Qt::LeftButton);
        ASSERT_TRUE(win->centroidMode());
        // Each vertex is clicked where the current view shows it, so every case traces the same
        // plan outline.
        for (const QPoint& p : outline)
            click(view().toArea(QPointF(p)).toPoint());
        EXPECT_EQ(win->areaPickTool()->session().picker().planVertices().first(), QPointF(60, 40));
        // A right click ends the trace with one beep and leaves centroid mode.
        click({5, 5}, Qt::RightButton);
        ASSERT_FALSE(win->centroidMode());
        EXPECT_EQ(feedback.count(QStringLiteral("beep")), 1) << c.scale;
        feedback.clear();
        // The first case's result is the one every other zoom must match exactly.
        if (!measured)
            measured = win->centre();
        EXPECT_EQ(win->centre(), *measured) << c.scale;
    }
    // The measured point lies inside the outline's extent: right of x = 60 and above y = 150.
    EXPECT_GT(measured->x(), 60);
    EXPECT_LT(measured->y(), 150);
}

TEST_F(ZoomWindow, TheTracedOutlineStaysOnThePlan) {
    openPlan({1200, 800});
    win->planViewport()->actualSize();
    // Scrolling far past the top left stops at 0, so the plan is unscrolled at 100 % when the
    // vertices are clicked.
    win->planViewport()->scrollBy({-10000, -10000});
    QTest::mouseClick(part<QToolButton>(win, "centroidButton"), Qt::LeftButton);
    click({100, 100});
    click({200, 100});
    // One notch in around (100,100) goes to 1.25 and keeps plan point (100,100) under that pixel,
    // which the check of a below relies on.
    wheel({100, 100}, {0, 120}, Qt::ControlModifier);
    ASSERT_NEAR(zoom().scale(), 1.25, 1e-9);
    EXPECT_EQ(win->areaPickTool()->session().picker().planVertices(),
              (QVector<QPointF>{{100, 100}, {200, 100}}));
    // The red edge runs between the two vertices where they show now.
    const QPoint a = view().toArea(QPointF(100, 100)).toPoint();
    const QPoint b = view().toArea(QPointF(200, 100)).toPoint();
    ASSERT_EQ(a, QPoint(100, 100));
    // With b near (225,100), the midpoint (162,100) lies on the edge; the mask drops the alpha
    // byte.
    EXPECT_EQ(shown().pixel((a + b) / 2) & 0xFFFFFF, 0xFF0000u);
    // Past where the edge ended at 100 %; the band runs back from the vertex to the pointer.
    EXPECT_EQ(shown().pixel(201, 100) & 0xFFFFFF, 0xFF0000u);
    // Five pixels past the second vertex there is no edge colour.
    EXPECT_NE(shown().pixel(b + QPoint(5, 0)) & 0xFFFFFF, 0xFF0000u);
}

TEST_F(ZoomWindow, AtActualSizeTheAreaIsWhatItAlwaysWas) {
    openPlan({400, 300});
    click({150, 120});
    ASSERT_TRUE(view().isIdentity());
    // As composed before zoom existed: the plan at the top left, lines from the pressed pixel.
    SceneState before = win->sceneState();
    before.view = PlanView();
    before.centre = QPointF(150, 120);
    const QImage expected = SceneComposer::compose(before);
    EXPECT_EQ(shown(), expected);

    // There and back again gives the same picture.
    wheel({150, 120}, {0, 480}, Qt::ControlModifier);
    win->planViewport()->scrollBy({40, 30});
    EXPECT_NE(shown(), expected);
    QTest::keyClick(win.get(), Qt::Key_0, Qt::ControlModifier);
    ASSERT_TRUE(view().isIdentity());
    EXPECT_EQ(shown(), expected);
}

TEST_F(ZoomWindow, TheCompassBoxStaysWhereTheUserPutIt) {
    openPlan({1800, 1200});
    const QPoint box = win->compassBox()->pos();
    // The compass rose's place in the scene is checked as well as the box widget's position.
    const QPoint rose = win->sceneState().compassTopLeft;
    win->planViewport()->zoomTo(2.0, {300, 200});
    win->planViewport()->scrollBy({100, 100});
    wheel({10, 10}, {0, -120});
    EXPECT_EQ(win->compassBox()->pos(), box);
    EXPECT_EQ(win->sceneState().compassTopLeft, rose);
    EXPECT_TRUE(win->compassBox()->isVisible());
}

TEST_F(ZoomWindow, InANarrowWindowTheZoomButtonsGiveWayToTheMakersLink) {
    auto* link = part<QWidget>(win, QStringLiteral("makerLink"));
    auto* bar = part<QWidget>(win, QStringLiteral("viewToolBar"));
    const char* const buttons[] = {"fitButton", "actualSizeButton", "zoomInButton",
                                   "zoomOutButton"};
    // The default width and down to the smallest the window allows.
    for (const int width : {win->width(), 600, 560, 540, 480}) {
        win->resize(width, win->height());
        QApplication::processEvents();
        int shown = 0;
        for (const char* name : buttons) {
            auto* button = part<QToolButton>(win, QString::fromLatin1(name));
            if (!button->isVisible())
                continue;
            ++shown;
            // Both rectangles are mapped to window coordinates so that they can be compared.
            const QRect at(button->mapTo(win.get(), QPoint()), button->size());
            const QRect linkAt(link->mapTo(win.get(), QPoint()), link->size());
            EXPECT_FALSE(at.intersects(linkAt)) << name << " at width " << width;
        }
        // Those that go are the last ones.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(part<QToolButton>(win, QString::fromLatin1(buttons[i]))->isVisible(),
                      i < shown)
                << buttons[i] << " at width " << width;
        // At 600 and wider all four buttons show; at 540 only the fit button does.
        if (width >= 600) {
            EXPECT_EQ(shown, 4) << width;
        }
        if (width == 540) {
            EXPECT_EQ(shown, 1);
        }
        // The toolbar hides once none of its buttons is left.
        EXPECT_EQ(bar->isVisible(), shown > 0) << width;
        // The menu keeps every zoom command.
        EXPECT_TRUE(part<QAction>(win, QStringLiteral("zoomOutAction"))->isEnabled());
    }
}
