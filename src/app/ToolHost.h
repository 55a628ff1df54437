#pragma once

#include <QObject>
#include <QVector>

class PictureArea;
class PlanTool;
class QAction;
class QWidget;
class ShownPicture;
struct SceneState;
struct ToolEvent;

// The picture area's tools: one of them is active at a time and gets all the area's mouse
// input; the default tool (the centre) is active whenever no other is. The host shows the
// active tool's status text and cursor, lets it add to the scene, and gives Esc to it.
//
// A tool is added once (addTool); its action, if it has one, then starts it, and a checkable
// action stays checked while its tool is active.
class ToolHost : public QObject {
    Q_OBJECT
public:
    ToolHost(PictureArea* area, ShownPicture& picture, QWidget* window);

    // The tool takes part; the first one added is the default.
    void addTool(PlanTool* tool);
    PlanTool* defaultTool() const { return tools_.isEmpty() ? nullptr : tools_.first(); }
    PlanTool* activeTool() const { return active_; }
    // The tool of that class, if one was added.
    template <class T> T* tool() const {
        for (PlanTool* t : tools_)
            if (auto* found = qobject_cast<T*>(t))
                return found;
        return nullptr;
    }

    // Makes the tool the active one, the one before it deactivated first; null is the
    // default. A temporary tool (a pick) returns to the tool it was started from.
    void activate(PlanTool* tool);
    // The tool is done: the tool it was started from, or the default, becomes active again.
    void finish(PlanTool* tool);
    // While true the picture area shows the plan alone (an area is being picked).
    bool showsPlanOnly() const;
    // What the active tool adds to the scene.
    void decorate(SceneState& scene) const;

signals:
    // The active tool's status text, shown until another comes; empty clears it.
    void statusTextChanged(const QString& text);
    void activeToolChanged(PlanTool* tool);

private:
    ToolEvent eventAt(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at) const;
    void updateActions();

    PictureArea* area_;
    ShownPicture& picture_;
    QVector<PlanTool*> tools_;
    PlanTool* active_ = nullptr;
    // The tool a temporary one returns to when it finishes.
    PlanTool* returnTo_ = nullptr;
    QAction* escape_ = nullptr;
    bool updatingActions_ = false;
};
