/*
 * Composes the picture-area image from the work and the viewport and hands it to the area.
 * repaint() composes at once. repaintOrDefer() does so too once the area has painted, or while the
 * window is hidden. Before the first paint it marks a compose pending, which the area's next
 * painting signal then builds. Work changes are merged through a zero-delay timer and the
 * workDirty_ flag, so a burst of them costs one compose. The scaled plan cache is kept here, so
 * zoomed views reuse it between composes.
 */
#include "app/ShownPicture.h"

#include "platform/Feedback.h"
#include "render/OverlaySource.h"
#include "render/WorkScene.h"
#include "view/PictureArea.h"
#include "view/PlanViewport.h"
#include "view/ScaledPlanCache.h"
#include "work/WorkModel.h"

#include <QLabel>
#include <QTimer>
#include <QWidget>

ShownPicture::ShownPicture(WorkModel& work, PictureArea* area, PlanViewport* viewport,
                           QLabel* drawingStatus, QWidget* window)
    : QObject(window), work_(work), area_(area), viewport_(viewport), drawingStatus_(drawingStatus),
      window_(window), planCache_(std::make_unique<ScaledPlanCache>()) {
    connect(area_, &PictureArea::painting, this, [this] {
        areaPainted_ = true;
        // A pending compose lands in the paint already under way rather than causing another one.
        if (std::exchange(composePending_, false))
            area_->replaceImageForThisPaint(compose());
        emit shown();
    });
    connect(viewport_, &PlanViewport::viewChanged, this, [this] { repaint(); });
    // North and the compass follow the compass dialog at once while it is open.
    connect(&work_, &WorkModel::northOffsetChanged, this, &ShownPicture::repaintOrDefer);
    connect(&work_, &WorkModel::compassChanged, this, &ShownPicture::repaintOrDefer);
    connect(&work_, &WorkModel::workChanged, this, &ShownPicture::workChanged);
}

ShownPicture::~ShownPicture() = default;

PlanView ShownPicture::view() const {
    return viewport_->view();
}

void ShownPicture::setDecoration(std::function<void(SceneState&)> decorate) {
    decorate_ = std::move(decorate);
}

SceneState ShownPicture::scene() const {
    // The size is kept at least 1×1, so an area not yet laid out still yields a scene.
    SceneState state = WorkScene::of(work_, view(), area_->size().expandedTo(QSize(1, 1)));
    state.planCache = planCache_.get();
    state.background = window_->palette().color(QPalette::Window);
    state.showBanner = bannerShown_;
    // The active decoration comes last, so it may set or override any field of the scene.
    if (decorate_)
        decorate_(state);
    return state;
}

SceneState ShownPicture::measuredScene(QSize atLeast) const {
    // Unlike scene(), no view, cache or decoration: WorkScene lays out the measured plan itself,
    // at least atLeast in size.
    SceneState state =
        WorkScene::measuredPlan(work_, area_->size().expandedTo(QSize(1, 1)).expandedTo(atLeast));
    state.background = window_->palette().color(QPalette::Window);
    state.showBanner = bannerShown_;
    return state;
}

QImage ShownPicture::compose() {
    // A redraw follows every keystroke in the dialogs: it never opens a box, which would take
    // the focus from the field being typed into.
    workDirty_ = false;
    QImage image = SceneComposer::compose(scene(), &lastDrawing_);
    if (drawingStatus_)
        drawingStatus_->setText(OverlaySource::statusText(lastDrawing_));
    return image;
}

QImage ShownPicture::repaint() {
    const QImage image = compose();
    area_->setImage(image);
    emit shown();
    if (area_->isVisible())
        area_->repaint();
    return image;
}

void ShownPicture::repaintOrDefer() {
    // While the window is hidden, or once the area has painted, the image is built now; otherwise
    // it waits for the first paint.
    if (!window_->isVisible() || areaPainted_) {
        repaint();
        return;
    }
    composePending_ = true;
    emit shown();
    area_->update();
}

bool ShownPicture::reportDrawingError() {
    if (lastDrawing_.ok)
        return true;
    Feedback::instance().error(window_, lastDrawing_.error);
    return false;
}

void ShownPicture::workChanged() {
    // Only the first change since the last compose arms the timer. compose() clears workDirty_, so
    // a change already drawn by an earlier repaint skips the queued one.
    if (std::exchange(workDirty_, true))
        return;
    QTimer::singleShot(0, this, [this] {
        if (workDirty_)
            repaintOrDefer();
    });
}
