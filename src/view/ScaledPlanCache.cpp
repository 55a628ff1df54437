/*
 * Keeps an area-sized image of the plan as drawn through a view, plus a chain of half-size copies
 * of the plan for drawing zoomed out. update compares the requested plan, view, area size and
 * background with those of the last drawing and picks one of three cases: nothing to do, a
 * whole-pixel scroll that reuses the overlap, or a full redraw. draw then copies the part of that
 * image the plan covers onto the painter. level builds the halved copies on demand and drops them
 * when the plan's cache key changes.
 */
#include "view/ScaledPlanCache.h"

#include <QPainter>
#include <QRegion>

#include <cstring>

namespace {

// Drawn from a level no more than this much enlarged.
constexpr qreal MostEnlarged = 1.25;

// The plan, or a halved copy of it stretched to the plan's size, through the view over the
// background, only within the clip.
void drawPlan(QImage& target, const QRegion& clip, const QImage& source, QSize plan,
              const PlanView& view, const QColor& background) {
    QPainter p(&target);
    p.setClipRegion(clip);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(target.rect(), background);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The source may be a halved level, so its scale is corrected by the ratio of plan to source:
    // a 1000 px plan at level 1 (500 px) and scale 0.5 gives sx 1, drawn pixel for pixel without
    // smoothing.
    const qreal sx = view.scale() * plan.width() / qMax(1, source.width());
    const qreal sy = view.scale() * plan.height() / qMax(1, source.height());
    p.setRenderHint(QPainter::SmoothPixmapTransform,
                    view.scale() < 1.0 && (sx != 1.0 || sy != 1.0));
    p.setTransform(QTransform(sx, 0, 0, sy, view.offset().x(), view.offset().y()));
    p.drawImage(0, 0, source);
}

bool wholePixels(QPointF p) {
    return p.x() == qRound(p.x()) && p.y() == qRound(p.y());
}

} // namespace

int ScaledPlanCache::levelFor(qreal scale) {
    int level = 0;
    // Goes up a level while the scale times 2^(level+1) is at most 1.25: scale 0.5 gives level 1
    // (0.5×2 = 1, 0.5×4 = 2), 0.25 gives level 2, and 0.7 gives level 0; 8 is the most.
    while (level < 8 && scale * (2 << level) <= MostEnlarged)
        ++level;
    return level;
}

QImage ScaledPlanCache::halved(const QImage& image) {
    const QImage source = image.format() == QImage::Format_RGB32
                              ? image
                              : image.convertToFormat(QImage::Format_RGB32);
    // An odd size drops its last row or column; the result is never smaller than 1×1.
    const int w = qMax(1, source.width() / 2);
    const int h = qMax(1, source.height() / 2);
    QImage out(w, h, QImage::Format_RGB32);
    // A plan one pixel wide or high takes its only column or row twice.
    const int right = source.width() > 1 ? 1 : 0;
    const int below = source.height() > 1 ? 1 : 0;
    constexpr quint32 RedBlue = 0x00FF00FFu, Green = 0x0000FF00u;
    for (int y = 0; y < h; ++y) {
        const auto* a = reinterpret_cast<const quint32*>(source.constScanLine(2 * y));
        const auto* b = reinterpret_cast<const quint32*>(source.constScanLine(2 * y + below));
        auto* o = reinterpret_cast<quint32*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // Each channel of four pixels sums to at most 1020, which is ten bits, so red (from
            // bit 16) and blue (from bit 0) never overlap; adding 2 per channel before the shift
            // by 2 rounds the mean to the nearest value.
            const quint32 p0 = a[2 * x], p1 = a[2 * x + right];
            const quint32 p2 = b[2 * x], p3 = b[2 * x + right];
            // Red and blue side by side in one word, green in another; the sums fit.
            const quint32 rb =
                (p0 & RedBlue) + (p1 & RedBlue) + (p2 & RedBlue) + (p3 & RedBlue) + 0x00020002u;
            const quint32 g = (p0 & Green) + (p1 & Green) + (p2 & Green) + (p3 & Green) + 0x200u;
            // Alpha is set to opaque, as Format_RGB32 expects.
            o[x] = 0xFF000000u | ((rb >> 2) & RedBlue) | ((g >> 2) & Green);
        }
    }
    return out;
}

const QImage& ScaledPlanCache::level(const QImage& plan, int level) {
    // A different cache key means a different or modified plan, so the halved copies are dropped.
    if (levelsKey_ != plan.cacheKey()) {
        levels_.clear();
        levelsKey_ = plan.cacheKey();
    }
    if (level == 0)
        return plan;
    // Each level is halved from the one before it: asking for level 3 with none cached builds
    // levels 1, 2 and 3.
    while (int(levels_.size()) < level)
        levels_.push_back(halved(levels_.empty() ? plan : levels_.back()));
    return levels_[std::size_t(level - 1)];
}

void ScaledPlanCache::clear() {
    image_ = QImage();
    spare_ = QImage();
    planKey_ = 0;
    levels_.clear();
    levelsKey_ = 0;
}

void ScaledPlanCache::update(const QImage& plan, const PlanView& view, QSize area,
                             const QColor& background) {
    const QRect areaRect(QPoint(), area);
    // Same scene means the same area size, plan, background and scale; only the offset may differ.
    const bool sameScene = !image_.isNull() && image_.size() == area &&
                           planKey_ == plan.cacheKey() && background_ == background.rgb() &&
                           view_.scale() == view.scale();
    if (sameScene && view_.offset() == view.offset()) {
        lastUpdate_ = Update::None;
        return;
    }
    const QImage& source = level(plan, levelFor(view.scale()));
    const QPointF moved = view.offset() - view_.offset();
    const QPoint shift = moved.toPoint();
    // The part of the area that still shows what it showed before: a shift of (−10, 0) on a 400 px
    // wide area keeps columns 0 to 389, copied from columns 10 to 399.
    const QRect kept = areaRect.intersected(areaRect.translated(shift));
    // A fractional move would resample every pixel, so it redraws everything, as does any other
    // change.
    if (!sameScene || !wholePixels(moved) || kept.isEmpty()) {
        if (image_.size() != area)
            image_ = QImage(area, QImage::Format_RGB32);
        drawPlan(image_, QRegion(areaRect), source, plan.size(), view, background);
        lastUpdate_ = Update::Full;
    } else {
        // What stays in view moves by whole pixels: copy it, and draw the rest.
        if (spare_.size() != area)
            spare_ = QImage(area, QImage::Format_RGB32);
        const qsizetype bytes = qsizetype(kept.width()) * 4;
        for (int y = kept.top(); y <= kept.bottom(); ++y)
            std::memcpy(spare_.scanLine(y) + qsizetype(kept.left()) * 4,
                        image_.constScanLine(y - shift.y()) +
                            qsizetype(kept.left() - shift.x()) * 4,
                        std::size_t(bytes));
        drawPlan(spare_, QRegion(areaRect).subtracted(QRegion(kept)), source, plan.size(), view,
                 background);
        // Swapping instead of copying makes the old image the next spare.
        image_.swap(spare_);
        lastUpdate_ = Update::Scrolled;
    }
    planKey_ = plan.cacheKey();
    view_ = view;
    background_ = background.rgb();
}

void ScaledPlanCache::draw(QPainter& painter, const QImage& plan, const PlanView& view, QSize area,
                           const QColor& background) {
    update(plan, view, area, background);
    const QRect covered =
        view.toArea(QRectF(plan.rect())).toAlignedRect().intersected(QRect(QPoint(), area));
    if (covered.isEmpty())
        return;
    painter.save();
    painter.resetTransform();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(covered.topLeft(), image_, covered);
    painter.restore();
}
