#pragma once

#include "centroid/CentroidHost.h"
#include "centroid/CentroidSession.h"

#include <QObject>

#include <functional>

class CentreOutlineTool;
class CompassBox;
class PictureArea;
class QToolBar;
class QToolButton;
class WorkHistory;
class WorkModel;
struct SceneState;

// Area picking in the main window: the picking session with the centroid toolbar's two
// buttons, which it builds, and what the picking shows on the picture area (the cursor, the
// compass box). The centre it measures goes into the work; the kept outline into the
// outline tool.
class MainCentroidHost : public QObject, public CentroidHost {
public:
    struct Parts {
        PictureArea* area = nullptr;
        CompassBox* compassBox = nullptr;
        QToolBar* toolBar = nullptr;
        CentreOutlineTool* outlineTool = nullptr;
        // How the picture area shows the plan, the scene it shows, and a recompose that shows
        // it at once.
        std::function<PlanView()> view;
        std::function<SceneState()> scene;
        std::function<void()> refresh;
        // A tracing and its measurement are one step of it.
        WorkHistory* history = nullptr;
    };

    MainCentroidHost(WorkModel& work, Parts parts, QWidget* window);

    CentroidSession& session() { return session_; }
    // True while an area is being picked.
    bool picking() const { return picking_; }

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
    void buildButtons();

    WorkModel& work_;
    Parts parts_;
    QWidget* window_;
    CentroidSession session_;
    bool picking_ = false;
    int tracingAction_ = 0;
    QToolButton* centroidButton_ = nullptr;
    QToolButton* cancelButton_ = nullptr;
};
