#pragma once

#include <QObject>
#include <QPoint>
#include <QPointF>
#include <Qt>

#include <functional>
#include <optional>

class PlanView;
class QPainter;
class QShortcut;
class QWidget;
class WorkModel;

// 方位記号で北を合わせる: a mode of the picture area in which the user clicks the tail of the
// north arrow drawn on the plan, then its head. The tail shows as a small ring with a rubber
// line to the pointer; Esc gives up. The head sets the north offset along the arrow, turning
// the plan first when the offset alone cannot reach it, all as one step.
class NorthArrowTool : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        // How the picture area shows the plan.
        std::function<PlanView()> view;
        // Recomposes the picture area and shows it at once.
        std::function<void()> repaint;
        // Puts a hint in the status bar; an empty text clears it.
        std::function<void(const QString&)> showHint;
        // Runs the edit as one step of the history, named name.
        std::function<void(const QString& name, const std::function<void()>& edit)> record;
    };

    NorthArrowTool(WorkModel& work, Hooks hooks, QWidget* window);

    bool picking() const { return picking_; }
    // The tail clicked so far, in plan pixels.
    std::optional<QPointF> tail() const { return tail_; }
    void start();
    void cancel();

    // A press on the picture area while picking, in area pixels; true when taken (every press
    // is, while picking: the centre stays where it is).
    bool press(Qt::MouseButton button, QPoint at);
    // True while picking: the rubber line follows the pointer.
    bool move(QPoint at);
    // The tail and the rubber line, in area pixels.
    void paint(QPainter& painter) const;

    // The status bar's words for an arrow taken with that turn and offset.
    static QString doneText(int quarterTurns, int northOffset);

private:
    void finish(QPointF head);

    WorkModel& work_;
    Hooks hooks_;
    QShortcut* escape_ = nullptr;
    bool picking_ = false;
    std::optional<QPointF> tail_;
    std::optional<QPoint> pointer_;
};
