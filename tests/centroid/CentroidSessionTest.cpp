#include "centroid/CentroidSession.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace {

// A window stand-in: a live picture area that the session's drawing is composed over, and a
// record of what the session asked of it.
class FakeHost : public CentroidHost {
public:
    bool mode = false;
    // Tests compare against this starting centre to tell whether a measurement moved it.
    QPointF centrePoint{213, 161};
    bool lock = false;
    QImage plan;
    // Set in SetUp; snapshot needs it to paint the session's layer.
    CentroidSession* session = nullptr;

    AreaCursor cursor = AreaCursor::Point;
    std::vector<AreaCursor> cursors;
    bool compass = true;
    bool cancelShown = false;
    // Stays true once the cancel control has been shown, because ending the mode resets
    // cancelShown.
    bool everCancelShown = false;
    bool buttonDown = false;
    // Every caption index, in order; the tests read 1 to 4 as the measuring phases and 0 as the
    // reset at the end.
    std::vector<int> captions;
    int refreshes = 0;
    int beeps = 0;
    int noArea = 0;
    int events = 0;
    // Runs inside processEvents: what the user does while the measurement runs.
    std::function<void()> duringEvents;
    int tracingsStarted = 0;
    // What each successful measurement handed over, and the centre the window answers.
    std::vector<std::pair<QVector<QPoint>, QPoint>> measured;
    // When empty, measuredCentre answers the median it was given, so the session's own point
    // becomes the centre.
    std::optional<QPoint> windowCentre;

    FakeHost() {
        plan = QImage(400, 300, QImage::Format_RGB32);
        plan.fill(Qt::white);
    }

    // Returned by reference, so the session turns the mode on and off by writing this field
    // directly.
    bool& centroidMode() override { return mode; }
    QPointF centre() const override { return centrePoint; }
    void setCentre(QPointF at) override { centrePoint = at; }
    void setAreaCursor(AreaCursor c) override {
        cursor = c;
        cursors.push_back(c);
    }
    void showCompass(bool show) override { compass = show; }
    void showCancel(bool show) override {
        cancelShown = show;
        everCancelShown |= show;
    }
    void setCentroidCaption(int index) override { captions.push_back(index); }
    void setCentroidButtonDown(bool down) override { buttonDown = down; }
    void refresh() override { ++refreshes; }
    // The copy of the plan keeps the host's picture untouched; the session's edges, band and fill
    // appear only in the returned image.
    QImage snapshot() override {
        QImage image = plan;
        QPainter p(&image);
        session->paint(p);
        return image;
    }
    void processEvents() override {
        ++events;
        if (duringEvents)
            duringEvents();
    }
    void beep() override { ++beeps; }
    void reportNoArea() override { ++noArea; }
    void tracingStarted() override { ++tracingsStarted; }
    // Records the outline and median of each measurement that succeeded. windowCentre, when set,
    // replaces the median as the answer.
    QPointF measuredCentre(const QVector<QPoint>& vertices, QPoint median) override {
        measured.emplace_back(vertices, median);
        return QPointF(windowCentre.value_or(median));
    }
};

class CentroidSessionTest : public testing::Test {
protected:
    FakeHost host;
    // Declared after host, so host is constructed before the session takes a reference to it.
    CentroidSession session{host};

    void SetUp() override {
        host.session = &session;
        // The duringEvents tests expect processEvents to be reached during each phase, and they
        // run with this interval.
        session.setEventInterval(0);
    }

    // The centroid button pressed while up: mouse-up, toggle, click.
    void enter() {
        session.buttonMouseUp(Qt::LeftButton, false);
        host.buttonDown = true;
        session.buttonClick();
    }

    void trace(std::initializer_list<QPoint> points) {
        for (QPoint p : points)
            session.press(Qt::LeftButton, p);
        // A right press finishes the trace wherever it lands.
        session.press(Qt::RightButton, {0, 0});
    }

    // The idle state every measurement must return to, whether it succeeded, failed or was
    // stopped.
    void expectModeEnded() {
        EXPECT_FALSE(host.mode);
        EXPECT_EQ(host.cursor, CentroidHost::AreaCursor::Point);
        EXPECT_FALSE(host.buttonDown);
        ASSERT_FALSE(host.captions.empty());
        EXPECT_EQ(host.captions.back(), 0);
        EXPECT_TRUE(host.compass);
        EXPECT_FALSE(host.cancelShown);
        EXPECT_FALSE(session.computing());
    }
};

} // namespace

TEST_F(CentroidSessionTest, ButtonEntersAndLeavesPicking) {
    // A right-button mouse-up on the centroid button neither enters the mode nor repaints.
    session.buttonMouseUp(Qt::RightButton, false);
    EXPECT_FALSE(host.mode);
    EXPECT_EQ(host.refreshes, 0);

    enter();
    EXPECT_TRUE(host.mode);
    EXPECT_FALSE(session.picker().rubberActive());
    EXPECT_EQ(host.cursor, CentroidHost::AreaCursor::Pen);
    EXPECT_FALSE(host.compass);
    EXPECT_EQ(host.refreshes, 1);

    session.press(Qt::LeftButton, {10, 10});
    EXPECT_TRUE(session.picker().rubberActive());
    session.buttonMouseUp(Qt::LeftButton, true);
    EXPECT_FALSE(host.mode);
    EXPECT_EQ(host.cursor, CentroidHost::AreaCursor::Point);
    EXPECT_TRUE(host.compass);

    // The next entry starts a fresh trace, without the old rubber band.
    enter();
    EXPECT_FALSE(session.picker().rubberActive());
    EXPECT_EQ(session.picker().vertexCount(), 0);
}

TEST_F(CentroidSessionTest, TraceMovesCentreToHalvingPoint) {
    enter();
    trace({{100, 100}, {300, 100}, {100, 250}});
    // The four phases in order, then 0 once the mode ends.
    EXPECT_EQ(host.captions, (std::vector<int>{1, 2, 3, 4, 0}));
    EXPECT_TRUE(host.everCancelShown);
    EXPECT_NE(std::find(host.cursors.begin(), host.cursors.end(), CentroidHost::AreaCursor::Busy),
              host.cursors.end());
    EXPECT_EQ(host.beeps, 1);
    EXPECT_EQ(host.noArea, 0);
    EXPECT_NE(host.centrePoint, QPoint(213, 161));
    // A right triangle halves its area at 1 - 1/sqrt(2) of each leg: 100 + 200 * 0.293 ≈ 158.6
    // across and 100 + 150 * 0.293 ≈ 143.9 down.
    EXPECT_NEAR(host.centrePoint.x(), 100 + 200 * (1 - 1 / std::sqrt(2.0)), 1.5);
    EXPECT_NEAR(host.centrePoint.y(), 100 + 150 * (1 - 1 / std::sqrt(2.0)), 1.5);
    expectModeEnded();
    EXPECT_FALSE(session.picker().rubberActive());
}

TEST_F(CentroidSessionTest, RightPressBeforeTracingKeepsMode) {
    enter();
    // A right press with no vertices yields NothingTraced, so the mode stays on and no measuring
    // starts.
    session.press(Qt::RightButton, {50, 50});
    EXPECT_TRUE(host.mode);
    EXPECT_TRUE(host.captions.empty());
    EXPECT_EQ(session.picker().vertexCount(), 0);
}

TEST_F(CentroidSessionTest, TooSmallAreaReportsAndKeepsCentre) {
    enter();
    // The closed triangle with 11-pixel legs covers 66 pixels, far below the 200 an area needs.
    trace({{100, 100}, {110, 100}, {110, 110}});
    EXPECT_EQ(host.noArea, 1);
    EXPECT_EQ(host.beeps, 0);
    EXPECT_EQ(host.centrePoint, QPoint(213, 161));
    expectModeEnded();
}

TEST_F(CentroidSessionTest, NoFreeColourReportsAndEnds) {
    // Every red from 0 to 255 lies inside the triangle's bounding rectangle, which leaves no value
    // to fill with.
    for (int v = 0; v < 256; ++v)
        host.plan.setPixel(120 + v % 16, 120 + v / 16, qRgb(v, 0, 0));
    enter();
    trace({{100, 100}, {300, 100}, {100, 250}});
    EXPECT_EQ(host.noArea, 1);
    EXPECT_EQ(host.centrePoint, QPoint(213, 161));
    expectModeEnded();
}

TEST_F(CentroidSessionTest, CancelDuringEachPhaseEndsMode) {
    for (int phase = 1; phase <= 4; ++phase) {
        SCOPED_TRACE(phase);
        host.captions.clear();
        host.beeps = 0;
        host.centrePoint = QPoint(213, 161);
        // phase is captured by value, so each pass cancels at its own phase.
        host.duringEvents = [&, phase] {
            if (host.captions.back() == phase)
                session.cancel();
        };
        enter();
        trace({{100, 100}, {300, 100}, {300, 250}, {100, 250}});
        EXPECT_EQ(host.captions.back(), 0);
        EXPECT_EQ(*(host.captions.end() - 2), phase);
        EXPECT_EQ(host.beeps, 0);
        // Neither scan had reached half at the start of its phase; a stop in the row scan
        // keeps the x already found.
        EXPECT_EQ(host.centrePoint.y(), 161);
        // For the rectangle 100..300, the column scan settles on x = 200 before phase 4 starts.
        if (phase == 4)
            EXPECT_EQ(host.centrePoint.x(), 200);
        else
            EXPECT_EQ(host.centrePoint.x(), 213);
        expectModeEnded();
    }
}

TEST_F(CentroidSessionTest, LeavingWithTheButtonStopsMeasurement) {
    // Leaves the mode in the middle of phase 2, in the same order the button reports it.
    host.duringEvents = [&] {
        if (host.captions.back() == 2) {
            session.buttonMouseUp(Qt::LeftButton, true);
            session.buttonClick();
        }
    };
    enter();
    trace({{100, 100}, {300, 100}, {300, 250}, {100, 250}});
    EXPECT_EQ(host.centrePoint, QPoint(213, 161));
    EXPECT_EQ(host.beeps, 0);
    expectModeEnded();
}

TEST_F(CentroidSessionTest, LeavingAndEnteringWhileMeasuringLeavesTheNewTracingAlone) {
    enter();
    trace({{100, 100}, {300, 100}, {300, 250}, {100, 250}});
    const QPoint measured = host.centrePoint.toPoint();
    for (int phase = 1; phase <= 4; ++phase) {
        SCOPED_TRACE(phase);
        host.captions.clear();
        host.beeps = 0;
        host.centrePoint = QPoint(213, 161);
        // Off and on again within one turn of the event loop.
        bool toggled = false;
        host.duringEvents = [&, phase] {
            // The toggled flag makes the off-and-on happen only once. Without it, the nested enter
            // and its own processEvents calls would repeat it.
            if (toggled || host.captions.back() != phase)
                return;
            toggled = true;
            session.buttonMouseUp(Qt::LeftButton, true);
            host.buttonDown = false;
            session.buttonClick();
            enter();
        };
        enter();
        trace({{100, 100}, {300, 100}, {300, 250}, {100, 250}});
        host.duringEvents = nullptr;
        ASSERT_TRUE(toggled);

        EXPECT_EQ(host.centrePoint, QPoint(213, 161));
        EXPECT_EQ(host.beeps, 0);
        EXPECT_EQ(host.noArea, 0);
        EXPECT_TRUE(host.mode);
        EXPECT_TRUE(host.buttonDown);
        EXPECT_EQ(host.cursor, CentroidHost::AreaCursor::Pen);
        EXPECT_FALSE(host.compass);
        EXPECT_FALSE(host.cancelShown);
        EXPECT_EQ(host.captions.back(), 0);
        EXPECT_FALSE(session.computing());
        EXPECT_EQ(session.picker().vertexCount(), 0);
        // No fill from the stopped measurement is left on the new tracing.
        EXPECT_EQ(host.snapshot().pixel(150, 120) & 0xFFFFFF, 0xFFFFFFu);

        // The new tracing is traced and measured as any other.
        trace({{100, 100}, {300, 100}, {300, 250}, {100, 250}});
        // The new tracing gives exactly the result of the undisturbed measurement made before the
        // loop.
        EXPECT_EQ(host.centrePoint, measured);
        EXPECT_EQ(host.beeps, 1);
        expectModeEnded();
    }
}

TEST_F(CentroidSessionTest, MeasuresThePictureAsItWasAtTheStart) {
    enter();
    trace({{100, 100}, {300, 100}, {100, 250}});
    const QPoint undisturbed = host.centrePoint.toPoint();

    // A repaint while the scans run puts the plan back over part of the fill; the result
    // must not change.
    host.centrePoint = QPoint(213, 161);
    host.duringEvents = [&] { host.plan.fill(Qt::black); };
    host.plan.fill(Qt::white);
    enter();
    trace({{100, 100}, {300, 100}, {100, 250}});
    EXPECT_EQ(host.centrePoint, undisturbed);
}

TEST_F(CentroidSessionTest, PressesWhileMeasuringAreIgnored) {
    int nested = 0;
    host.duringEvents = [&] {
        // The counter limits the nested presses to three rounds, enough to show they add no vertex
        // and start no second measurement.
        if (nested++ < 3) {
            session.press(Qt::LeftButton, {5, 5});
            session.press(Qt::RightButton, {5, 5});
        }
    };
    enter();
    trace({{100, 100}, {300, 100}, {100, 250}});
    EXPECT_EQ(session.picker().vertexCount(), 3);
    EXPECT_EQ(host.beeps, 1);
    // Caption 1 appears once, so none of the nested right presses started another measurement.
    EXPECT_EQ(std::count(host.captions.begin(), host.captions.end(), 1), 1);
}

TEST_F(CentroidSessionTest, FullTraceBeeps) {
    enter();
    for (int i = 0; i < AreaCentroid::MaxVertices; ++i)
        session.press(Qt::LeftButton, {10 + i % 300, 10 + i / 300});
    EXPECT_EQ(host.beeps, 0);
    session.press(Qt::LeftButton, {5, 5});
    EXPECT_EQ(host.beeps, 1);
    EXPECT_EQ(session.picker().vertexCount(), AreaCentroid::MaxVertices);
    EXPECT_TRUE(host.mode);
}

TEST_F(CentroidSessionTest, FillShowsOnlyWhileMeasuring) {
    bool fillSeen = false;
    host.duringEvents = [&] {
        // The fill is 254 rather than 255 because the snapshot carries the trace's red edges, and
        // those take 255 out of the free values.
        if (host.captions.back() == 3) {
            QImage shown = host.snapshot();
            fillSeen |= (shown.pixel(150, 120) & 0xFFFFFF) == 0xFE0000;
        }
    };
    enter();
    trace({{100, 100}, {300, 100}, {100, 250}});
    EXPECT_TRUE(fillSeen);
    host.mode = true; // the layer draws only in the mode; look at what it would draw now
    EXPECT_EQ(host.snapshot().pixel(150, 120) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(CentroidSessionTest, WindowChoosesTheCentreFromTheMeasuredOutline) {
    enter();
    EXPECT_EQ(host.tracingsStarted, 1);
    host.windowCentre = QPoint(7, 9);
    trace({{100, 100}, {300, 100}, {300, 250}, {100, 250}});
    ASSERT_EQ(host.measured.size(), 1u);
    EXPECT_EQ(host.measured[0].first,
              (QVector<QPoint>{{100, 100}, {300, 100}, {300, 250}, {100, 250}}));
    // For the rectangle spanning 100..300 by 100..250, half of the 201 columns is reached at x =
    // 200, and half of the 151 rows at y = 175.
    EXPECT_EQ(host.measured[0].second, QPoint(200, 175));
    EXPECT_EQ(host.centrePoint, QPoint(7, 9));
    expectModeEnded();

    // A failed measurement hands nothing over; leaving the mode starts no tracing.
    enter();
    EXPECT_EQ(host.tracingsStarted, 2);
    trace({{10, 10}, {20, 10}, {20, 20}});
    EXPECT_EQ(host.noArea, 1);
    EXPECT_EQ(host.measured.size(), 1u);
    enter();
    session.buttonMouseUp(Qt::LeftButton, true);
    EXPECT_EQ(host.tracingsStarted, 3);
}
