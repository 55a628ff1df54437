// Area picking in the main window, driven with the mouse: tracing, the measured centre, the
// lock button, the cancel button and the failure message.
#include "ShownWindow.h"
#include "app/AreaPickTool.h"
#include "app/CompassBox.h"
#include "app/Cursors.h"
#include "app/MainWindow.h"
#include "support/ScriptedFeedback.h"
#include "support/TestData.h"
#include "support/WindowParts.h"
#include "view/PictureArea.h"

#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// Fixture that checks the draw button and repaints on top of ShownWindow's setup, then clears
// feedback so only the test's own beeps and messages count.
class CentroidWindow : public ShownWindow {
protected:
    void SetUp() override {
        ShownWindow::SetUp();
        // Stops here when the base setup already failed, so win is not used.
        if (HasFatalFailure())
            return;
        // The traces below reach y = 300.
        ASSERT_GE(win->pictureArea()->height(), 320);
        part<QToolButton>(win, "drawButton")->setChecked(true);
        win->repaintPictureArea();
        feedback.clear();
    }

    // With no point given the click goes to the widget's centre; a click at exactly (0, 0) cannot
    // be asked for, since QPoint(0, 0) is null and is taken as that default.
    void click(QWidget* w, Qt::MouseButton button = Qt::LeftButton, QPoint at = QPoint()) {
        QTest::mouseClick(w, button, Qt::NoModifier, at.isNull() ? w->rect().center() : at);
    }

    void enterPicking() {
        click(part<QToolButton>(win, "centroidButton"));
        ASSERT_TRUE(win->centroidMode());
        ASSERT_TRUE(part<QToolButton>(win, "centroidButton")->isChecked());
    }

    // Clicks each vertex, then right clicks finish to end the tracing; (5, 5) lies outside every
    // shape traced here.
    void trace(std::initializer_list<QPoint> points, QPoint finish = QPoint(5, 5)) {
        for (QPoint p : points)
            click(win->pictureArea(), Qt::LeftButton, p);
        click(win->pictureArea(), Qt::RightButton, finish);
    }

    // Finds the toolbar action whose widget is the cancel button and reports whether that action
    // is visible; false when none matches.
    bool cancelShown() const {
        for (QAction* a : part<QToolBar>(win, "centroidToolBar")->actions())
            if (part<QToolBar>(win, "centroidToolBar")->widgetForAction(a) ==
                part<QToolButton>(win, "cancelButton"))
                return a->isVisible();
        return false;
    }

    // How the window looks once picking ends: the button unchecked with its caption and navy text,
    // cancel hidden, the compass box back.
    void expectModeEnded() {
        EXPECT_FALSE(win->centroidMode());
        EXPECT_FALSE(part<QToolButton>(win, "centroidButton")->isChecked());
        EXPECT_EQ(part<QToolButton>(win, "centroidButton")->text(), QStringLiteral("重心算出"));
        EXPECT_EQ(part<QToolButton>(win, "centroidButton")->palette().color(QPalette::ButtonText),
                  QColor(0, 0, 128));
        EXPECT_FALSE(cancelShown());
        EXPECT_TRUE(win->compassBox()->isVisible());
    }
};

} // namespace

TEST_F(CentroidWindow, TracedTriangleSetsCentre) {
    enterPicking();
    // While picking, the compass box is hidden and the picture area shows the pen cursor.
    EXPECT_FALSE(win->compassBox()->isVisible());
    EXPECT_EQ(win->pictureArea()->cursor().hotSpot(), Cursors::hotSpot(Cursors::PenLine));

    // The picture shows the traced edge in red and the band in XOR fuchsia.
    click(win->pictureArea(), Qt::LeftButton, {100, 100});
    click(win->pictureArea(), Qt::LeftButton, {300, 100});
    QTest::mouseMove(win->pictureArea(), QPoint(300, 200));
    // After two vertices and a move, a rubber band runs from the last vertex to the pointer.
    EXPECT_TRUE(win->areaPickTool()->session().picker().rubberActive());
    const QImage shown = win->pictureArea()->image();
    // (200, 100) is the midpoint of the first traced edge.
    EXPECT_EQ(shown.pixel(200, 100) & 0xFFFFFF, 0xFF0000u);
    // The XOR band at x = 300 differs from the pixel beside it at x = 320.
    EXPECT_NE(shown.pixel(300, 150), win->pictureArea()->image().pixel(320, 150));

    click(win->pictureArea(), Qt::LeftButton, {100, 300});
    click(win->pictureArea(), Qt::RightButton, {5, 5});
    // The line halving the triangle's area: the part right of x = c is a triangle of (300 − c)² /
    // 2, half of 20000 when c = 300 − 200/√2 ≈ 158.6; the same holds for y.
    const double line = 100 + 200 * (1 - 1 / std::sqrt(2.0));
    EXPECT_NEAR(win->centre().x(), line, 1.5);
    EXPECT_NEAR(win->centre().y(), line, 1.5);
    // A finished measurement beeps once and shows no message.
    EXPECT_EQ(feedback.count(QStringLiteral("beep")), 1);
    EXPECT_TRUE(feedback.messages().isEmpty());
    expectModeEnded();
    EXPECT_EQ(win->pictureArea()->cursor().hotSpot(), Cursors::hotSpot(Cursors::Point));
    // The traced edges are gone from the picture.
    EXPECT_NE(win->pictureArea()->image().pixel(200, 100) & 0xFFFFFF, 0xFF0000u);
}

// Locked, the tracing clicks leave the centre alone; only the finished square moves it, to its
// centre (200, 200).
TEST_F(CentroidWindow, LockedCentreMovesOnlyByMeasurement) {
    click(part<QToolButton>(win, "lockButton"));
    ASSERT_TRUE(part<QToolButton>(win, "lockButton")->isChecked());
    const QPointF start = win->centre();
    enterPicking();
    click(win->pictureArea(), Qt::LeftButton, {100, 100});
    click(win->pictureArea(), Qt::LeftButton, {300, 100});
    click(win->pictureArea(), Qt::LeftButton, {300, 300});
    EXPECT_EQ(win->centre(), start);
    click(win->pictureArea(), Qt::LeftButton, {100, 300});
    click(win->pictureArea(), Qt::RightButton, {7, 7});
    EXPECT_NEAR(win->centre().x(), 200, 1);
    EXPECT_NEAR(win->centre().y(), 200, 1);
}

TEST_F(CentroidWindow, TooSmallAreaShowsMessage) {
    click(part<QToolButton>(win, "lockButton"));
    const QPointF start = win->centre();
    enterPicking();
    // Three points 10 apart enclose too small an area, which gives the message and a beep and
    // leaves the centre.
    trace({{100, 100}, {110, 100}, {110, 110}});
    EXPECT_EQ(feedback.messages(),
              QStringList{QStringLiteral("重心を求める領域を指定していません")});
    EXPECT_EQ(feedback.count(QStringLiteral("beep")), 1);
    EXPECT_EQ(win->centre(), start);
    expectModeEnded();

    // Unlocked, the presses moved the centre and the failed measurement leaves it there.
    click(part<QToolButton>(win, "lockButton"));
    feedback.clear();
    enterPicking();
    trace({{100, 100}, {110, 100}, {110, 110}}, {42, 43});
    // The finishing right press at (42, 43) is where the centre ends up.
    EXPECT_EQ(win->centre(), QPoint(42, 43));
}

TEST_F(CentroidWindow, RightPressBeforeTracingKeepsPicking) {
    enterPicking();
    // A right press with no vertex yet moves the centre but stays in picking and does not beep.
    click(win->pictureArea(), Qt::RightButton, {50, 60});
    EXPECT_TRUE(win->centroidMode());
    EXPECT_EQ(win->centre(), QPoint(50, 60));
    EXPECT_EQ(feedback.count(QStringLiteral("beep")), 0);

    // Leaving with the button puts the window back.
    click(part<QToolButton>(win, "centroidButton"));
    expectModeEnded();
}

TEST_F(CentroidWindow, CancelButtonStopsMeasurement) {
    click(part<QToolButton>(win, "lockButton"));
    const QPointF start = win->centre();
    QString caption;
    QColor captionColour;
    bool cancelVisible = false;
    QRect cancelInWindow;
    // Runs when events are next processed, records the caption, its colour and the cancel button's
    // place while the measurement runs, then clicks cancel if it shows.
    QTimer::singleShot(0, win.get(), [&] {
        caption = part<QToolButton>(win, "centroidButton")->text();
        captionColour =
            part<QToolButton>(win, "centroidButton")->palette().color(QPalette::ButtonText);
        QToolButton* cancel = part<QToolButton>(win, "cancelButton");
        cancelVisible = cancelShown() && cancel->isVisible();
        cancelInWindow = QRect(cancel->mapTo(win.get(), QPoint()), cancel->size());
        // Its whole width shows on the toolbar, not clipped away by it.
        const QRect onBar =
            part<QToolBar>(win, "centroidToolBar")->rect().intersected(cancel->geometry());
        // An empty rectangle when the toolbar clips the button, so the size check below fails.
        if (onBar.width() != cancel->width())
            cancelInWindow = QRect();
        if (cancelVisible)
            click(cancel);
    });
    enterPicking();
    trace({{100, 100}, {300, 100}, {300, 300}, {100, 300}});
    EXPECT_TRUE(cancelVisible);
    EXPECT_EQ(cancelInWindow.size(), QSize(55, 22));
    EXPECT_TRUE(win->rect().contains(cancelInWindow));
    EXPECT_TRUE(caption.startsWith(QStringLiteral(">>"))) << caption.toStdString();
    EXPECT_EQ(captionColour, QColor(255, 0, 0));
    // A cancelled measurement leaves the locked centre and does not beep.
    EXPECT_EQ(win->centre(), start);
    EXPECT_EQ(feedback.count(QStringLiteral("beep")), 0);
    expectModeEnded();
}

TEST_F(CentroidWindow, EnteringAndLeavingStartFromAnEmptyPickingLayer) {
    const auto redAt = [this](QPoint p) {
        return (win->pictureArea()->image().pixel(p) & 0xFFFFFF) == 0xFF0000u;
    };
    // Measured to the end, then picked again: the old outline does not come back.
    enterPicking();
    trace({{100, 100}, {300, 100}, {300, 300}, {100, 300}});
    ASSERT_FALSE(win->centroidMode());
    enterPicking();
    EXPECT_FALSE(redAt({200, 100}));
    // Re-entering after a finished measurement starts with no vertices.
    EXPECT_EQ(win->areaPickTool()->session().picker().vertexCount(), 0);

    // Left with the button halfway through a tracing, then picked again.
    click(win->pictureArea(), Qt::LeftButton, {100, 100});
    click(win->pictureArea(), Qt::LeftButton, {300, 100});
    ASSERT_TRUE(redAt({200, 100}));
    click(part<QToolButton>(win, "centroidButton"));
    ASSERT_FALSE(win->centroidMode());
    // Leaving halfway clears the vertices and the rubber band.
    EXPECT_EQ(win->areaPickTool()->session().picker().vertexCount(), 0);
    EXPECT_FALSE(win->areaPickTool()->session().picker().rubberActive());
    enterPicking();
    EXPECT_FALSE(redAt({200, 100}));
}
