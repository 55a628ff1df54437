/*
 * Remembers the last reported overlay error, so a run of identical failures is reported once and a
 * success clears the memory.
 */
#include "app/OverlayErrorLatch.h"

#include "platform/Feedback.h"

bool OverlayErrorLatch::shouldReport(bool ok, const QString& error) {
    if (ok) {
        reset();
        return false;
    }
    // A different error text is reported even while the latch is closed.
    if (latched_ && error == lastError_)
        return false;
    latched_ = true;
    lastError_ = error;
    return true;
}

void OverlayErrorLatch::report(QWidget* parent, bool ok, const QString& error) {
    if (shouldReport(ok, error))
        Feedback::instance().error(parent, error);
}

void OverlayErrorLatch::reset() {
    latched_ = false;
    lastError_.clear();
}
