#pragma once

#include <QObject>
#include <QPoint>
#include <QPointF>
#include <Qt>

#include <functional>

class MarkNameDialog;
class PlanView;
class QAction;
class QWidget;
class WorkModel;

// The room marks in the main window: the placing mode (a toolbar toggle and a menu item),
// the mouse on the pins (a drag moves one, a right-click renames or deletes it), the
// show/hide toggle and the mark the 方位一覧 has selected. Every edit is one call on the work.
class MarkTool : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        // How the picture area shows the plan.
        std::function<PlanView()> view;
        // Recomposes the picture area and shows it at once.
        std::function<void()> repaint;
    };

    MarkTool(WorkModel& work, Hooks hooks, QWidget* window);

    // 印を置く: while checked a left press on the plan places a mark.
    QAction* placeAction() const { return placeAction_; }
    // 印を表示: whether the pins are drawn (the work's toggle).
    QAction* showAction() const { return showAction_; }
    // The dialog that asks a mark's name.
    MarkNameDialog* nameDialog();

    bool placing() const;
    // The mark the 方位一覧 has selected, drawn so that it stands out; -1 for none.
    int highlighted() const { return highlighted_; }
    void setHighlighted(int mark);
    // The mark being dragged, or -1.
    int dragged() const { return dragged_; }

    // Mouse on the picture area outside area picking, in area pixels. True when the press
    // was taken here and must not move the centre.
    bool press(Qt::MouseButton button, QPoint at);
    // True while a pin is being dragged.
    bool move(QPoint at);
    void release(Qt::MouseButton button, QPoint at);

signals:
    void highlightChanged(int mark);

private:
    void place(QPoint at);
    void edit(int mark);

    WorkModel& work_;
    Hooks hooks_;
    QWidget* window_;
    MarkNameDialog* nameDialog_ = nullptr;
    QAction* placeAction_ = nullptr;
    QAction* showAction_ = nullptr;
    int highlighted_ = -1;
    int dragged_ = -1;
    // Where the drag began, in the area and on the plan.
    QPoint dragFrom_;
    QPointF dragStart_;
};
