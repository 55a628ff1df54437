#pragma once

#include "render/PlanView.h"

#include <QColor>
#include <QImage>
#include <QSize>

class QPainter;

// The plan drawn through a view on an area-sized image, kept from one compose to the next:
// a repaint at the same view only copies it, a scroll draws only the strips that came into
// view, and a new zoom, plan or area size draws it afresh.
class ScaledPlanCache {
public:
    // Draws the part of the area that the plan covers, as drawing the plan through the view
    // over the background would.
    void draw(QPainter& painter, const QImage& plan, const PlanView& view, QSize area,
              const QColor& background);
    // Forgets the drawn plan (the next draw starts afresh).
    void clear();

    // How the last draw came about, for tests and benchmarks.
    enum class Update { None, Scrolled, Full };
    Update lastUpdate() const { return lastUpdate_; }

private:
    void update(const QImage& plan, const PlanView& view, QSize area, const QColor& background);

    QImage image_;
    QImage spare_;
    qint64 planKey_ = 0;
    PlanView view_;
    QRgb background_ = 0;
    Update lastUpdate_ = Update::None;
};
