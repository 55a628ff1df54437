#pragma once

#include "centroid/CentrePoints.h"

#include <QObject>

#include <array>

class QAction;
class QActionGroup;
class QMenu;
class WorkHistory;
class WorkModel;

// The kept outline's menu items: 中心の求め方 (which of the three centres a measurement makes
// the centre) in the settings menu, and 囲みを表示 in the edit menu. Both are the work's; the
// items follow the work, whoever changed it.
class OutlineCommands : public QObject {
    Q_OBJECT
public:
    OutlineCommands(WorkModel& work, WorkHistory& history, QObject* parent = nullptr);

    // The method items into the settings menu, the show item into the edit menu.
    void addActions(QMenu* settingsMenu, QMenu* editMenu);
    QAction* showAction() const { return showAction_; }

    // The method a measurement takes from now on, and the one a new work starts with.
    void setMethod(CentreMethod method);

signals:
    // The picture shows the outline differently.
    void changed();

private:
    void showWork();

    WorkModel& work_;
    WorkHistory& history_;
    QActionGroup* methodGroup_ = nullptr;
    std::array<QAction*, 3> methodActions_{};
    QAction* showAction_ = nullptr;
};
