#pragma once

#include "render/DirectionOverlay.h"
#include "render/PlanView.h"

#include <QImage>
#include <QMainWindow>
#include <QPoint>
#include <QSize>

#include <memory>

class CentreOutlineTool;
class CompassBox;
class ExportCommands;
class ImageDocument;
struct SceneState;
class LineSetMenus;
class MainCentroidHost;
class PictureArea;
class PlanViewport;
class ScaledPlanCache;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QMimeData;
class QToolBar;
class QToolButton;
class AboutDialog;
class CompassDialog;
class LineSettingsDialog;
class DeclinationDialog;
class RecentFiles;
class ToolsDialog;
class LinkLabel;

// The main window: the picture area with the compass box over it, the teal dock with the two
// toolbars, the main menu and the status bar. The dialogs live as long as the window.
// Toolbar buttons, menus and actions carry their role as object name (openButton,
// centroidButton, fileMenu, exitAction ...), so tests find them with findChild.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Outer size at creation; the first centre point is a third of it.
    static constexpr QSize LayoutSize{640, 483};
    static constexpr int DockHeight = 28;
    static constexpr int StatusBarHeight = 21;
    // Compass box position in client pixels (below the menu bar, the dock included).
    static constexpr QPoint CompassDefaultPos{32, 40};

    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The window size the resize rule turns the given outer size into.
    static QSize minimumSizeRule(QSize outer);

    PictureArea* pictureArea() const { return pictureArea_; }
    // The picture area with its scroll bars, and the zoom and scroll of the plan in it.
    PlanViewport* planViewport() const { return viewport_; }
    PlanView planView() const;
    CompassBox* compassBox() const { return compassBox_; }
    // The loaded plan, drawn at the top left of the picture area through planView().
    const QImage& plan() const { return plan_; }
    // Loads, pastes and exports; its picture is mirrored into plan().
    ImageDocument* document() const { return document_; }
    // Area picking: the traced vertices and the area-halving centre.
    MainCentroidHost* centroidHost() const { return centroid_; }
    // The outline a measurement keeps, its three centres and the centre method.
    CentreOutlineTool* centreTool() const { return centreTool_; }

    // The centre of the direction lines: a plan pixel, so that it stays on the plan across
    // zoom and scroll (at 100 % unscrolled, the picture-area pixel).
    QPoint centre() const { return centre_; }
    // Where the centre shows in the picture area.
    QPoint centreInArea() const;
    bool centroidMode() const { return centroidMode_; }
    // The start banner shows until the first press on the picture area.
    bool bannerShown() const { return showBanner_; }

    // The dialogs, created once in this order after the window itself.
    DeclinationDialog* declinationDialog = nullptr;
    CompassDialog* compassDialog = nullptr;
    LineSettingsDialog* lineSettingsDialog = nullptr;
    AboutDialog* aboutDialog() const { return aboutDialog_; }
    ToolsDialog* toolsDialog() const { return toolsDialog_; }

    // Composes the picture-area image from the current state and shows it at once.
    void repaintPictureArea();
    // Everything the picture area is composed of, read from the window and its dialogs.
    SceneState sceneState();
    // The plan as area picking measures it: no lines, no rose, nothing drawn over it.
    QImage planSnapshot();
    // A picture-area point in plan pixels.
    QPointF toPlan(QPoint areaPoint) const;
    // Moves the centre (plan pixels) there, whatever the lock, and shows it.
    void moveCentre(QPoint at);
    // The picture into the area, with the hourglass; a failure keeps the old picture.
    bool loadPicture(const QString& fileName);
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
    // The centroid button: a click after it toggled starts a new tracing.
    void startTracing();
    void cancelMeasurement();
    void showToolsDialog();
    void showAboutDialog();
    void showHelp();
    void openHomePage();
    void openPicture();
    void savePicture();
    void copyPicture();
    void pastePicture();
    void openRecentFile(const QString& fileName);
    // A plan just opened or pasted: 全体表示 when larger than the area, else 100 %.
    void showNewPlan();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A picture file dropped on the window opens as with the open command.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The picking session reads and writes the picking state and the parts it shows.
    friend class MainCentroidHost;

    // The local file a drag carries (the first one), or nothing.
    static QString droppedFile(const QMimeData* data);
    void restoreSettings();
    void saveSettings();
    void buildDock();
    void buildMainToolBar();
    void buildCentroidToolBar();
    void buildViewToolBar();
    void buildViewMenu();
    void buildMenus();
    void buildDialogs();
    void connectCompass();
    void applySizeRule();
    void fitViewToolBar();
    // The first show resizes the area several times before anything is seen: the picture
    // is composed once, as the area first paints.
    void repaintOrDefer();
    QSize outerSize() const;
    void setOuterSize(QSize outer);
    QImage composePictureArea();
    // A press at an area point that picks the plan pixel planPixel.
    void pressAt(QPoint at, QPoint planPixel, Qt::MouseButton button);
    // The error box for a drawing that a text ended, when the user commits.
    void reportDrawingError();
    void trackPointer(QPoint at);
    void compassBoxPressed(Qt::MouseButton button);
    // Hides the compass box while the drawing toggle is up; never shows it.
    void hideCompassIfDrawingOff();
    // Mouse-up on the centroid button, before it toggles itself.
    void centroidButtonReleased(Qt::MouseButton button);

    // Picture area and compass box.
    PictureArea* pictureArea_ = nullptr;
    PlanViewport* viewport_ = nullptr;
    // The zoomed plan kept between repaints.
    std::unique_ptr<ScaledPlanCache> planCache_;
    CompassBox* compassBox_ = nullptr;
    QImage plan_;
    ImageDocument* document_ = nullptr;
    // The outcome of the last drawing. A text that ends it shows in the status bar at every
    // redraw; the error box comes only when the user commits (a dialog closes, copy, save).
    OverlayResult lastDrawing_;
    QLabel* drawingStatus_ = nullptr;

    // Dock and toolbars.
    QFrame* dock_ = nullptr;
    LinkLabel* makerLink_ = nullptr;
    QToolBar* mainToolBar_ = nullptr;
    QToolBar* centroidToolBar_ = nullptr;
    QToolButton* openButton_ = nullptr;
    QToolButton* saveButton_ = nullptr;
    QToolButton* copyButton_ = nullptr;
    QToolButton* pasteButton_ = nullptr;
    QToolButton* compassButton_ = nullptr;
    QToolButton* linesButton_ = nullptr;
    QToolButton* declinationButton_ = nullptr;
    QToolButton* drawButton_ = nullptr;
    QToolButton* lockButton_ = nullptr;
    QToolButton* helpButton_ = nullptr;
    QToolButton* centroidButton_ = nullptr;
    QToolButton* cancelButton_ = nullptr;
    QToolBar* viewToolBar_ = nullptr;
    // The drop-downs of the lines and declination buttons.
    QMenu* lineSetMenu_ = nullptr;
    QMenu* placeMenu_ = nullptr;
    std::unique_ptr<LineSetMenus> lineSetMenus_;

    // Main menu.
    QMenu* fileMenu_ = nullptr;
    QAction* openAction_ = nullptr;
    QAction* saveAction_ = nullptr;
    QAction* wholeAction_ = nullptr;
    QAction* previewAction_ = nullptr;
    QAction* printAction_ = nullptr;
    ExportCommands* exportCommands_ = nullptr;
    QAction* exitAction_ = nullptr;
    QMenu* editMenu_ = nullptr;
    QAction* copyAction_ = nullptr;
    QAction* pasteAction_ = nullptr;
    QMenu* settingsMenu_ = nullptr;
    QAction* compassAction_ = nullptr;
    QAction* linesAction_ = nullptr;
    QAction* declinationAction_ = nullptr;
    QMenu* toolsMenu_ = nullptr;
    QAction* toolSettingsAction_ = nullptr;
    QMenu* viewMenu_ = nullptr;
    QAction* fitAction_ = nullptr;
    QAction* actualSizeAction_ = nullptr;
    QAction* zoomInAction_ = nullptr;
    QAction* zoomOutAction_ = nullptr;
    QMenu* helpMenu_ = nullptr;
    QAction* helpAction_ = nullptr;
    QAction* aboutAction_ = nullptr;
    QAction* homePageAction_ = nullptr;
    // The recent-file history at the end of the File menu; built with the history component.
    RecentFiles* recentFiles_ = nullptr;

    AboutDialog* aboutDialog_ = nullptr;
    ToolsDialog* toolsDialog_ = nullptr;

    // Picking and drawing state.
    QPoint centre_;
    bool centroidMode_ = false;
    bool showBanner_ = true;
    MainCentroidHost* centroid_ = nullptr;
    CentreOutlineTool* centreTool_ = nullptr;

    bool layoutSizeApplied_ = false;
    bool pictureAreaPainted_ = false;
    bool composePending_ = false;
};
