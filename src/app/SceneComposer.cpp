#include "app/SceneComposer.h"

#include "app/Banner.h"
#include "render/CompassRose.h"
#include "render/ScaledPlanCache.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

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
        // The banner lies under the picture: a loaded plan covers it where it lies.
        if (state.showBanner)
            Banner::draw(painter, image.size());
        if (!state.picture.isNull()) {
            if (state.view.isIdentity()) {
                painter.drawImage(0, 0, state.picture);
            } else {
                // Drawn the one way, whether the scaled plan is kept or not.
                ScaledPlanCache once;
                ScaledPlanCache& cache = state.planCache ? *state.planCache : once;
                cache.draw(painter, state.picture, state.view, image.size(), background);
            }
        }
        // No overlay at all while an area is picked; with the toggle up the table is still
        // read, so a text that is not a number is reported all the same.
        if (!state.centroidMode) {
            OverlayInputs in = state.overlay;
            in.drawingToggle = in.drawingToggle && state.drawOverlay;
            const OverlayResult result =
                DirectionOverlay::draw(painter, image.size(), state.center, in);
            if (overlayResult)
                *overlayResult = result;
        }
        if (state.planLayer) {
            painter.save();
            painter.setTransform(state.view.planToArea());
            state.planLayer(painter, state.view);
            painter.restore();
        }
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
