/*
 * Sends each toolbar or menu command of the main window to the part that carries it out. The parts
 * arrive as one struct of pointers at construction, and run calls one of them per command; Exit
 * alone acts on the window itself. The object is parented to the window, so Qt deletes it with the
 * window, and it never deletes the parts.
 */
#include "app/WindowCommands.h"

#include "app/DialogCommands.h"
#include "app/ExportCommands.h"
#include "app/PlanCommands.h"
#include "app/ShownPicture.h"
#include "app/ToolHost.h"
#include "view/PlanViewport.h"
#include "work/WorkHistory.h"
#include "workfile/WorkDocument.h"

#include <QWidget>

WindowCommands::WindowCommands(Parts parts, QWidget* window)
    : QObject(window), parts_(parts), window_(window) {}

void WindowCommands::run(WindowCommand command) {
    using C = WindowCommand;
    // This is read for every command, not only for the three turns that use it, so parts_.tools
    // must be set even when no turn is asked for.
    const bool areaPicked = parts_.tools->showsPlanOnly();
    switch (command) {
    case C::Open:
        return parts_.plans->openPicture();
    case C::Save:
        return parts_.exports->saveShown();
    case C::OpenWork:
        return parts_.document->open();
    case C::SaveWork:
        parts_.document->save();
        return;
    case C::SaveWorkAs:
        parts_.document->saveAs();
        return;
    case C::ExportWhole:
        return parts_.exports->exportWhole();
    case C::ExportMarks:
        return parts_.exports->exportMarks();
    case C::CopyMarks:
        return parts_.exports->copyMarks();
    case C::PrintSettings:
        return parts_.dialogs->showPrintSettings();
    case C::PrintPreview:
        return parts_.exports->printPreview();
    case C::Print:
        return parts_.exports->print();
    case C::Exit:
        // close() goes through the window's own close handling instead of quitting the application
        // outright.
        window_->close();
        return;
    case C::Undo:
        return parts_.history->undo();
    case C::Redo:
        return parts_.history->redo();
    case C::Copy:
        parts_.exports->copyShown();
        return;
    case C::Paste:
        parts_.plans->pastePicture();
        return;
    case C::CompassSettings:
        return parts_.dialogs->showCompassDialog();
    case C::LineSettings:
        return parts_.dialogs->showLineSettings();
    case C::DeclinationSettings:
        return parts_.dialogs->showDeclinationDialog();
    case C::ToolSettings:
        return parts_.dialogs->showToolsDialog();
    case C::Fit:
        return parts_.viewport->fitWhole();
    case C::ActualSize:
        return parts_.viewport->actualSize();
    case C::ZoomIn:
        return parts_.viewport->zoomIn();
    case C::ZoomOut:
        return parts_.viewport->zoomOut();
    case C::TurnRight:
        // Turns are counted in quarter turns: 1 clockwise, -1 counter-clockwise, 2 for a half
        // turn. The text names the step.
        return parts_.plans->turnPlan(1, QStringLiteral("右に90度回転"), areaPicked);
    case C::TurnLeft:
        return parts_.plans->turnPlan(-1, QStringLiteral("左に90度回転"), areaPicked);
    case C::TurnHalf:
        return parts_.plans->turnPlan(2, QStringLiteral("180度回転"), areaPicked);
    case C::Help:
        return parts_.dialogs->showHelp();
    case C::About:
        return parts_.dialogs->showAboutDialog();
    case C::HomePage:
        return parts_.dialogs->openHomePage();
    case C::DrawingClicked:
    case C::LockClicked:
        // The work holds both toggles; the picture follows at once.
        parts_.picture->repaint();
        return;
    }
}
