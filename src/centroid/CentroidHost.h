#pragma once

#include "view/PlanView.h"

#include <QImage>
#include <QPoint>
#include <QVector>

// What area picking needs of the window that shows the picture area.
class CentroidHost {
public:
    enum class AreaCursor { Pen, Point, Busy };

    virtual ~CentroidHost() = default;

    // Whether an area is being picked: the picking's own state, kept by the host.
    virtual bool& centroidMode() = 0;
    // The centre of the lines, a point on the plan.
    virtual QPointF centre() const = 0;
    virtual void setCentre(QPointF centre) = 0;
    // How the picture area shows the plan; presses are taken through it.
    virtual PlanView planView() { return PlanView(); }

    virtual void setAreaCursor(AreaCursor cursor) = 0;
    // Hiding is unconditional; showing leaves the box hidden when the drawing toggle is up.
    virtual void showCompass(bool show) = 0;
    virtual void showCancel(bool show) = 0;
    // Caption index 0 is the button's own caption in navy, 1 to 4 the progress in red; the
    // button shows the change at once.
    virtual void setCentroidCaption(int index) = 0;
    virtual void setCentroidButtonDown(bool down) = 0;
    // Recomposes the picture area (plan, overlay or picking layer) and shows it at once.
    virtual void refresh() = 0;
    // The plan at 100 % with the picking layer over it, large enough to hold every vertex,
    // as the measurement scans it.
    virtual QImage snapshot() = 0;
    virtual void processEvents() = 0;
    virtual void beep() = 0;
    // Beep and the message that no area was given.
    virtual void reportNoArea() = 0;
    // A new tracing begins: what was kept of the last one goes.
    virtual void tracingStarted() {}
    // The tracing is over: measured, given up or left.
    virtual void tracingEnded() {}
    // A measurement succeeded: the centre the window takes from the traced outline and its
    // area median.
    virtual QPointF measuredCentre(const QVector<QPoint>& vertices, QPoint median) {
        return QPointF(median);
    }
};
