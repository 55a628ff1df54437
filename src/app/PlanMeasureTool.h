#pragma once

#include "view/PlanPointPicker.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <Qt>

#include <functional>

class QAction;
class QLabel;
class QMainWindow;
class QPainter;
class ScaleDialog;
class StraightenDialog;
class WorkModel;

// The plan's own measure in the main window: 縮尺と面積 (two points and their real distance)
// and 写真のゆがみ補正 (the paper's four corners and its proportions). Each picks its points on
// the plan, asks the rest in a small dialog and changes the work in one step. The kept
// outline's floor area shows in the status bar while the plan has a scale.
class PlanMeasureTool : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<PlanView()> view;
        std::function<void()> repaint;
        // Runs the edit as one undo step of that name.
        std::function<void(const QString&, const std::function<void()>&)> record;
        // Picking starts (true) or ends: what lies over the plan must let the clicks through.
        std::function<void(bool)> pickingChanged;
    };

    PlanMeasureTool(WorkModel& work, Hooks hooks, QMainWindow* window);

    QAction* scaleAction() const { return scaleAction_; }
    QAction* straightenAction() const { return straightenAction_; }
    // The dialogs, made when first asked for: the window's start makes no more dialogs.
    ScaleDialog* scaleDialog();
    StraightenDialog* straightenDialog();
    // The floor area in the status bar.
    QLabel* areaLabel() const { return areaLabel_; }

    bool picking() const { return picker_.active(); }
    void startScale();
    void startStraighten();
    // Esc: gives up the picking; the work stays as it was.
    void cancel();

    // Mouse on the picture area, in area pixels. True while picking: the press is taken here
    // and the centre does not move.
    bool press(Qt::MouseButton button, QPoint at);
    bool move(QPoint at);
    // The picked points and the rubber line, over the picture area.
    void paint(QPainter& painter) const;

private:
    enum class Purpose { Scale, Straighten };
    void start(Purpose purpose, const QStringList& hints);
    void showHint(const QString& hint);
    void finishScale();
    void finishStraighten();
    void showArea();

    WorkModel& work_;
    Hooks hooks_;
    QMainWindow* window_;
    PlanPointPicker picker_;
    Purpose purpose_ = Purpose::Scale;
    QAction* scaleAction_ = nullptr;
    QAction* straightenAction_ = nullptr;
    QAction* cancelAction_ = nullptr;
    ScaleDialog* scaleDialog_ = nullptr;
    StraightenDialog* straightenDialog_ = nullptr;
    QLabel* areaLabel_ = nullptr;
};
