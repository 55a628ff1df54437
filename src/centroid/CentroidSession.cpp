#include "centroid/CentroidSession.h"

#include <QElapsedTimer>

CentroidSession::CentroidSession(CentroidHost& host) : host_(host) {}

void CentroidSession::buttonMouseUp(Qt::MouseButton button, bool wasDown) {
    if (button == Qt::RightButton)
        return;
    // Entering and leaving both start from an empty picking layer, so that the last traced
    // outline does not show again before the first click.
    picker_.clearVertices();
    picker_.hideRubberBand();
    if (!wasDown) {
        ++tracing_;
        // A fill left by a measurement of the tracing before belongs to that one.
        picker_.setFill(-1);
        host_.tracingStarted();
        host_.setAreaCursor(CentroidHost::AreaCursor::Pen);
        host_.centroidMode() = true;
        host_.showCompass(false);
    } else {
        // A running measurement notices the mode is off and ends it.
        host_.setAreaCursor(CentroidHost::AreaCursor::Point);
        host_.centroidMode() = false;
        host_.showCompass(true);
    }
    host_.refresh();
    if (wasDown)
        host_.tracingEnded();
}

void CentroidSession::buttonClick() {
    // The vertices being measured are a copy; the fill shown goes with the tracing.
    picker_.clearVertices();
}

void CentroidSession::cancel() {
    host_.centroidMode() = false;
}

void CentroidSession::press(Qt::MouseButton button, QPoint at) {
    // Presses that arrive while the area is measured would start a second measurement
    // inside the first; the trace being measured is already fixed.
    if (computing_ || !host_.centroidMode())
        return;
    const CentroidPicker::Press result =
        picker_.press(button, host_.planView().toPlan(QPointF(at)), at);
    switch (result) {
    case CentroidPicker::Press::Added:
        host_.refresh();
        break;
    case CentroidPicker::Press::Full:
        host_.beep();
        break;
    case CentroidPicker::Press::Finish:
        host_.refresh(); // the band goes before the picture is measured
        computeAreaCentre();
        break;
    case CentroidPicker::Press::NothingTraced:
        break;
    }
}

void CentroidSession::move(QPoint at) {
    if (host_.centroidMode() && picker_.move(at))
        host_.refresh();
}

void CentroidSession::paint(QPainter& painter) const {
    paint(painter, host_.planView());
}

void CentroidSession::paint(QPainter& painter, const PlanView& view) const {
    if (host_.centroidMode())
        picker_.paint(painter, view);
}

void CentroidSession::computeAreaCentre() {
    if (!host_.centroidMode()) {
        endCentroidMode();
        return;
    }
    computing_ = true;
    host_.setAreaCursor(CentroidHost::AreaCursor::Busy);
    host_.showCancel(true);
    host_.setCentroidCaption(AreaCentroid::ColourSearch);

    // The plan is measured as it is when the measurement starts, so that a repaint while it
    // runs cannot change the count; in plan pixels, whatever the zoom.
    const QImage snapshot = host_.snapshot();
    const QVector<QPoint> vertices = picker_.vertices();
    const quint64 tracing = tracing_;
    auto ownTracingGoesOn = [&] { return tracing_ == tracing && host_.centroidMode(); };

    int shownPhase = AreaCentroid::ColourSearch;
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    bool first = true;
    auto progress = [&](int phase, int) {
        if (!ownTracingGoesOn())
            return false;
        if (phase != shownPhase) {
            shownPhase = phase;
            host_.setCentroidCaption(phase);
            first = true;
        }
        if (first || sinceEvents.elapsed() >= eventInterval_) {
            first = false;
            host_.processEvents();
            sinceEvents.restart();
        }
        return ownTracingGoesOn();
    };
    auto filled = [&](int value) {
        if (!ownTracingGoesOn())
            return;
        picker_.setFill(value);
        host_.refresh();
    };
    const CentroidOutcome outcome = AreaCentroid::compute(snapshot, vertices, progress, filled);

    computing_ = false;
    if (tracing_ != tracing) {
        // The button left the mode and entered it again while this measurement waited on
        // events: its tracing is over, and the window belongs to the new one. Only the
        // measurement's own signs go.
        host_.setCentroidCaption(0);
        host_.showCancel(false);
        return;
    }
    picker_.setFill(-1);
    using Status = CentroidOutcome::Status;
    switch (outcome.status) {
    case Status::Ok:
        host_.setCentre(host_.measuredCentre(vertices, outcome.point));
        endCentroidMode();
        host_.beep();
        break;
    case Status::TooSmall:
    case Status::NoFreeColour:
        host_.reportNoArea();
        endCentroidMode();
        break;
    case Status::Cancelled: {
        // What the scans had written before the stop stays.
        QPointF centre = host_.centre();
        if (outcome.hasX)
            centre.setX(outcome.point.x());
        if (outcome.hasY)
            centre.setY(outcome.point.y());
        host_.setCentre(centre);
        endCentroidMode();
        break;
    }
    }
}

void CentroidSession::endCentroidMode() {
    host_.centroidMode() = false;
    picker_.setFill(-1);
    host_.setAreaCursor(CentroidHost::AreaCursor::Point);
    host_.refresh();
    host_.setCentroidButtonDown(false);
    host_.setCentroidCaption(0);
    host_.showCompass(true);
    host_.showCancel(false);
    host_.tracingEnded();
}
