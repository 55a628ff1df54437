#pragma once

#include <QString>

class QWidget;

// A table or declination text that is not a number makes every repaint fail the same way,
// and the error box's own repaint of the window would raise it again without end. The latch
// lets each failure through once: again only after the failing text changed or a drawing
// succeeded in between.
class OverlayErrorLatch {
public:
    // Takes the outcome of one drawing; true when the caller should show the error now.
    // The latch closes before it answers, so a repaint while the box is up stays quiet.
    bool shouldReport(bool ok, const QString& error);
    // shouldReport, then the error box through the feedback seam.
    void report(QWidget* parent, bool ok, const QString& error);
    void reset();

private:
    bool latched_ = false;
    QString lastError_;
};
