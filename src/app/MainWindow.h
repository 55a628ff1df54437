#pragma once

#include "app/OverlayErrorLatch.h"

#include <QImage>
#include <QMainWindow>
#include <QPoint>
#include <QSize>

class CompassBox;
class ImageDocument;
struct SceneState;
class MainCentroidHost;
class PictureArea;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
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

    // Picture area and compass box.
    PictureArea* PB1 = nullptr;
    CompassBox* CPS = nullptr;
    // The loaded picture, drawn at the top left of the picture area at natural size.
    QImage Image1;
    // Loads, pastes and exports; its picture is mirrored into Image1.
    ImageDocument* Document = nullptr;
    // A text that is not a number is reported once, not at every repaint.
    OverlayErrorLatch OverlayErrors;

    // Dock and toolbars.
    QFrame* Dock971 = nullptr;
    LinkLabel* Tessel = nullptr;
    QToolBar* Toolbar971 = nullptr;
    QToolBar* Toolbar972 = nullptr;
    QToolButton* OpenBtn = nullptr;
    QToolButton* SaveBtn = nullptr;
    QToolButton* CopyBtn = nullptr;
    QToolButton* PastBtn = nullptr;
    QToolButton* CmpBtn = nullptr;
    QToolButton* SenBtn = nullptr;
    QToolButton* SysBtn = nullptr;
    QToolButton* DwBtn = nullptr;
    QToolButton* LkBtn = nullptr;
    QToolButton* HlpBtn = nullptr;
    QToolButton* JuuBtn = nullptr;
    QToolButton* CBtn = nullptr;
    QMenu* Pop1 = nullptr;
    QMenu* Pop2 = nullptr;

    // Main menu.
    QMenuBar* MainMenu1 = nullptr;
    QMenu* File1 = nullptr;
    QAction* FileOpenItem = nullptr;
    QAction* FileSaveItem = nullptr;
    QAction* N1 = nullptr;
    QAction* FileExitItem = nullptr;
    QMenu* Edit1 = nullptr;
    QAction* CopyItem = nullptr;
    QAction* PasteItem = nullptr;
    QMenu* Set1 = nullptr;
    QAction* CmpItem = nullptr;
    QAction* SenItem = nullptr;
    QAction* KSetItem = nullptr;
    QMenu* Tool1 = nullptr;
    QAction* T1 = nullptr;
    QAction* N2 = nullptr;
    QMenu* Help1 = nullptr;
    QAction* Help2 = nullptr;
    QAction* HelpAboutItem = nullptr;
    QAction* W1 = nullptr;
    // The recent-file history at the end of the File menu; built with the history component.
    RecentFiles* OpenFileHistories = nullptr;

    // The dialogs, created once in this order after the window itself.
    DeclinationDialog* declinationDialog = nullptr;
    AboutDialog* AboutBox = nullptr;
    CompassDialog* compassDialog = nullptr;
    LineSettingsDialog* lineSettingsDialog = nullptr;
    ToolsDialog* Tools = nullptr;

    // Picking and drawing state.
    QPoint CenterPoint;
    bool CentroidMode = false;
    bool RubberActive = false;
    bool ShowBanner = true;
    // Area picking: the traced vertices and the area-halving centre.
    MainCentroidHost* Centroid = nullptr;

    // Composes the picture-area image from the current state and shows it at once.
    void repaintPictureArea();
    // Everything the picture area is composed of, read from the window and its dialogs.
    SceneState sceneState();
    // The picture into the area, with the hourglass; a failure keeps the old picture.
    bool LoadPicture(const QString& fileName);
    // The image the window shows, to the clipboard or into a BMP file.
    bool ExportComposite(bool toFile, const QString& fileName);
    void UpdateCaption();

    // Compass box position in client pixels (what the settings store keeps).
    QPoint compassClientPos() const;
    void setCompassClientPos(QPoint pos);

public slots:
    void FormPaint();
    void FormResize();
    void PB1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void PB1MouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void PB1Paint();
    void CPSPaint();
    void CPSMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void DwBtnClick();
    void CmpBtnClick();
    void SenBtnClick();
    void SysBtnClick();
    void SenBtnMouseDown(Qt::MouseButton button);
    void SenBtnDropdown();
    void SysBtnMouseDown(Qt::MouseButton button);
    void SysBtnDropdown();
    void JuuBtnClick();
    void JuuBtnMouseUp(Qt::MouseButton button);
    void CBtnClick();
    void T1Click();
    void HelpAbout1Execute();
    void FileExit1Execute();
    void HlpBtnClick();
    void W1Click();
    void FileOpen1Execute();
    void FileSave1Execute();
    void CopyBtnClick();
    void PastBtnClick();
    void OpenFileHistoriesOpenFile(const QString& fileName);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormClose();
    void buildDock();
    void buildToolbar971();
    void buildToolbar972();
    void buildMenus();
    void buildDialogs();
    void connectCompass();
    QSize outerSize() const;
    void setOuterSize(QSize outer);
    QImage composePictureArea();

    bool layoutSizeApplied_ = false;

};
