#include "render/SceneComposer.h"

#include "centroid/OutlineLayer.h"
#include "render/Banner.h"
#include "render/CompassRose.h"
#include "render/MarkPins.h"
#include "view/ScaledPlanCache.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

namespace {

// Banner, picture, lines and labels, the plan layer: everything under the rose, the same on
// an image and on paper. The painter's transform is the area's; the view is applied on it.
OverlayResult drawUnderRose(QPainter& painter, const SceneState& state, QSize area) {
    OverlayResult drawn;
    // The banner lies under the picture: a loaded plan covers it where it lies.
    if (state.showBanner)
        Banner::draw(painter, area);
    const bool onImage = painter.device() && painter.device()->devType() == QInternal::Image;
    if (!state.picture.isNull()) {
        if (state.view.isIdentity()) {
            painter.drawImage(0, 0, state.picture);
        } else if (painter.transform().isIdentity() && onImage) {
            // On screen: drawn the one way, whether the scaled plan is kept or not.
            const QColor background = state.background.isValid()
                                          ? state.background
                                          : QGuiApplication::palette().color(QPalette::Window);
            ScaledPlanCache once;
            ScaledPlanCache& cache = state.planCache ? *state.planCache : once;
            cache.draw(painter, state.picture, state.view, area, background);
        } else {
            // On paper the plan keeps its own pixels under the page's transform.
            painter.save();
            painter.setRenderHint(QPainter::SmoothPixmapTransform, state.view.scale() < 1.0);
            painter.setTransform(state.view.planToArea(), true);
            painter.drawImage(0, 0, state.picture);
            painter.restore();
        }
    }
    // No overlay at all while an area is picked; with the toggle up the table is still
    // read, so a text that is not a number is reported all the same.
    if (!state.centroidMode) {
        OverlayInputs in = state.overlay;
        in.drawingToggle = in.drawingToggle && state.drawOverlay;
        drawn = DirectionOverlay::draw(painter, area, state.centreInArea(), in);
    }
    // The kept outline belongs to the plan, as the pins do: area picking counts the plan's
    // own pixels without it.
    if (!state.centroidMode && !state.outline.isEmpty()) {
        painter.save();
        painter.setTransform(state.view.planToArea(), true);
        OutlineLayer::paint(painter, {state.outline, state.centrePoints, state.outlineHandles},
                            state.view);
        painter.restore();
    }
    if (state.planLayer) {
        painter.save();
        painter.setTransform(state.view.planToArea(), true);
        state.planLayer(painter, state.view);
        painter.restore();
    }
    // Area picking counts the plan's own pixels: no pins then.
    if (!state.centroidMode)
        MarkPins::paint(painter, state.view, state.marks, state.highlightedMark);
    return drawn;
}

} // namespace

QImage SceneComposer::compose(const SceneState& state, OverlayResult* overlayResult) {
    if (overlayResult)
        *overlayResult = OverlayResult{};
    QImage image(state.area.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    const QColor background = state.background.isValid()
                                  ? state.background
                                  : QGuiApplication::palette().color(QPalette::Window);
    image.fill(background);
    {
        QPainter painter(&image);
        const OverlayResult result = drawUnderRose(painter, state, image.size());
        if (overlayResult)
            *overlayResult = result;
    }
    if (state.showCompass && state.compassSize > 0)
        CompassRose::draw(image, state.compassTopLeft, state.compassSize,
                          state.overlay.northOffset);
    if (state.pickingLayer) {
        QPainter painter(&image);
        state.pickingLayer(painter);
    }
    return image;
}

OverlayResult SceneComposer::paint(QPainter& painter, const SceneState& state, qreal penWidth) {
    const QSize area = state.area.expandedTo(QSize(1, 1));
    painter.save();
    painter.setClipRect(QRect(QPoint(0, 0), area), Qt::IntersectClip);
    painter.fillRect(QRect(QPoint(0, 0), area),
                     state.background.isValid()
                         ? state.background
                         : QGuiApplication::palette().color(QPalette::Window));
    SceneState scene = state;
    scene.overlay.lineWidth = penWidth;
    // The label size as the screen resolves it, whatever the resolution of the device.
    QFont& font = scene.overlay.labelFont;
    if (font.pixelSize() <= 0) {
        const int screenDpi = QImage(1, 1, QImage::Format_RGB32).logicalDpiY();
        font.setPixelSize(qMax(1, qRound(font.pointSizeF() * screenDpi / 72.0)));
    }
    const OverlayResult drawn = drawUnderRose(painter, scene, area);
    if (state.showCompass && state.compassSize > 0)
        CompassRose::drawOnPaper(painter, state.compassTopLeft, state.compassSize,
                                 state.overlay.northOffset, penWidth);
    if (state.pickingLayer)
        state.pickingLayer(painter);
    painter.restore();
    return drawn;
}
