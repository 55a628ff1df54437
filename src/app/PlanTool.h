#pragma once

#include <QCursor>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <Qt>

#include <optional>

class PlanView;
class QAction;
class QPainter;
class ToolContext;
struct SceneState;

// A press, move or release on the picture area: where it happened in area pixels, and the
// plan point that shows at that pixel.
struct ToolEvent {
    Qt::MouseButton button = Qt::NoButton;
    Qt::KeyboardModifiers modifiers;
    QPoint at;
    QPointF planPoint;
};

// One way of working on the plan: setting the centre, tracing an area, correcting the outline,
// placing marks, taking the north arrow, picking points for a measure. The picture area has one
// active tool at a time (ToolHost), which gets all its mouse input. Every tool gets the same
// context: the work, its history, the view and a repaint. A tool records its own undo steps,
// says what the status bar should show, and may draw over the scene.
class PlanTool : public QObject {
    Q_OBJECT
public:
    explicit PlanTool(ToolContext& context, QObject* parent = nullptr);

    // The menu or toolbar item that starts the tool, if it has one; checkable items stay
    // checked while the tool is active.
    QAction* action() const { return action_; }

    // Whether the tool can start now; a tool that cannot says why (a beep, a message).
    virtual bool mayActivate() { return true; }
    // The host calls these as the tool becomes active and stops being so.
    virtual void activate() {}
    virtual void deactivate() {}
    // Esc: gives up what is half done. A tool that is done goes back to the host's default
    // (finished()).
    virtual void cancel() {}

    virtual void press(const ToolEvent& event) { Q_UNUSED(event) }
    virtual void move(const ToolEvent& event) { Q_UNUSED(event) }
    virtual void release(const ToolEvent& event) { Q_UNUSED(event) }
    virtual void doubleClick(const ToolEvent& event) { Q_UNUSED(event) }

    // What the tool adds to the scene the picture area shows: flags of the scene, and its own
    // drawing as the scene's plan or picking layer.
    virtual void decorate(SceneState& scene) const { Q_UNUSED(scene) }
    // A pick that is done once it has its points; it returns to the tool it was started from.
    virtual bool temporary() const { return false; }
    // While true the tool may be given up with Esc.
    virtual bool cancellable() const { return false; }
    // While true the picture area shows the plan alone, as area picking measures it.
    virtual bool showsPlanOnly() const { return false; }

    const QString& statusText() const { return statusText_; }
    // The pointer over the picture area while the tool is active; the pointing cross unless
    // the tool set another.
    QCursor cursor() const;

signals:
    // The status bar follows; an empty text clears it.
    void statusTextChanged(const QString& text);
    void cursorChanged(const QCursor& cursor);
    // The tool wants to become active, or is done and gives the area back.
    void activationWanted();
    void finished();

protected:
    ToolContext& context() const { return context_; }
    void setAction(QAction* action);
    void setStatusText(const QString& text);
    void setCursor(const QCursor& cursor);

private:
    ToolContext& context_;
    QAction* action_ = nullptr;
    QString statusText_;
    std::optional<QCursor> cursor_;
};
