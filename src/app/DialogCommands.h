#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class AboutDialog;
class CompassDialog;
class DeclinationDialog;
class DockBar;
class LineSetMenus;
class LineSettingsDialog;
class PlaceList;
class PrintSettingsDialog;
class QDialog;
class QMenu;
class QWidget;
class ShownPicture;
class ToolsDialog;
class WorkHistory;
class WorkModel;

// The window's forms and what opens them: the three settings dialogs of the 設定 menu, 印刷の
// 設定, the tools, the about box and the help, and the drop-downs of the 線 and 偏 buttons. A
// settings form edits the work while it is open; whatever it changed, OK or not, is one step
// of the history, and a drawing a text of it ended is reported once it closes.
class DialogCommands : public QObject {
    Q_OBJECT
public:
    DialogCommands(WorkModel& work, WorkHistory& history, ShownPicture& picture, QWidget* window);
    ~DialogCommands() override;

    // The dialogs, made once; the tools dialog keeps its tools in toolsMenu, the declination
    // dialog and the place menu share the user's places.
    void buildDialogs(QMenu* toolsMenu, DockBar* dock, PlaceList& places);

    DeclinationDialog* declinationDialog() const { return declinationDialog_; }
    CompassDialog* compassDialog() const { return compassDialog_; }
    LineSettingsDialog* lineSettingsDialog() const { return lineSettingsDialog_; }
    AboutDialog* aboutDialog() const { return aboutDialog_; }
    ToolsDialog* toolsDialog() const { return toolsDialog_; }
    PrintSettingsDialog* printSettingsDialog() const { return printSettingsDialog_; }

    // Runs the dialog modally as one step of the history named name, what prepare changes
    // before it shows included, then shows the picture and reports a drawing that a text
    // ended. The dialog's answer.
    int runAsStep(const QString& name, QDialog* dialog, const std::function<void()>& prepare = {});

public slots:
    void showCompassDialog();
    void showLineSettings();
    void showDeclinationDialog();
    // 印刷の設定: one step when OK changes them.
    void showPrintSettings();
    void showToolsDialog();
    void showAboutDialog();
    void showHelp();
    void openHomePage();

private:
    WorkModel& work_;
    WorkHistory& history_;
    ShownPicture& picture_;
    QWidget* window_;
    DeclinationDialog* declinationDialog_ = nullptr;
    CompassDialog* compassDialog_ = nullptr;
    PrintSettingsDialog* printSettingsDialog_ = nullptr;
    LineSettingsDialog* lineSettingsDialog_ = nullptr;
    AboutDialog* aboutDialog_ = nullptr;
    ToolsDialog* toolsDialog_ = nullptr;
    std::unique_ptr<LineSetMenus> lineSetMenus_;
};
