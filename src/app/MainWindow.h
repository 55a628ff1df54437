#pragma once

#include "app/DialogCommands.h"
#include "app/DockBar.h"
#include "app/ShownPicture.h"
#include "app/ToolContext.h"
#include "app/ToolHost.h"
#include "view/PlanView.h"

#include <QMainWindow>
#include <QPoint>
#include <QSize>

#include <memory>

class AreaPickTool;
class CompassBox;
class ExportCommands;
class MainMenus;
class MarkCommands;
class MarksPanel;
class NorthArrowTool;
class OutlineCommands;
class OutlineEditTool;
class PictureArea;
class PlanCommands;
class PlanTool;
class PlaceList;
class PlanViewport;
class QLabel;
class QMenu;
class QVBoxLayout;
class WindowCommands;
class WorkDocument;
class WorkHistory;
class WorkModel;

// The main window: the picture area with the compass box over it, the teal dock with the
// toolbars, the main menu and the status bar. It makes the parts that hold, show and edit the
// work, and connects them: the work and its history and file, what the picture area shows,
// the plan tools, and the commands of the menus and toolbars.
// Toolbar buttons, menus and actions carry their role as object name (openButton,
// centroidButton, fileMenu, exitAction ...), so tests find them with findChild.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Outer size at creation; the first centre point is a third of it.
    static constexpr QSize LayoutSize{640, 483};
    static constexpr int DockHeight = DockBar::Height;
    static constexpr int StatusBarHeight = 21;
    // Compass box position in client pixels (below the menu bar, the dock included).
    static constexpr QPoint CompassDefaultPos{32, 40};

    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The window size the resize rule turns the given outer size into.
    static QSize minimumSizeRule(QSize outer);

    // What the user builds up, its file and unsaved state, and its undo history (元に戻す and
    // やり直し walk it; opening a work clears it, saving marks the clean point).
    WorkModel& work() const { return *work_; }
    WorkDocument& workDocument() const { return *document_; }
    WorkHistory& history() const { return *history_; }

    PictureArea* pictureArea() const { return pictureArea_; }
    // The picture area with its scroll bars, and the zoom and scroll of the plan in it.
    PlanViewport* planViewport() const { return viewport_; }
    PlanView planView() const { return picture_->view(); }
    CompassBox* compassBox() const { return compassBox_; }
    // What the picture area shows, and what every plan tool is given.
    ShownPicture& picture() const { return *picture_; }
    ToolContext& toolContext() const { return *context_; }
    // The plan tools; the default one sets the centre.
    ToolHost* tools() const { return tools_; }
    AreaPickTool* areaPickTool() const;
    OutlineEditTool* outlineEditTool() const;
    NorthArrowTool* northArrowTool() const;
    // The commands: plans, marks, the kept outline, the ways out, the forms.
    PlanCommands* plans() const { return plans_; }
    MarkCommands* marks() const { return marks_; }
    MarksPanel* marksPanel() const { return marksPanel_; }
    OutlineCommands* outline() const { return outline_; }
    ExportCommands* exports() const { return exports_; }
    DialogCommands* dialogs() const { return dialogs_; }
    WindowCommands* commands() const { return commands_; }

    // The loaded plan, drawn through planView().
    const QImage& plan() const;
    // The centre of the direction lines, a point on the plan, and where it shows in the area.
    QPointF centre() const;
    QPoint centreInArea() const;
    // An area is being picked.
    bool centroidMode() const { return tools_->showsPlanOnly(); }
    // The start banner shows until the first press on the picture area.
    bool bannerShown() const { return picture_->bannerShown(); }

    // Composes the picture-area image from the current state and shows it at once.
    void repaintPictureArea() { picture_->repaint(); }
    SceneState sceneState() const { return picture_->scene(); }
    void updateCaption();

    // Compass box position in client pixels (what the settings store keeps).
    QPoint compassClientPos() const;
    void setCompassClientPos(QPoint pos);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // A picture file dropped on the window opens as with the open command.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildPictureArea(QVBoxLayout* layout);
    void buildStatusBar();
    void buildTools();
    // The tool takes part, its item at the end of the menu.
    void addTool(PlanTool* tool, QMenu* menu);
    void connectWork();
    void restoreSettings();
    void saveSettings();
    void applySizeRule();
    QSize outerSize() const;
    void setOuterSize(QSize outer);
    // The compass box shows while the lines are drawn and no pick holds the area.
    void updateCompassBox();
    void compassBoxPressed(Qt::MouseButton button);

    WorkModel* work_ = nullptr;
    WorkDocument* document_ = nullptr;
    WorkHistory* history_ = nullptr;
    // The drag of the compass box being recorded.
    int compassDrag_ = 0;
    DockBar* dock_ = nullptr;
    PictureArea* pictureArea_ = nullptr;
    PlanViewport* viewport_ = nullptr;
    CompassBox* compassBox_ = nullptr;
    QLabel* drawingStatus_ = nullptr;
    ShownPicture* picture_ = nullptr;
    std::unique_ptr<ToolContext> context_;
    ToolHost* tools_ = nullptr;
    MainMenus* menus_ = nullptr;
    MarkCommands* marks_ = nullptr;
    MarksPanel* marksPanel_ = nullptr;
    OutlineCommands* outline_ = nullptr;
    PlanCommands* plans_ = nullptr;
    ExportCommands* exports_ = nullptr;
    DialogCommands* dialogs_ = nullptr;
    // The user's places, which the declination dialog edits and the place menu offers.
    PlaceList* places_ = nullptr;
    WindowCommands* commands_ = nullptr;
    bool layoutSizeApplied_ = false;
};
