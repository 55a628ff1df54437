#pragma once

#include "view/ZoomModel.h"

#include <QPoint>
#include <QWidget>

class PictureArea;
class QScrollBar;

// The picture area with the scroll bars it needs, for a plan larger than the area. Zoom and
// scroll follow the zoom model; the wheel scrolls (with Ctrl it zooms around the pointer),
// and a drag with the middle button pans. A middle click that does not drag reaches the
// picture area as a press, as before. The compass box on the area does not scroll.
class PlanViewport : public QWidget {
    Q_OBJECT
public:
    PlanViewport(PictureArea* area, QWidget* parent = nullptr);

    const ZoomModel& model() const { return model_; }
    PlanView view() const { return model_.view(); }
    QScrollBar* horizontalBar() const { return horizontalBar_; }
    QScrollBar* verticalBar() const { return verticalBar_; }

    // The plan changed size; the zoom stays (a fitted view fits the new plan).
    void setPlanSize(QSize plan);
    // A newly opened plan: 全体表示 when larger than the area, else 100 %.
    void openPlan(QSize plan);

public slots:
    void fitWhole();
    void actualSize();
    void zoomIn();
    void zoomOut();
    // Whole steps in (positive) or out around an area point.
    void zoomAt(int steps, QPointF anchor);
    void zoomTo(qreal scale, QPointF anchor);
    void scrollBy(QPoint delta);

signals:
    // Zoom or scroll changed: the area is composed again.
    void viewChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Puts the model's state into the bars and the area's geometry.
    void sync();
    bool wheel(class QWheelEvent* event);

    PictureArea* area_;
    QScrollBar* horizontalBar_;
    QScrollBar* verticalBar_;
    ZoomModel model_;
    PlanView shown_;
    bool syncing_ = false;
    // A middle press waits: a drag pans, a click is handed on at the release.
    bool middleDown_ = false;
    bool panning_ = false;
    bool replaying_ = false;
    QPoint middlePress_;
    QPoint panFrom_;
    Qt::KeyboardModifiers middleModifiers_;
    int wheelRest_ = 0;
};
