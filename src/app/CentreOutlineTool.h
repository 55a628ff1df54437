#pragma once

#include "centroid/CentrePoints.h"
#include "centroid/OutlineEditor.h"
#include "centroid/OutlineLayer.h"

#include <QObject>
#include <QPoint>
#include <Qt>

#include <array>
#include <functional>
#include <optional>

class QAction;
class QActionGroup;
class QMenu;
class QPainter;
class PlanView;
class WorkModel;

// The outline a measurement keeps and its three centres in the main window: the menu items
// (the centre method, showing, editing, following), the mouse on markers and vertices, and
// the layer drawn over the plan. The outline, its centres, the method and whether it shows are
// the work's; editing and following are the tool's own.
class CentreOutlineTool : public QObject {
public:
    // How far from a vertex or an edge a press still hits it, in area pixels.
    static constexpr int Reach = 5;

    // What the tool needs of the window.
    struct Hooks {
        // How the picture area shows the plan.
        std::function<PlanView()> view;
        // The plan at 100 % as the area median is measured on it.
        std::function<QImage()> planSnapshot;
        // Moves the centre to a marker and shows it.
        std::function<void(QPointF)> moveCentre;
        // Recomposes the picture area and shows it at once.
        std::function<void()> repaint;
        // The status bar's hint; empty clears it.
        std::function<void(const QString&)> showHint;
        // Runs an edit of the work as one step of its history under that name.
        std::function<void(const QString&, const std::function<void()>&)> record;
    };

    CentreOutlineTool(WorkModel& work, Hooks hooks, QObject* parent = nullptr);

    // The method items into the settings menu, the outline items into the edit menu.
    void addActions(QMenu* settingsMenu, QMenu* editMenu);

    CentreMethod method() const;
    void setMethod(CentreMethod method);

    const QVector<QPointF>& outline() const { return editor_.outline(); }
    const CentrePoints& points() const;
    bool shown() const;
    bool editing() const;
    // Another work came: its outline is not being corrected.
    void endEditing();
    bool following() const;
    // A vertex is being dragged: from the press to the release.
    bool dragging() const { return editor_.dragging(); }
    // When false the area median waits for the end of a drag; the other two follow each move.
    void setMedianWhileDragging(bool on) { medianWhileDragging_ = on; }

    // From the picking: a new tracing drops the kept outline; a measurement keeps its outline
    // and answers the centre of the chosen method.
    void tracingStarted();
    QPointF measured(const QVector<QPoint>& vertices, QPoint median);

    // Mouse on the picture area outside picking, in area pixels. True when the press was
    // taken here (a marker, or anything while editing) and must not move the centre.
    bool press(Qt::MouseButton button, QPoint at);
    void move(QPoint at);
    void release(Qt::MouseButton button, QPoint at);
    void doubleClick(Qt::MouseButton button, QPoint at);

    // The outline and the markers, the painter in plan coordinates as the view sets them;
    // nothing when hidden.
    void paint(QPainter& painter, const PlanView& view) const;

private:
    QAction* makeToggle(QMenu* menu, const QString& name, const QString& caption,
                        const QString& hint, bool checked);
    QPointF toPlan(QPoint at) const;
    qreal planReach() const;
    // Recomputes the centres of the edited outline; the median too unless told otherwise.
    void recompute(bool median);
    void takeCentre(std::optional<QPointF> point);
    void showHint(QPoint at);
    // The edited outline and its centres into the work, then the repaint.
    void changed();
    void keep(const CentrePoints& points);
    // The editor and the menu items follow the work when something else changed it.
    void showWork();

    WorkModel& work_;
    Hooks hooks_;
    OutlineEditor editor_;
    bool medianWhileDragging_ = false;
    bool editing_ = false;
    bool keeping_ = false;
    std::optional<CentreMethod> hovered_;

    QActionGroup* methodGroup_ = nullptr;
    std::array<QAction*, 3> methodActions_{};
    QAction* showAction_ = nullptr;
    QAction* editAction_ = nullptr;
    QAction* followAction_ = nullptr;
};
