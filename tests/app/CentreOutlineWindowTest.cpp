// The outline a measurement keeps in the main window: the three centres and their markers,
// the centre method and its setting, marker clicks, corrections with the mouse, and what
// copies and saves show.
#include "app/ExportCommands.h"
#include "app/MainWindow.h"
#include "app/OutlineEditTool.h"
#include "app/PlanCommands.h"
#include "centroid/OutlineLayer.h"
#include "plan/PictureReader.h"
#include "platform/SettingsStore.h"
#include "platform/StoredNames.h"
#include "support/ScriptedFeedback.h"
#include "support/TestData.h"
#include "support/WindowParts.h"
#include "view/PictureArea.h"
#include "work/WorkModel.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// An L: a 200 x 100 bar over a 100 x 200 leg, centre of mass (175, 225), box centre
// (200, 250).
const std::initializer_list<QPoint> LShape = {{100, 100}, {300, 100}, {300, 200},
                                              {200, 200}, {200, 400}, {100, 400}};

class CentreOutlineWindow : public testing::Test {
protected:
    void SetUp() override {
        TestData::installShipped(QStringLiteral("Default.sen"));
        TestData::installShipped(QStringLiteral("Henkaku.dat"));
        // The window is built only after both files are in place.
        open();
    }
    // win may be empty after a reset, so the guard keeps TearDown from closing a window that is
    // gone.
    void TearDown() override {
        if (win)
            win->close();
    }

    // Builds and shows the window and waits until it is exposed, so that clicks and pixel reads
    // reach a laid-out widget; feedback is cleared last so each test counts only its own beeps,
    // messages and file answers. A failing ASSERT here leaves only this helper, not the test.
    void open() {
        win = std::make_unique<MainWindow>();
        win->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(win.get()));
        // Room below the L's leg after it is dragged down.
        win->resize(640, 640);
        QCoreApplication::processEvents();
        // 520 leaves room for the leg's bottom, dragged down to y = 500 in
        // DraggingAVertexMovesThePointsNotTheCentre.
        ASSERT_GE(win->pictureArea()->height(), 520);
        feedback.clear();
    }

    OutlineEditTool& tool() { return *win->outlineEditTool(); }
    QWidget* area() { return win->pictureArea(); }

    // Enters picking with the centroid button, clicks each vertex into the picture in order, and
    // ends the tracing with a right click; the two asserts check that the mode was entered and
    // then left.
    void measure(std::initializer_list<QPoint> points) {
        QTest::mouseClick(part<QToolButton>(win, "centroidButton"), Qt::LeftButton);
        ASSERT_TRUE(win->centroidMode());
        for (QPoint p : points)
            QTest::mouseClick(area(), Qt::LeftButton, Qt::NoModifier, p);
        // (5, 300) lies left of every shape traced here, so the finishing click adds no vertex of
        // its own.
        QTest::mouseClick(area(), Qt::RightButton, Qt::NoModifier, {5, 300});
        ASSERT_FALSE(win->centroidMode());
    }

    // Reads the picture area's rendered image at p rounded to a whole pixel, with the alpha byte
    // masked off so it compares equal to colour().
    QRgb shownAt(QPointF p) { return win->pictureArea()->image().pixel(p.toPoint()) & 0xFFFFFF; }
    // The method's marker colour, masked to RGB the same way as shownAt.
    static QRgb colour(CentreMethod m) { return OutlineLayer::markerColour(m).rgb() & 0xFFFFFF; }

    // A press at from, a move to the midpoint, a move to to and a release there, so the edit tool
    // sees a whole drag.
    void dragVertex(QPoint from, QPoint to) {
        QTest::mousePress(area(), Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(area(), (from + to) / 2);
        QTest::mouseMove(area(), to);
        QTest::mouseRelease(area(), Qt::LeftButton, Qt::NoModifier, to);
    }

    // Collects beeps and messages and hands out queued file answers for the dialogs the tests
    // trigger.
    ScriptedFeedback feedback;
    std::unique_ptr<MainWindow> win;
};

} // namespace

TEST_F(CentreOutlineWindow, MeasurementKeepsOutlineAndShowsThreeMarkers) {
    measure(LShape);
    // The first run takes the area median, as before.
    ASSERT_TRUE(part<QAction>(win, "medianMethodAction")->isChecked());
    // A reference, so the reads after the outline is hidden see the work's current points.
    const CentrePoints& points = win->work().centrePoints();
    ASSERT_TRUE(points.median && points.mass && points.box);
    EXPECT_EQ(win->centre(), points.median->toPoint());
    // The bar's 20000 at (200, 150) and the leg's 20000 at (150, 300) average to (175, 225).
    EXPECT_NEAR(points.mass->x(), 175, 0.5);
    EXPECT_NEAR(points.mass->y(), 225, 0.5);
    // The L's bounding box spans 100..300 by 100..400, so its centre is exactly (200, 250).
    EXPECT_EQ(*points.box, QPointF(200, 250));
    EXPECT_EQ(win->work().outline().size(), 6);

    // Each marker is drawn at its own point in its method's colour; the method's number is printed
    // on failure.
    for (CentreMethod m : {CentreMethod::Median, CentreMethod::Mass, CentreMethod::Box})
        EXPECT_EQ(shownAt(*points.point(m)), colour(m)) << int(m);
    // The outline stays, thin, in its own colour.
    const QRgb line = OutlineLayer::outlineColour.rgb() & 0xFFFFFF;
    // (250, 100) lies on the top edge and (100, 300) on the left edge, both away from the markers.
    EXPECT_EQ(shownAt({250, 100}), line);
    EXPECT_EQ(shownAt({100, 300}), line);

    // Hidden by its toggle, it stays kept; a new tracing drops it.
    part<QAction>(win, "showOutlineAction")->trigger();
    EXPECT_NE(shownAt({250, 100}), line);
    // Hiding the outline hides the markers with it.
    EXPECT_NE(shownAt(*points.mass), colour(CentreMethod::Mass));
    part<QAction>(win, "showOutlineAction")->trigger();
    EXPECT_EQ(shownAt({250, 100}), line);
    // Pressing the centroid button starts a new tracing, which empties the kept outline.
    QTest::mouseClick(part<QToolButton>(win, "centroidButton"), Qt::LeftButton);
    EXPECT_TRUE(win->work().outline().isEmpty());
    EXPECT_NE(shownAt({250, 100}), line);
}

TEST_F(CentreOutlineWindow, UShapeMassLiesOutsideAndItsMarkerShows) {
    measure({{100, 50},
             {160, 50},
             {160, 250},
             {240, 250},
             {240, 50},
             {300, 50},
             {300, 350},
             {100, 350}});
    // The arms are 12000 each at (130, 150) and (270, 150), the base 20000 at (200, 300): mass x =
    // 200, y = (2 × 12000 × 150 + 20000 × 300) / 44000 ≈ 218.2.
    const std::optional<QPointF> mass = win->work().centrePoints().mass;
    ASSERT_TRUE(mass.has_value());
    // Between the arms, where the plan has nothing traced.
    EXPECT_GT(mass->x(), 160);
    EXPECT_LT(mass->x(), 240);
    EXPECT_LT(mass->y(), 250);
    EXPECT_EQ(shownAt(*mass), colour(CentreMethod::Mass));
}

TEST_F(CentreOutlineWindow, MarkerClickAndHoverAndMethodChoice) {
    measure(LShape);
    // A copy, so the later measurements leave these points as they were.
    const CentrePoints points = win->work().centrePoints();
    const QPoint mass = points.mass->toPoint();

    // Two pixels right and one down of the mass marker still counts as over it, and the status bar
    // shows its hint.
    QTest::mouseMove(area(), mass + QPoint(2, 1));
    EXPECT_EQ(win->statusBar()->currentMessage(), OutlineLayer::markerHint(CentreMethod::Mass));
    EXPECT_TRUE(win->statusBar()->currentMessage().startsWith(QStringLiteral("重心")));
    // (400, 450) is away from every marker, so the hint clears.
    QTest::mouseMove(area(), {400, 450});
    EXPECT_TRUE(win->statusBar()->currentMessage().isEmpty());

    // A marker click moves the centre there.
    QTest::mouseClick(area(), Qt::LeftButton, Qt::NoModifier, mass + QPoint(2, -2));
    // The centre lands on the marker's point, not on the offset click.
    EXPECT_EQ(win->centre(), mass);
    // With the position locked only a measurement moves it: a marker click names the marker.
    QTest::mouseClick(part<QToolButton>(win, "lockButton"), Qt::LeftButton);
    ASSERT_TRUE(win->work().centreLocked());
    win->statusBar()->clearMessage();
    // (200, 250) is the box marker; locked, the click leaves the centre and only shows the box
    // hint.
    QTest::mouseClick(area(), Qt::LeftButton, Qt::NoModifier, {200, 250});
    EXPECT_EQ(win->centre(), mass);
    EXPECT_EQ(win->statusBar()->currentMessage(), OutlineLayer::markerHint(CentreMethod::Box));
    QTest::mouseClick(part<QToolButton>(win, "lockButton"), Qt::LeftButton);
    // Unlocked, the same click moves the centre to the box point.
    QTest::mouseClick(area(), Qt::LeftButton, Qt::NoModifier, {200, 250});
    EXPECT_EQ(win->centre(), QPoint(200, 250));

    // The method decides what the next measurement makes the centre.
    part<QAction>(win, "boxMethodAction")->trigger();
    EXPECT_EQ(win->work().centreMethod(), CentreMethod::Box);
    EXPECT_FALSE(part<QAction>(win, "medianMethodAction")->isChecked());
    // The L shifted by (10, 10): its box centre is (210, 260).
    measure({{110, 110}, {310, 110}, {310, 210}, {210, 210}, {210, 410}, {110, 410}});
    EXPECT_EQ(win->centre(), QPoint(210, 260));
    part<QAction>(win, "massMethodAction")->trigger();
    // With the mass method the same L puts the centre back on the mass point taken before.
    measure(LShape);
    EXPECT_EQ(win->centre(), mass);
}

// The outline was traced on the old plan: a new one, however it comes, drops it with its
// markers and centres, and the centre stays where it was.
TEST_F(CentreOutlineWindow, ANewPlanDropsTheKeptOutlineAndKeepsTheCentre) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage white(400, 400, QImage::Format_RGB32);
    white.fill(Qt::white);
    const QString file = dir.path() + QStringLiteral("/next.bmp");
    ASSERT_TRUE(white.save(file, "BMP"));
    // Puts the picture file on the clipboard as a local URL and pastes it, the third way a new
    // plan comes in.
    const auto copiedFile = [this, &file] {
        auto* data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(file)});
        QGuiApplication::clipboard()->setMimeData(data);
        part<QAction>(win, "pasteAction")->trigger();
    };
    // Each way of bringing in the plan, with a name printed when a check fails.
    const struct {
        const char* way;
        std::function<void()> take;
    } ways[] = {
        {"opened", [&] { win->plans()->loadPicture(file); }},
        {"pasted",
         [&] {
             QGuiApplication::clipboard()->setImage(white);
             part<QAction>(win, "pasteAction")->trigger();
         }},
        {"pasted as a copied file", copiedFile},
    };
    const QRgb line = OutlineLayer::outlineColour.rgb() & 0xFFFFFF;
    for (const auto& w : ways) {
        // Every pass measures again, so each way starts from a kept outline with its markers
        // shown.
        measure(LShape);
        const CentrePoints points = win->work().centrePoints();
        ASSERT_TRUE(points.mass && points.box) << w.way;
        ASSERT_EQ(shownAt({250, 100}), line) << w.way;
        const QPointF centre = win->centre();

        w.take();
        EXPECT_TRUE(win->work().outline().isEmpty()) << w.way;
        EXPECT_TRUE(win->work().outline().isEmpty()) << w.way;
        // All three centre points are cleared along with the outline.
        EXPECT_FALSE(win->work().centrePoints().median || win->work().centrePoints().mass ||
                     win->work().centrePoints().box)
            << w.way;
        EXPECT_EQ(win->centre(), centre) << w.way;
        EXPECT_NE(shownAt({250, 100}), line) << w.way;
        EXPECT_NE(shownAt(*points.mass), colour(CentreMethod::Mass)) << w.way;
        EXPECT_NE(shownAt(*points.box), colour(CentreMethod::Box)) << w.way;
        // Nor does a copy carry them.
        part<QAction>(win, "copyAction")->trigger();
        const QImage copied = QGuiApplication::clipboard()->image();
        ASSERT_FALSE(copied.isNull()) << w.way;
        // The copied image lacks the outline pixel as well.
        EXPECT_NE(copied.pixel(250, 100) & 0xFFFFFF, line) << w.way;
    }
}

TEST_F(CentreOutlineWindow, MethodSurvivesRestart) {
    // Reading back -1, the default passed in, means no method is stored yet.
    EXPECT_EQ(SettingsStore::readInt(StoredNames::centreSection, StoredNames::centreMethod, -1),
              -1);
    part<QAction>(win, "massMethodAction")->trigger();
    // Choosing a method stores it at once, as the enum's int value.
    EXPECT_EQ(SettingsStore::readInt(StoredNames::centreSection, StoredNames::centreMethod, -1),
              int(CentreMethod::Mass));
    // Destroying the window and building a new one makes the method come only from the stored
    // setting.
    win->close();
    win.reset();
    open();
    EXPECT_EQ(win->work().centreMethod(), CentreMethod::Mass);
    EXPECT_TRUE(part<QAction>(win, "massMethodAction")->isChecked());
    EXPECT_FALSE(part<QAction>(win, "medianMethodAction")->isChecked());
    measure(LShape);
    // The mass method puts the L's centre on its centre of mass, (175, 225).
    EXPECT_EQ(win->centre(), QPoint(175, 225));
}

TEST_F(CentreOutlineWindow, DraggingAVertexMovesThePointsNotTheCentre) {
    measure(LShape);
    const QPointF centre = win->centre();
    // A copy of the points before the drags, for the median comparison below.
    const CentrePoints before = win->work().centrePoints();

    part<QAction>(win, "editOutlineAction")->trigger();
    ASSERT_TRUE(tool().editing());
    // The bottom of the leg goes down by 100: the leg is now 100 x 300.
    dragVertex({200, 400}, {200, 500});
    dragVertex({100, 400}, {100, 500});
    // Indices 4 and 5 are the leg's bottom corners, (200, 400) and (100, 400).
    EXPECT_EQ(win->work().outline()[4], QPointF(200, 500));
    EXPECT_EQ(win->work().outline()[5], QPointF(100, 500));
    const CentrePoints after = win->work().centrePoints();
    // (20000 * (200, 150) + 30000 * (150, 350)) / 50000
    EXPECT_NEAR(after.mass->x(), 170, 1e-9);
    EXPECT_NEAR(after.mass->y(), 270, 1e-9);
    // The box now spans 100..300 by 100..500, so its centre is (200, 300).
    EXPECT_EQ(*after.box, QPointF(200, 300));
    ASSERT_TRUE(after.median.has_value());
    // The area added below pulls the median down by more than 20.
    EXPECT_GT(after.median->y(), before.median->y() + 20);
    // Without following, editing the outline leaves the centre where the measurement put it.
    EXPECT_EQ(win->centre(), centre);
    EXPECT_EQ(shownAt(*after.mass), colour(CentreMethod::Mass));

    // Following, the centre goes with the chosen point; a click on a marker also takes it.
    part<QAction>(win, "followCentreAction")->trigger();
    // Only the bar's lower right corner moves, slanting the right edge; the centre follows the
    // chosen method, still the median.
    dragVertex({300, 200}, {350, 200});
    EXPECT_EQ(win->centre(), win->work().centrePoints().median->toPoint());
    // A click on the box marker while editing also moves the centre there.
    QTest::mouseClick(area(), Qt::LeftButton, Qt::NoModifier,
                      win->work().centrePoints().box->toPoint());
    EXPECT_EQ(win->centre(), win->work().centrePoints().box->toPoint());
    // A press beside the outline while editing leaves the centre alone.
    QTest::mouseClick(area(), Qt::LeftButton, Qt::NoModifier, {450, 300});
    EXPECT_EQ(win->centre(), win->work().centrePoints().box->toPoint());
}

TEST_F(CentreOutlineWindow, DoubleClickInsertsAndRightClickDeletes) {
    measure(LShape);
    part<QAction>(win, "editOutlineAction")->trigger();
    // On the closing edge (100,400)-(100,100): the new vertex goes to the end.
    QTest::mouseDClick(area(), Qt::LeftButton, Qt::NoModifier, {101, 250});
    // The click at x = 101 gives a vertex on the edge at x = 100, appended after the sixth vertex.
    ASSERT_EQ(win->work().outline().size(), 7);
    EXPECT_EQ(win->work().outline().last(), QPointF(100, 250));
    // On the first edge.
    QTest::mouseDClick(area(), Qt::LeftButton, Qt::NoModifier, {150, 99});
    ASSERT_EQ(win->work().outline().size(), 8);
    // Inserted between (100, 100) and (300, 100) as index 1, its y taken from the edge.
    EXPECT_EQ(win->work().outline()[1], QPointF(150, 100));
    // Vertices on existing edges leave the shape unchanged, so mass x stays 175.
    EXPECT_NEAR(win->work().centrePoints().mass->x(), 175, 1e-9);

    // Deleting the first vertex cuts the corner (100,100).
    QTest::mouseClick(area(), Qt::RightButton, Qt::NoModifier, {100, 100});
    ASSERT_EQ(win->work().outline().size(), 7);
    // The cut removes the triangle (100, 100), (150, 100), (100, 250) on the left, so mass x rises
    // above 175.
    EXPECT_EQ(win->work().outline().first(), QPointF(150, 100));
    EXPECT_GT(win->work().centrePoints().mass->x(), 175);
    // The right press did not move the centre.
    EXPECT_NE(win->centre(), QPoint(100, 100));
}

TEST_F(CentreOutlineWindow, SavedPictureShowsOutlineOnlyWhileShown) {
    measure(LShape);
    QTemporaryDir dir;
    // Queues the answer for the save dialog, saves what is shown and reads the written picture
    // back.
    const auto saved = [&](const QString& name) {
        feedback.fileAnswers.push_back(dir.filePath(name));
        win->exports()->saveShown();
        return PictureReader::readPicture(dir.filePath(name)).image;
    };
    const QPoint mass = win->work().centrePoints().mass->toPoint();
    const QImage shown = saved(QStringLiteral("shown.bmp"));
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.pixel(250, 100) & 0xFFFFFF, OutlineLayer::outlineColour.rgb() & 0xFFFFFF);
    EXPECT_EQ(shown.pixel(mass) & 0xFFFFFF, colour(CentreMethod::Mass));

    // Hiding the outline also leaves its markers out of the saved picture.
    part<QAction>(win, "showOutlineAction")->trigger();
    const QImage hidden = saved(QStringLiteral("hidden.bmp"));
    ASSERT_FALSE(hidden.isNull());
    EXPECT_NE(hidden.pixel(250, 100) & 0xFFFFFF, OutlineLayer::outlineColour.rgb() & 0xFFFFFF);
    EXPECT_NE(hidden.pixel(mass) & 0xFFFFFF, colour(CentreMethod::Mass));
}
