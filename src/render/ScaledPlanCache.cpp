/*
 * Keeps the plan drawn through a view on an area-sized RGB32 image and redraws as little as it
 * can. update compares the request with the stored plan key, view, background and size: when
 * nothing changed it returns at once; when only the offset moved by whole pixels it copies the
 * rows still in view into the spare image and draws only the strips that came into view; otherwise
 * it redraws the whole image. draw runs update, then copies the part of the image that the plan
 * covers onto the painter.
 */
#include "render/ScaledPlanCache.h"

#include <QPainter>
#include <QRegion>

#include <cstring>

namespace {

// The plan through the view over the background, only within the clip.
void drawPlan(QImage& target, const QRegion& clip, const QImage& plan, const PlanView& view,
              const QColor& background) {
    QPainter p(&target);
    p.setClipRegion(clip);
    // Source mode makes the background replace the pixels outright; SourceOver then lets
    // transparent plan pixels show that background.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(target.rect(), background);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Smoothing only when the plan is shrunk.
    p.setRenderHint(QPainter::SmoothPixmapTransform, view.scale() < 1.0);
    p.setTransform(view.planToArea());
    p.drawImage(0, 0, plan);
}

// True only when both coordinates are integers, as for (3, -2) but not for (3.5, 0).
bool wholePixels(QPointF p) {
    return p.x() == qRound(p.x()) && p.y() == qRound(p.y());
}

} // namespace

void ScaledPlanCache::clear() {
    image_ = QImage();
    spare_ = QImage();
    planKey_ = 0;
}

void ScaledPlanCache::update(const QImage& plan, const PlanView& view, QSize area,
                             const QColor& background) {
    const QRect areaRect(QPoint(), area);
    // Everything but the offset must match for the old image to be reused or shifted.
    const bool sameScene = !image_.isNull() && image_.size() == area &&
                           planKey_ == plan.cacheKey() && background_ == background.rgb() &&
                           view_.scale() == view.scale();
    if (sameScene && view_.offset() == view.offset()) {
        lastUpdate_ = Update::None;
        return;
    }
    // For a 100 x 100 area and a move of (5, -3), kept is x 5..99 and y 0..96, and the spare pixel
    // (x, y) is copied from image_ at (x - 5, y + 3).
    const QPointF moved = view.offset() - view_.offset();
    const QPoint shift = moved.toPoint();
    const QRect kept = areaRect.intersected(areaRect.translated(shift));
    // A fractional move cannot be copied without misaligning the pixels, and an empty kept
    // rectangle leaves nothing worth copying, so both redraw in full.
    if (!sameScene || !wholePixels(moved) || kept.isEmpty()) {
        // The image is allocated again only when the area size changes; otherwise it is drawn over
        // in place.
        if (image_.size() != area)
            image_ = QImage(area, QImage::Format_RGB32);
        drawPlan(image_, QRegion(areaRect), plan, view, background);
        lastUpdate_ = Update::Full;
    } else {
        // What stays in view moves by whole pixels: copy it, and draw the rest.
        if (spare_.size() != area)
            spare_ = QImage(area, QImage::Format_RGB32);
        // Format_RGB32 holds 4 bytes per pixel.
        const qsizetype bytes = qsizetype(kept.width()) * 4;
        for (int y = kept.top(); y <= kept.bottom(); ++y)
            std::memcpy(spare_.scanLine(y) + qsizetype(kept.left()) * 4,
                        image_.constScanLine(y - shift.y()) +
                            qsizetype(kept.left() - shift.x()) * 4,
                        std::size_t(bytes));
        drawPlan(spare_, QRegion(areaRect).subtracted(QRegion(kept)), plan, view, background);
        // The swap leaves the old frame as the next spare, so a later scroll at the same size
        // allocates nothing.
        image_.swap(spare_);
        lastUpdate_ = Update::Scrolled;
    }
    // Recorded only after drawing, so the next call compares against what the image now holds.
    planKey_ = plan.cacheKey();
    view_ = view;
    background_ = background.rgb();
}

void ScaledPlanCache::draw(QPainter& painter, const QImage& plan, const PlanView& view, QSize area,
                           const QColor& background) {
    update(plan, view, area, background);
    // The plan's rectangle in area pixels, rounded outward and clipped to the area; outside it the
    // painter's existing pixels stay.
    const QRect covered =
        view.toArea(QRectF(plan.rect())).toAlignedRect().intersected(QRect(QPoint(), area));
    if (covered.isEmpty())
        return;
    painter.save();
    painter.resetTransform();
    // Source copies the cached pixels as they are, with no blending over the target.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(covered.topLeft(), image_, covered);
    painter.restore();
}
