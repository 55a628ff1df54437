/*
 * Routes the picture area's mouse input and the Esc key to the one active tool. Each area position
 * becomes a ToolEvent that also carries the plan point under it. Tools join through addTool, which
 * wires their signals and actions to activate and finish. activate deactivates the old tool and
 * remembers in returnTo_ where a temporary tool goes back to; updateActions then checks the
 * matching actions and enables Esc.
 */
#include "app/ToolHost.h"

#include "app/PlanTool.h"
#include "app/ShownPicture.h"
#include "platform/Feedback.h"
#include "view/PictureArea.h"
#include "view/PlanView.h"

#include <QAction>
#include <QScopedValueRollback>
#include <QWidget>

ToolHost::ToolHost(PictureArea* area, ShownPicture& picture, QWidget* window)
    : QObject(window), area_(area), picture_(picture) {
    // Esc gives up what the active tool has half done, and nothing else.
    escape_ = new QAction(this);
    escape_->setObjectName(QStringLiteral("cancelToolAction"));
    escape_->setShortcut(Qt::Key_Escape);
    // Window-wide, so Esc works wherever the focus is in the window; it stays disabled until a
    // cancellable tool is active.
    escape_->setShortcutContext(Qt::WindowShortcut);
    escape_->setEnabled(false);
    window->addAction(escape_);
    connect(escape_, &QAction::triggered, this, [this] {
        if (active_)
            active_->cancel();
    });

    connect(area_, &PictureArea::mousePressed, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at) {
                // The start banner goes with the first press, whatever it does.
                picture_.endBanner();
                if (active_)
                    active_->press(eventAt(button, modifiers, at));
            });
    connect(area_, &PictureArea::mouseMoved, this,
            [this](Qt::KeyboardModifiers modifiers, QPoint at) {
                if (active_)
                    active_->move(eventAt(Qt::NoButton, modifiers, at));
            });
    connect(area_, &PictureArea::mouseReleased, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at) {
                if (active_)
                    active_->release(eventAt(button, modifiers, at));
            });
    connect(area_, &PictureArea::mouseDoubleClicked, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at) {
                if (active_)
                    active_->doubleClick(eventAt(button, modifiers, at));
            });
}

ToolEvent ToolHost::eventAt(Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                            QPoint at) const {
    return {button, modifiers, at, picture_.view().planPointAt(at)};
}

void ToolHost::addTool(PlanTool* tool) {
    tools_.append(tool);
    connect(tool, &PlanTool::statusTextChanged, this, [this, tool](const QString& text) {
        // Only the active tool's text is passed on, except an empty text, which any tool may send
        // to clear the status.
        if (tool == active_ || text.isEmpty())
            emit statusTextChanged(text);
    });
    connect(tool, &PlanTool::cursorChanged, this, [this, tool](const QCursor& cursor) {
        if (tool == active_)
            area_->setCursor(cursor);
    });
    connect(tool, &PlanTool::activationWanted, this, [this, tool] { activate(tool); });
    connect(tool, &PlanTool::finished, this, [this, tool] { finish(tool); });
    if (QAction* action = tool->action()) {
        if (action->isCheckable()) {
            connect(action, &QAction::toggled, this, [this, tool](bool on) {
                // This flag is set while updateActions checks actions itself, so those changes
                // neither start nor end a tool.
                if (updatingActions_)
                    return;
                if (on)
                    activate(tool);
                else if (tool == active_ || tool == returnTo_)
                    finish(tool);
            });
        } else {
            connect(action, &QAction::triggered, this, [this, tool] { activate(tool); });
        }
    }
    // The first tool added is the default and becomes active at once.
    if (tools_.size() == 1)
        activate(tool);
}

void ToolHost::activate(PlanTool* tool) {
    if (!tool)
        tool = defaultTool();
    // Choosing the tool that is already active runs its activate again without deactivating it.
    if (tool == active_) {
        tool->activate();
        return;
    }
    if (active_ && active_->showsPlanOnly()) {
        // An area being picked is not left for another pick; a mode chosen meanwhile takes
        // over once the area is measured.
        if (tool->temporary())
            Feedback::instance().beep();
        else
            returnTo_ = tool == defaultTool() ? nullptr : tool;
        // Neither tool became active, so updateActions checks the remembered mode and unchecks a
        // temporary tool whose action toggled on.
        updateActions();
        return;
    }
    if (!tool->mayActivate()) {
        // The tool was refused; updateActions restores the checks and undoes a toggle that checked
        // this tool's action.
        updateActions();
        return;
    }
    PlanTool* before = active_;
    // For example, with mode M active, a pick P sets returnTo_ to M; if P then starts pick Q,
    // returnTo_ stays M, so finishing Q returns to M.
    if (tool->temporary()) {
        // A pick started from another pick returns where the first would have.
        if (before && !before->temporary())
            returnTo_ = before;
    } else {
        returnTo_ = nullptr;
    }
    active_ = tool;
    if (before)
        before->deactivate();
    updateActions();
    area_->setCursor(tool->cursor());
    emit activeToolChanged(tool);
    tool->activate();
}

void ToolHost::finish(PlanTool* tool) {
    if (tool == returnTo_ && tool != active_) {
        // The mode a pick would return to was switched off meanwhile.
        returnTo_ = nullptr;
        updateActions();
        return;
    }
    if (tool != active_)
        return;
    // A temporary tool goes back to returnTo_; any other tool, or a null returnTo_, hands over to
    // the default through activate(null).
    PlanTool* next = tool->temporary() ? returnTo_ : nullptr;
    returnTo_ = nullptr;
    activate(next);
}

bool ToolHost::showsPlanOnly() const {
    return active_ && active_->showsPlanOnly();
}

void ToolHost::decorate(SceneState& scene) const {
    if (active_)
        active_->decorate(scene);
}

void ToolHost::updateActions() {
    // What follows the actions (a toolbar toggle) follows them here too.
    const QScopedValueRollback<bool> guard(updatingActions_, true);
    for (PlanTool* tool : tools_) {
        QAction* action = tool->action();
        if (action && action->isCheckable())
            action->setChecked(tool == active_ || tool == returnTo_);
    }
    escape_->setEnabled(active_ && active_->cancellable());
}
