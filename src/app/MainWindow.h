#pragma once

#include "app/DockBar.h"
#include "app/WindowCommand.h"
#include "render/DirectionOverlay.h"
#include "view/PlanView.h"

#include <QImage>
#include <QMainWindow>
#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QVector>

#include <memory>

class CentreOutlineTool;
class CompassBox;
class ExportCommands;
class ImageDocument;
struct SceneState;
class LineSetMenus;
class MainMenus;
class MainCentroidHost;
class MarkTool;
class MarksPanel;
class NorthArrowTool;
class PlanMeasureTool;
class PictureArea;
class PlanViewport;
class ScaledPlanCache;
class QLabel;
class QMimeData;
class AboutDialog;
class CompassDialog;
class PrintSettingsDialog;
class LineSettingsDialog;
class DeclinationDialog;
class PlaceList;
class RecentFiles;
class ToolsDialog;
class WorkHistory;
class WorkModel;
class WorkDocument;
class QTimer;

// The main window: the picture area with the compass box over it, the teal dock with the
// toolbars, the main menu and the status bar. It holds the work (WorkModel) and wires the parts
// that show and edit it; the dialogs live as long as the window.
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

    // What the user builds up: plan, centre, north, declination, line set, compass, outline.
    WorkModel& work() const { return *work_; }
    // The work's file and whether it holds unsaved changes.
    WorkDocument& workDocument() const { return *workDocument_; }
    // The undo history of the work: 元に戻す and やり直し walk it. Opening or starting a work
    // clears it (clear()), saving marks the clean point (setClean()), and its stack's
    // cleanChanged() says when the work leaves or comes back to the saved state.
    WorkHistory& history() const { return *history_; }

    PictureArea* pictureArea() const { return pictureArea_; }
    // The picture area with its scroll bars, and the zoom and scroll of the plan in it.
    PlanViewport* planViewport() const { return viewport_; }
    PlanView planView() const;
    CompassBox* compassBox() const { return compassBox_; }
    // The loaded plan, drawn at the top left of the picture area through planView().
    const QImage& plan() const;
    // Loads, pastes and exports; its picture becomes the work's plan.
    ImageDocument* document() const { return document_; }
    // Area picking: the traced vertices and the area-halving centre.
    MainCentroidHost* centroidHost() const { return centroid_; }
    // The outline a measurement keeps, its three centres and the centre method.
    CentreOutlineTool* centreTool() const { return centreTool_; }
    // The room marks on the plan, and the 方位一覧 dock (hidden until asked for).
    MarkTool* markTool() const { return markTool_; }
    MarksPanel* marksPanel() const { return marksPanel_; }
    // 方位記号で北を合わせる: the pick of the plan's north arrow.
    NorthArrowTool* northArrowTool() const { return northTool_; }
    // The scale with the floor area, and the straightening of a photographed plan.
    PlanMeasureTool* measureTool() const { return measureTool_; }

    // The centre of the direction lines: a point on the plan, so that it stays on the plan
    // across zoom and scroll (at 100 % unscrolled, the picture-area pixel).
    QPointF centre() const;
    // Where the centre shows in the picture area.
    QPoint centreInArea() const;
    bool centroidMode() const;
    // The start banner shows until the first press on the picture area.
    bool bannerShown() const { return showBanner_; }

    // The dialogs, created once after the window itself and its work.
    DeclinationDialog* declinationDialog() const { return declinationDialog_; }
    CompassDialog* compassDialog() const { return compassDialog_; }
    LineSettingsDialog* lineSettingsDialog() const { return lineSettingsDialog_; }
    AboutDialog* aboutDialog() const { return aboutDialog_; }
    ToolsDialog* toolsDialog() const { return toolsDialog_; }

    // Composes the picture-area image from the current state and shows it at once.
    void repaintPictureArea();
    // Everything the picture area is composed of: the work as the view shows it, with what
    // the window adds (banner, picking, the kept outline).
    SceneState sceneState();
    // The plan as area picking measures it: no lines, no rose, nothing drawn over it.
    QImage planSnapshot();
    // A picture-area point in plan pixels.
    QPointF toPlan(QPoint areaPoint) const;
    // Moves the centre (a plan point) there, whatever the lock, and shows it.
    void moveCentre(QPointF at);
    // The picture into the area, with the hourglass; a failure keeps the old picture. A work
    // file (*.zenov2) opens as the work instead.
    bool loadPicture(const QString& fileName);
    // Reads the work file into the window; a bad file is reported and changes nothing.
    bool openWork(const QString& fileName);
    // Writes the work to its file, asking for a name when it has none; false when it was not
    // saved (cancelled or failed).
    bool saveWork();
    bool saveWorkAs();
    // At start: a recovery copy left by a run that died is offered back.
    void offerRecovery();
    // Writes the recovery copy now when the work holds unsaved changes.
    void writeRecoveryCopy();
    // While the window shows a work with unsaved changes, how often its recovery copy is
    // written.
    static constexpr int RecoveryIntervalMs = 60'000;
    // The image the window shows, to the clipboard or into a BMP file.
    bool exportComposite(bool toFile, const QString& fileName);
    void updateCaption();
    // Whole-plan export, printing and the print preview.
    ExportCommands* exportCommands() const { return exportCommands_; }

    // Compass box position in client pixels (what the settings store keeps).
    QPoint compassClientPos() const;
    void setCompassClientPos(QPoint pos);

public slots:
    // A press on the picture area: the banner goes and the centre moves there unless it is
    // locked; while an area is picked the press also goes to the tracing.
    void setCentre(QPoint at, Qt::MouseButton button = Qt::LeftButton);
    // The drawing toggle and the lock button: the compass box follows the toggle.
    void toggleDrawing();
    void showCompassDialog();
    void showLineSettings();
    void showDeclinationDialog();
    // 印刷の設定: one step of the history when OK changes them.
    void showPrintSettings();
    // The centroid button: a click after it toggled starts a new tracing.
    void startTracing();
    void cancelMeasurement();
    void showToolsDialog();
    void showAboutDialog();
    void showHelp();
    void openHomePage();
    void openPicture();
    void openWorkFile();
    void savePicture();
    void copyPicture();
    void pastePicture();
    void openRecentFile(const QString& fileName);
    // A plan just opened or pasted: 全体表示 when larger than the area, else 100 %.
    void showNewPlan();

    // A toolbar button or a menu item.
    void run(WindowCommand command);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // A picture file dropped on the window opens as with the open command.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The local file a drag carries (the first one), or nothing.
    static QString droppedFile(const QMimeData* data);
    void restoreSettings();
    void saveSettings();
    void buildDialogs();
    void connectWork();
    void applySizeRule();
    // The first show resizes the area several times before anything is seen: the picture
    // is composed once, as the area first paints.
    void repaintOrDefer();
    QSize outerSize() const;
    void setOuterSize(QSize outer);
    QImage composePictureArea();
    // A press at an area point that picks the plan point planPoint.
    void pressAt(QPoint at, QPointF planPoint, Qt::MouseButton button);
    // The error box for a drawing that a text ended, when the user commits.
    void reportDrawingError();
    void trackPointer(QPoint at);
    void compassBoxPressed(Qt::MouseButton button);
    // Hides the compass box while the drawing toggle is up; never shows it.
    void hideCompassIfDrawingOff();
    // Something of the work changed: the picture follows once the event loop turns, unless
    // it has been composed since.
    void workChanged();
    // Before the work's changes would be lost: asks to save them when they are worth keeping.
    // False when the user cancels or the save fails.
    bool maySetWorkAside();
    void addRecentFile(const QString& fileName);
    // A turn of the plan as one step named for its command; nothing without a plan or while
    // an area is picked.
    void turnPlan(int quarterTurnsClockwise, const QString& stepName);
    void pickNorthArrow();

    WorkModel* work_ = nullptr;
    WorkDocument* workDocument_ = nullptr;
    QTimer* recoveryTimer_ = nullptr;
    // The measured outline the recovery copy was last written for.
    QVector<QPointF> outlineInRecovery_;
    WorkHistory* history_ = nullptr;
    // The press on the picture area being recorded until its release.
    int pressAction_ = 0;
    // The drag of the compass box being recorded.
    int compassDrag_ = 0;
    // Picture area and compass box.
    PictureArea* pictureArea_ = nullptr;
    PlanViewport* viewport_ = nullptr;
    // The zoomed plan kept between repaints.
    std::unique_ptr<ScaledPlanCache> planCache_;
    CompassBox* compassBox_ = nullptr;
    ImageDocument* document_ = nullptr;
    // The outcome of the last drawing. A text that ends it shows in the status bar at every
    // redraw; the error box comes only when the user commits (a dialog closes, copy, save).
    OverlayResult lastDrawing_;
    QLabel* drawingStatus_ = nullptr;

    DockBar* dock_ = nullptr;
    MainMenus* menus_ = nullptr;
    ExportCommands* exportCommands_ = nullptr;
    std::unique_ptr<LineSetMenus> lineSetMenus_;
    // The recent-file history at the end of the File menu; built with the history component.
    RecentFiles* recentFiles_ = nullptr;

    // The user's places, which the declination dialog edits and the place menu offers.
    PlaceList* places_ = nullptr;
    DeclinationDialog* declinationDialog_ = nullptr;
    CompassDialog* compassDialog_ = nullptr;
    PrintSettingsDialog* printSettingsDialog_ = nullptr;
    LineSettingsDialog* lineSettingsDialog_ = nullptr;
    AboutDialog* aboutDialog_ = nullptr;
    ToolsDialog* toolsDialog_ = nullptr;

    bool showBanner_ = true;
    MainCentroidHost* centroid_ = nullptr;
    CentreOutlineTool* centreTool_ = nullptr;
    MarkTool* markTool_ = nullptr;
    MarksPanel* marksPanel_ = nullptr;
    NorthArrowTool* northTool_ = nullptr;
    PlanMeasureTool* measureTool_ = nullptr;

    bool layoutSizeApplied_ = false;
    bool pictureAreaPainted_ = false;
    bool composePending_ = false;
    // The work changed after the last compose.
    bool workDirty_ = false;
};
