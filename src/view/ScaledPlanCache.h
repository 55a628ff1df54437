#pragma once

#include "view/PlanView.h"

#include <QColor>
#include <QImage>
#include <QSize>

#include <vector>

class QPainter;

// The plan drawn through a view on an area-sized image, kept from one compose to the next:
// a repaint at the same view only copies it, a scroll draws only the strips that came into
// view, and a new zoom, plan or area size draws it afresh.
//
// Zoomed out, the plan is drawn from a copy halved as often as the scale allows (each pixel
// the mean of four), so that thin lines do not break up and less of the plan is read.
class ScaledPlanCache {
public:
    // Draws the part of the area that the plan covers, as drawing the plan through the view
    // over the background would.
    void draw(QPainter& painter, const QImage& plan, const PlanView& view, QSize area,
              const QColor& background);
    // Forgets the drawn plan (the next draw starts afresh).
    void clear();

    // The plan halved level times, as it is drawn at the given scale, and that level.
    static int levelFor(qreal scale);
    static QImage halved(const QImage& image);

    // How the last draw came about, for tests and benchmarks.
    enum class Update { None, Scrolled, Full };
    Update lastUpdate() const { return lastUpdate_; }

private:
    void update(const QImage& plan, const PlanView& view, QSize area, const QColor& background);
    // The plan at the level for the scale, and the view that draws that level.
    const QImage& level(const QImage& plan, int level);

    QImage image_;
    // The halved copies of the plan with the key of the plan they came from.
    std::vector<QImage> levels_;
    qint64 levelsKey_ = 0;
    QImage spare_;
    qint64 planKey_ = 0;
    PlanView view_;
    QRgb background_ = 0;
    Update lastUpdate_ = Update::None;
};
