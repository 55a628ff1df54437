#pragma once

#include <QImage>
#include <QSize>

class PlanView;
class QWidget;
class ShownPicture;
class WorkHistory;
class WorkModel;
struct SceneState;

// What every plan tool is given: the work and the history its steps go on, how the picture
// area shows the plan, and a repaint. A tool asks nothing else of the window.
class ToolContext {
public:
    ToolContext(WorkModel& work, WorkHistory& history, ShownPicture& picture, QWidget* window);

    WorkModel& work() const { return work_; }
    WorkHistory& history() const { return history_; }
    // The parent of the forms and boxes a tool shows.
    QWidget* window() const { return window_; }

    // How the picture area shows the plan now.
    PlanView view() const;
    // Composes the picture area and shows it at once.
    void repaint() const;
    // The plan as area picking measures it: at 100 %, nothing drawn over it, the size of the
    // picture area or at least atLeast.
    SceneState measuredScene(QSize atLeast = {}) const;
    // That picture, holding the whole plan.
    QImage planSnapshot() const;
    // Moves the centre, whatever the lock, and shows it.
    void moveCentre(QPointF at) const;

private:
    WorkModel& work_;
    WorkHistory& history_;
    ShownPicture& picture_;
    QWidget* window_;
};
