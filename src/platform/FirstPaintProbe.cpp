/*
 * Only when the benchmark variable is set and non-empty, an event filter owned by the application
 * sees the events of every object. The first paint event flips seen_ and queues a zero-delay
 * callback that prints the marker, flushes it and ends the event loop with code 0.
 */
#include "platform/FirstPaintProbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <cstdio>

namespace {

class Probe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // After this paint has finished and reached the screen.
            QTimer::singleShot(0, [] {
                std::fputs("first paint\n", stdout);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        // The base result is returned, so the paint is never consumed and draws as usual.
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen_ = false;
};

} // namespace

namespace FirstPaintProbe {

void installIfAsked(QCoreApplication* app) {
    if (qEnvironmentVariableIsEmpty(variable))
        return;
    app->installEventFilter(new Probe(app));
}

} // namespace FirstPaintProbe
