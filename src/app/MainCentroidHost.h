#pragma once

#include "centroid/CentroidHost.h"
#include "centroid/CentroidSession.h"

#include <QObject>

class MainWindow;

// Area picking in the main window: the picking session, and its view of the window (the
// picking state, the picture area, the compass box, the centroid and cancel buttons). Owned
// by the window.
class MainCentroidHost : public QObject, public CentroidHost {
public:
    explicit MainCentroidHost(MainWindow* window);

    CentroidSession& session() { return session_; }

    bool& centroidMode() override;
    QPoint& centerPoint() override;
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
    QPoint measuredCentre(const QVector<QPoint>& vertices, QPoint median) override;

private:
    MainWindow* window_;
    CentroidSession session_;
};
