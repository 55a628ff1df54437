#pragma once

#include "centroid/AreaCentroid.h"
#include "centroid/CentroidHost.h"
#include "centroid/CentroidPicker.h"

#include <QPoint>
#include <Qt>

// Area picking on the picture area: entering and leaving the mode from the centroid button,
// tracing with the mouse, and measuring the traced area, with progress on the button and a
// cancel that works while the measurement runs.
class CentroidSession {
public:
    explicit CentroidSession(CentroidHost& host);

    CentroidPicker& picker() { return picker_; }
    const CentroidPicker& picker() const { return picker_; }
    bool computing() const { return computing_; }

    // Pending events are processed at the start of each scan phase and then at most every
    // this many milliseconds, between scan lines; 0 processes them before every line.
    void setEventInterval(int milliseconds) { eventInterval_ = milliseconds; }

    // Mouse-up on the centroid button, before the button toggles: wasDown is its state then.
    void buttonMouseUp(Qt::MouseButton button, bool wasDown);
    // Click on the centroid button, after the toggle: a new tracing starts.
    void buttonClick();
    // The cancel button.
    void cancel();
    // The picking part of a press on the picture area while the mode is on; at is in area
    // pixels, and the vertex goes on the plan point under it.
    void press(Qt::MouseButton button, QPoint at);
    void move(QPoint at);

    // The drawing of the tracing (edges, band, fill) over the picture area as the host
    // shows the plan, or through another view; nothing when the mode is off.
    void paint(QPainter& painter) const;
    void paint(QPainter& painter, const PlanView& view) const;

    // Measures the traced area and moves the centre to its halving point.
    void computeAreaCentre();
    // Leaves the mode and puts the window back as it was before picking.
    void endCentroidMode();

private:
    CentroidHost& host_;
    CentroidPicker picker_;
    bool computing_ = false;
    // Counts the entries into the mode: a measurement belongs to the tracing it started in
    // and ends when that one ends, even if a new tracing has begun by its next look.
    quint64 tracing_ = 0;
    int eventInterval_ = 15;
};
