#pragma once

#include "app/WindowCommand.h"

#include <QObject>

class DialogCommands;
class ExportCommands;
class PlanCommands;
class PlanViewport;
class QWidget;
class ShownPicture;
class ToolHost;
class WorkDocument;
class WorkHistory;

// Where a toolbar button or a menu item of the main window goes: each command to the part that
// carries it out.
class WindowCommands : public QObject {
    Q_OBJECT
public:
    struct Parts {
        WorkHistory* history = nullptr;
        WorkDocument* document = nullptr;
        PlanCommands* plans = nullptr;
        ExportCommands* exports = nullptr;
        DialogCommands* dialogs = nullptr;
        PlanViewport* viewport = nullptr;
        ToolHost* tools = nullptr;
        ShownPicture* picture = nullptr;
    };

    WindowCommands(Parts parts, QWidget* window);

public slots:
    void run(WindowCommand command);

private:
    Parts parts_;
    QWidget* window_;
};
