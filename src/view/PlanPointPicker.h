#pragma once

#include "view/PlanView.h"

#include <QPointF>
#include <QStringList>
#include <QVector>

#include <optional>

class QPainter;

// Picking a few points on the plan one click at a time: each picked point is drawn as a
// numbered marker, and a rubber line runs from the last one to the pointer. Points are plan
// coordinates, so zoom and scroll may change while picking.
class PlanPointPicker {
public:
    // Starts over, waiting for count points; each hint says what the next click is for.
    void start(const QStringList& hints);
    void cancel();
    bool active() const { return count_ > 0; }
    // Takes the next point; true when it was the last one (the picker is then idle and
    // points() holds them all until the next start).
    bool add(QPointF planPoint);
    const QVector<QPointF>& points() const { return points_; }
    // What the next click is for; empty while idle.
    QString hint() const;
    // Where the pointer is on the plan; none when it left the area.
    void setPointer(std::optional<QPointF> planPoint) { pointer_ = planPoint; }

    // The markers and the rubber line, over the picture area.
    void paint(QPainter& painter, const PlanView& view) const;

private:
    QStringList hints_;
    int count_ = 0;
    QVector<QPointF> points_;
    std::optional<QPointF> pointer_;
};
