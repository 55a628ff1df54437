#pragma once

#include "app/PlanTool.h"
#include "centroid/CentroidHost.h"
#include "centroid/CentroidSession.h"

class QToolBar;
class QToolButton;

// 重心算出: area picking on the plan. The centroid button (on the toolbar it is given, with
// the cancel button beside it) starts a tracing: each left click adds a vertex, a right click
// ends it and the traced area is measured; the outline and its three centres are kept and the
// chosen one becomes the centre. The whole tracing with its measurement is one step. While it
// runs the picture shows the plan alone, and another pick waits.
class AreaPickTool : public PlanTool, public CentroidHost {
    Q_OBJECT
public:
    AreaPickTool(ToolContext& context, QToolBar* toolBar, QObject* parent = nullptr);

    CentroidSession& session() { return session_; }
    // True while an area is being picked.
    bool picking() const { return picking_; }

    bool temporary() const override { return true; }
    bool showsPlanOnly() const override { return picking_; }
    void deactivate() override;
    void press(const ToolEvent& event) override;
    void move(const ToolEvent& event) override;
    void decorate(SceneState& scene) const override;

    bool& centroidMode() override { return picking_; }
    QPointF centre() const override;
    void setCentre(QPointF centre) override;
    PlanView planView() override;
    void setAreaCursor(AreaCursor cursor) override;
    void showCompass(bool show) override;
    void showCancel(bool show) override;
    void setCentroidCaption(int index) override;
    void setCentroidButtonDown(bool down) override;
    void refresh() override;
    QImage snapshot() override;
    void processEvents() override;
    void beep() override;
    void reportNoArea() override;
    void tracingStarted() override;
    void tracingEnded() override;
    QPointF measuredCentre(const QVector<QPoint>& vertices, QPoint median) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildButtons(QToolBar* bar);

    CentroidSession session_;
    bool picking_ = false;
    int tracingStep_ = 0;
    QToolBar* toolBar_ = nullptr;
    QToolButton* centroidButton_ = nullptr;
    QToolButton* cancelButton_ = nullptr;
};
