#include "app/MainWindow.h"

#include "app/AboutDialog.h"
#include "app/CentreOutlineTool.h"
#include "app/CompassBox.h"
#include "app/Cursors.h"
#include "app/ImageList.h"
#include "app/LineSetMenus.h"
#include "app/MainCentroidHost.h"
#include "app/MakerLink.h"
#include "controls/LinkLabel.h"
#include "controls/RecentFiles.h"
#include "output/ExportCommands.h"
#include "plan/ImageDocument.h"
#include "plan/PictureFormats.h"
#include "plan/PictureLoader.h"
#include "platform/AppInfo.h"
#include "platform/ColorRef.h"
#include "platform/Feedback.h"
#include "platform/Fonts.h"
#include "platform/SettingsStore.h"
#include "platform/StoredNames.h"
#include "render/Banner.h"
#include "render/OverlaySource.h"
#include "render/SceneComposer.h"
#include "render/WorkScene.h"
#include "settings/CompassDialog.h"
#include "settings/DeclinationDialog.h"
#include "settings/LineSettingsDialog.h"
#include "tools/ToolsDialog.h"
#include "view/PictureArea.h"
#include "view/PlanViewport.h"
#include "view/ScaledPlanCache.h"
#include "work/WorkModel.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// A hint is "short|long"; the status bar shows the long part, or the whole without "|".
QString longHint(const QString& hint) {
    const qsizetype bar = hint.indexOf(u'|');
    return bar < 0 ? hint : hint.mid(bar + 1);
}

void setTextColor(QWidget* w, QPalette::ColorRole role, qint32 ref) {
    QPalette p = w->palette();
    p.setColor(role, ColorRef::toQColor(ref));
    w->setPalette(p);
}

QToolBar* makeToolbar(const QString& name, QWidget* dock) {
    auto* bar = new QToolBar(dock);
    bar->setObjectName(name);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(16, 16));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->setContentsMargins(2, 0, 2, 0);
    bar->layout()->setSpacing(0);
    bar->setAutoFillBackground(true);
    bar->setFixedHeight(MainWindow::DockHeight - 4);
    return bar;
}

// A flat 23 × 22 button of a dock toolbar; the status bar shows its hint.
QToolButton* addToolbarButton(QToolBar* bar, const QString& name, const QString& hint) {
    auto* b = new QToolButton(bar);
    b->setObjectName(name);
    b->setAutoRaise(true);
    b->setStatusTip(longHint(hint));
    b->setFixedSize(23, 22);
    b->setFocusPolicy(Qt::NoFocus);
    bar->addWidget(b);
    return b;
}

} // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("mainWindow"));
    setFont(Fonts::pixelFont(Fonts::PGothic, 15));
    setWindowIcon(QIcon(ImageList::programIcon(32)));
    setAcceptDrops(true);
    work_ = new WorkModel(this);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("clientArea"));
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(client);

    buildDock();
    layout->addWidget(dock_);

    pictureArea_ = new PictureArea(client);
    viewport_ = new PlanViewport(pictureArea_, client);
    planCache_ = std::make_unique<ScaledPlanCache>();
    document_ = new ImageDocument(this);
    connect(document_, &ImageDocument::pictureChanged, this,
            [this] { work_->setPlan(document_->picture(), document_->source()); });
    connect(work_, &WorkModel::planChanged, this, [this] {
        viewport_->setPlanSize(plan().size());
        repaintPictureArea();
    });
    pictureArea_->setMinimumSize(1, 1);
    viewport_->setMinimumSize(1, 1);
    viewport_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    layout->addWidget(viewport_, 1);
    // Created after the picture area so that it lies above it.
    compassBox_ = new CompassBox(*work_, pictureArea_);
    compassBox_->setObjectName(StoredNames::compassSection);
    setCompassClientPos(CompassDefaultPos);

    CentreOutlineTool::Hooks outlineHooks;
    outlineHooks.view = [this] { return planView(); };
    outlineHooks.planSnapshot = [this] { return planSnapshot(); };
    outlineHooks.moveCentre = [this](QPointF at) { moveCentre(at); };
    outlineHooks.repaint = [this] { repaintPictureArea(); };
    outlineHooks.showHint = [this](const QString& hint) {
        if (hint.isEmpty())
            statusBar()->clearMessage();
        else
            statusBar()->showMessage(hint);
    };
    centreTool_ = new CentreOutlineTool(*work_, std::move(outlineHooks), this);
    MainCentroidHost::Parts picking;
    picking.area = pictureArea_;
    picking.compassBox = compassBox_;
    picking.toolBar = centroidToolBar_;
    picking.outlineTool = centreTool_;
    picking.view = [this] { return planView(); };
    picking.scene = [this] { return sceneState(); };
    picking.refresh = [this] { repaintPictureArea(); };
    centroid_ = new MainCentroidHost(*work_, std::move(picking), this);
    centroidToolBar_->adjustSize();

    statusBar()->setObjectName(QStringLiteral("statusBar"));
    statusBar()->setFixedHeight(StatusBarHeight);
    statusBar()->setSizeGripEnabled(false);
    // Hints cover it for a moment; it comes back when they go.
    drawingStatus_ = new QLabel(statusBar());
    drawingStatus_->setObjectName(QStringLiteral("drawingStatus"));
    statusBar()->addWidget(drawingStatus_, 1);

    buildMenus();

    resize(LayoutSize);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    setWindowTitle(AppInfo::title());
    // The status bar follows the hints by itself (status tips reach the main window).
    pictureArea_->setCursor(Cursors::cursor(Cursors::Point));
    work_->setCentre(QPointF(LayoutSize.width() / 3, LayoutSize.height() / 3));
    restoreSettings();
    buildDialogs();
    connectWork();
    connectCompass();

    connect(pictureArea_, &PictureArea::mousePressed, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint at) {
                // A marker click or an outline correction is not a new centre.
                if (!centroidMode() && centreTool_->press(button, at))
                    return;
                setCentre(at, button);
            });
    connect(pictureArea_, &PictureArea::mouseMoved, this,
            [this](Qt::KeyboardModifiers, QPoint at) { trackPointer(at); });
    connect(pictureArea_, &PictureArea::mouseReleased, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint at) {
                if (!centroidMode())
                    centreTool_->release(button, at);
            });
    connect(pictureArea_, &PictureArea::mouseDoubleClicked, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint at) {
                if (!centroidMode())
                    centreTool_->doubleClick(button, at);
            });
    connect(pictureArea_, &PictureArea::resized, this, [this] {
        // The area may have shrunk under the compass box: it must stay where it can be grabbed.
        if (isVisible())
            compassBox_->keepInside();
        repaintOrDefer();
    });
    connect(pictureArea_, &PictureArea::painting, this, [this] {
        pictureAreaPainted_ = true;
        if (std::exchange(composePending_, false))
            pictureArea_->replaceImageForThisPaint(composePictureArea());
        updateCaption();
    });
    connect(viewport_, &PlanViewport::viewChanged, this, &MainWindow::repaintPictureArea);

    // Composed at the first paint, at the size the window shows: the area is not laid out yet.
    composePending_ = true;
    hideCompassIfDrawingOff();
    updateCaption();
}

MainWindow::~MainWindow() = default;

// ---- construction -------------------------------------------------------------------

void MainWindow::restoreSettings() {
    // Recent pictures below the File menu's exit item.
    recentFiles_ = new RecentFiles(this);
    recentFiles_->setSubFileItem(fileMenu_->menuAction());
    recentFiles_->setMaxHistory(10);
    connect(recentFiles_, &RecentFiles::fileChosen, this,
            [this](QObject*, const QString& fileName) { openRecentFile(fileName); });
    recentFiles_->loadHistory(StoredNames::historyValue);

    QPoint pos = compassClientPos();
    pos.setY(SettingsStore::readInt(StoredNames::compassSection, StoredNames::compassTop, pos.y()));
    pos.setX(
        SettingsStore::readInt(StoredNames::compassSection, StoredNames::compassLeft, pos.x()));
    setCompassClientPos(pos);
}

void MainWindow::buildDock() {
    dock_ = new QFrame(centralWidget());
    dock_->setObjectName(QStringLiteral("dock"));
    dock_->setFixedHeight(DockHeight);
    dock_->setMinimumWidth(0);
    dock_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    dock_->setLineWidth(1);
    dock_->setAutoFillBackground(true);
    setTextColor(dock_, QPalette::Window, ColorRef::teal);

    buildMainToolBar();
    buildCentroidToolBar();
    buildViewToolBar();

    makerLink_ = new LinkLabel(dock_);
    makerLink_->setObjectName(QStringLiteral("makerLink"));
    MakerLink::setUp(makerLink_);
    makerLink_->setGeometry(LayoutSize.width() - 68 - 12, 3, 68, 22);
}

void MainWindow::buildMainToolBar() {
    mainToolBar_ = makeToolbar(QStringLiteral("mainToolBar"), dock_);

    const auto button = [this](const QString& name, const QString& hint) {
        return addToolbarButton(mainToolBar_, name, hint);
    };
    // An etched line the height of the buttons: the style's own toolbar separator shows on
    // the dock as a short dash, like an apostrophe.
    const auto separator = [this](const QString& name) {
        auto* line = new QFrame(mainToolBar_);
        line->setFrameStyle(QFrame::VLine | QFrame::Sunken);
        line->setFixedSize(8, 20);
        mainToolBar_->addWidget(line)->setObjectName(name);
    };
    const auto picture = [&](const QString& name, int index, const QString& hint) {
        QToolButton* b = button(name, hint);
        b->setIcon(ImageList::icon(index));
        return b;
    };
    const auto caption = [&](const QString& name, const QString& text, const QFont& font,
                             const QString& hint) {
        QToolButton* b = button(name, hint);
        b->setText(text);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setFont(font);
        setTextColor(b, QPalette::ButtonText, ColorRef::navy);
        return b;
    };

    openButton_ = picture(QStringLiteral("openButton"), ImageList::Open,
                          QStringLiteral("開く|ファイルを開く"));
    saveButton_ = picture(QStringLiteral("saveButton"), ImageList::Save,
                          QStringLiteral("保存|現在のファイルを保存"));
    separator(QStringLiteral("fileSeparator"));
    copyButton_ = picture(QStringLiteral("copyButton"), ImageList::Copy,
                          QStringLiteral("コピー|画像をコピーしクリップボードに送る"));
    pasteButton_ = picture(QStringLiteral("pasteButton"), ImageList::Paste,
                           QStringLiteral("貼り付け|クリップボードの内容を貼り付け"));
    separator(QStringLiteral("editSeparator"));
    compassButton_ = picture(QStringLiteral("compassButton"), ImageList::Compass,
                             QStringLiteral("コンパスの設定"));

    // A click opens the dialog, the arrow part drops the menu down.
    const QFont split = Fonts::pixelFont(Fonts::PGothic, 15, true);
    const auto splitButton = [&](const QString& name, const QString& text, const QString& hint,
                                 QMenu* menu) {
        QToolButton* b = caption(name, text, split, hint);
        b->setPopupMode(QToolButton::MenuButtonPopup);
        b->setMenu(menu);
        b->setFixedWidth(34);
        return b;
    };
    lineSetMenu_ = new QMenu(this);
    lineSetMenu_->setObjectName(QStringLiteral("lineSetMenu"));
    linesButton_ = splitButton(QStringLiteral("linesButton"), QStringLiteral("線"),
                               QStringLiteral("方位線の設定"), lineSetMenu_);
    placeMenu_ = new QMenu(this);
    placeMenu_->setObjectName(QStringLiteral("placeMenu"));
    declinationButton_ = splitButton(QStringLiteral("declinationButton"), QStringLiteral("偏"),
                                     QStringLiteral("偏角の設定"), placeMenu_);

    const QFont toggle = Fonts::pixelFont(Fonts::TimesNewRoman, 16, true);
    drawButton_ = caption(QStringLiteral("drawButton"), QStringLiteral("D"), toggle,
                          QStringLiteral("コンパス・方位の描画の有無"));
    drawButton_->setCheckable(true);
    drawButton_->setChecked(true);
    lockButton_ = caption(QStringLiteral("lockButton"), QStringLiteral("L"), toggle,
                          QStringLiteral("描画位置の固定"));
    lockButton_->setCheckable(true);
    separator(QStringLiteral("helpSeparator"));
    helpButton_ = picture(QStringLiteral("helpButton"), ImageList::Help,
                          QStringLiteral("ヘルプファイルを開く"));
    helpButton_->setFont(Fonts::pixelFont(Fonts::PMincho, 13, true));

    mainToolBar_->move(1, 2);
    mainToolBar_->adjustSize();

    connect(openButton_, &QToolButton::clicked, this, &MainWindow::openPicture);
    connect(saveButton_, &QToolButton::clicked, this, &MainWindow::savePicture);
    connect(copyButton_, &QToolButton::clicked, this, &MainWindow::copyPicture);
    connect(pasteButton_, &QToolButton::clicked, this, &MainWindow::pastePicture);
    connect(compassButton_, &QToolButton::clicked, this, &MainWindow::showCompassDialog);
    connect(linesButton_, &QToolButton::clicked, this, &MainWindow::showLineSettings);
    connect(declinationButton_, &QToolButton::clicked, this, &MainWindow::showDeclinationDialog);
    connect(lineSetMenu_, &QMenu::aboutToShow, this,
            [this] { lineSetMenus_->markCurrentLineSet(); });
    connect(placeMenu_, &QMenu::aboutToShow, this, [this] { lineSetMenus_->markCurrentPlace(); });
    connect(drawButton_, &QToolButton::toggled, work_, &WorkModel::setDrawing);
    connect(lockButton_, &QToolButton::toggled, work_, &WorkModel::setCentreLocked);
    connect(drawButton_, &QToolButton::clicked, this, &MainWindow::toggleDrawing);
    connect(lockButton_, &QToolButton::clicked, this, &MainWindow::toggleDrawing);
    connect(helpButton_, &QToolButton::clicked, this, &MainWindow::showHelp);
    linesButton_->installEventFilter(this);
    declinationButton_->installEventFilter(this);
}

void MainWindow::buildCentroidToolBar() {
    // Area picking puts its two buttons on it.
    centroidToolBar_ = makeToolbar(QStringLiteral("centroidToolBar"), dock_);
    centroidToolBar_->move(284, 2);
}

void MainWindow::buildViewToolBar() {
    viewToolBar_ = makeToolbar(QStringLiteral("viewToolBar"), dock_);
    const auto button = [this](const QString& name, int index, const QString& hint) {
        QToolButton* b = addToolbarButton(viewToolBar_, name, hint);
        b->setIcon(ImageList::icon(index));
        return b;
    };
    QToolButton* fit = button(QStringLiteral("fitButton"), ImageList::ZoomFit,
                              QStringLiteral("全体表示|図面全体をウィンドウに合わせて表示"));
    QToolButton* actual = button(QStringLiteral("actualSizeButton"), ImageList::ZoomActual,
                                 QStringLiteral("100%|図面を実寸(100%)で表示"));
    QToolButton* in =
        button(QStringLiteral("zoomInButton"), ImageList::ZoomIn, QStringLiteral("拡大"));
    QToolButton* out =
        button(QStringLiteral("zoomOutButton"), ImageList::ZoomOut, QStringLiteral("縮小"));
    // Right of the area-picking buttons, the cancel button included.
    viewToolBar_->move(410, 2);
    viewToolBar_->adjustSize();
    connect(fit, &QToolButton::clicked, this, [this] { viewport_->fitWhole(); });
    connect(actual, &QToolButton::clicked, this, [this] { viewport_->actualSize(); });
    connect(in, &QToolButton::clicked, this, [this] { viewport_->zoomIn(); });
    connect(out, &QToolButton::clicked, this, [this] { viewport_->zoomOut(); });
}

void MainWindow::buildViewMenu() {
    viewMenu_ = menuBar()->addMenu(QStringLiteral("表示(&V)"));
    viewMenu_->setObjectName(QStringLiteral("viewMenu"));
    viewMenu_->menuAction()->setObjectName(QStringLiteral("viewMenu"));
    viewMenu_->menuAction()->setStatusTip(QStringLiteral("図面の表示倍率"));
    const auto item = [this](const QString& name, const QString& caption, int picture,
                             const QList<QKeySequence>& keys) {
        QAction* a = viewMenu_->addAction(caption);
        a->setObjectName(name);
        a->setIcon(ImageList::icon(picture));
        a->setShortcuts(keys);
        return a;
    };
    fitAction_ = item(QStringLiteral("fitAction"), QStringLiteral("全体表示(&F)"),
                      ImageList::ZoomFit, {QKeySequence(Qt::CTRL | Qt::Key_9)});
    actualSizeAction_ = item(QStringLiteral("actualSizeAction"), QStringLiteral("100%(&A)"),
                             ImageList::ZoomActual, {QKeySequence(Qt::CTRL | Qt::Key_0)});
    zoomInAction_ =
        item(QStringLiteral("zoomInAction"), QStringLiteral("拡大(&I)"), ImageList::ZoomIn,
             {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal),
              QKeySequence(Qt::CTRL | Qt::Key_Semicolon)});
    zoomOutAction_ = item(QStringLiteral("zoomOutAction"), QStringLiteral("縮小(&O)"),
                          ImageList::ZoomOut, {QKeySequence(Qt::CTRL | Qt::Key_Minus)});
    connect(fitAction_, &QAction::triggered, this, [this] { viewport_->fitWhole(); });
    connect(actualSizeAction_, &QAction::triggered, this, [this] { viewport_->actualSize(); });
    connect(zoomInAction_, &QAction::triggered, this, [this] { viewport_->zoomIn(); });
    connect(zoomOutAction_, &QAction::triggered, this, [this] { viewport_->zoomOut(); });
}

void MainWindow::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("mainMenu"));

    const auto menu = [bar](const QString& name, const QString& caption, const QString& hint) {
        QMenu* m = bar->addMenu(caption);
        m->setObjectName(name);
        m->menuAction()->setObjectName(name);
        m->menuAction()->setStatusTip(longHint(hint));
        return m;
    };
    const auto item = [](QMenu* m, const QString& name, const QString& caption, int picture) {
        QAction* a = m->addAction(caption);
        a->setObjectName(name);
        if (picture > 0)
            a->setIcon(ImageList::icon(picture));
        return a;
    };
    const auto separator = [](QMenu* m, const QString& name) {
        QAction* a = m->addSeparator();
        a->setObjectName(name);
        return a;
    };

    fileMenu_ = menu(QStringLiteral("fileMenu"), QStringLiteral("ファイル(&F)"),
                     QStringLiteral("ファイルに関連した機能"));
    openAction_ =
        item(fileMenu_, QStringLiteral("openAction"), QStringLiteral("開く(&O)"), ImageList::Open);
    saveAction_ =
        item(fileMenu_, QStringLiteral("saveAction"), QStringLiteral("保存(&S)"), ImageList::Save);
    wholeAction_ =
        item(fileMenu_, QStringLiteral("wholeAction"), QStringLiteral("全体を書き出す(&W)"), 0);
    separator(fileMenu_, QStringLiteral("printSeparator"));
    previewAction_ =
        item(fileMenu_, QStringLiteral("previewAction"), QStringLiteral("印刷プレビュー(&V)"), 0);
    printAction_ = item(fileMenu_, QStringLiteral("printAction"), QStringLiteral("印刷(&P)"), 0);
    printAction_->setShortcut(QKeySequence::Print);
    separator(fileMenu_, QStringLiteral("exitSeparator"));
    exitAction_ =
        item(fileMenu_, QStringLiteral("exitAction"), QStringLiteral("終了(&X)"), ImageList::Exit);

    editMenu_ = menu(QStringLiteral("editMenu"), QStringLiteral("編集(&E)"),
                     QStringLiteral("編集に関連した機能"));
    copyAction_ =
        item(editMenu_, QStringLiteral("copyAction"), QStringLiteral("ｺﾋﾟｰ(&C)"), ImageList::Copy);
    pasteAction_ = item(editMenu_, QStringLiteral("pasteAction"), QStringLiteral("貼り付け(&P)"),
                        ImageList::Paste);

    settingsMenu_ = menu(QStringLiteral("settingsMenu"), QStringLiteral("設定(&S)"), QString());
    compassAction_ = item(settingsMenu_, QStringLiteral("compassAction"),
                          QStringLiteral("コンパスの設定(&C)"), ImageList::Compass);
    linesAction_ =
        item(settingsMenu_, QStringLiteral("linesAction"), QStringLiteral("方位線の設定(&L)"), 0);
    declinationAction_ = item(settingsMenu_, QStringLiteral("declinationAction"),
                              QStringLiteral("偏角の設定(&S)"), 0);

    // The tools dialog keeps the first two items and lists the tools below them.
    toolsMenu_ = menu(QStringLiteral("toolsMenu"), QStringLiteral("ﾂｰﾙ(&T)"), QString());
    toolSettingsAction_ =
        item(toolsMenu_, QStringLiteral("toolSettingsAction"), QStringLiteral("ﾂｰﾙの設定(&S)"), 0);
    separator(toolsMenu_, QStringLiteral("toolsSeparator"));

    // After the Tools menu, which must stay the fourth.
    buildViewMenu();

    helpMenu_ = menu(QStringLiteral("helpMenu"), QStringLiteral("ヘルプ(&H)"),
                     QStringLiteral("ヘルプトピック"));
    helpAction_ = item(helpMenu_, QStringLiteral("helpAction"), QStringLiteral("ヘルプ(&H)"),
                       ImageList::Help);
    aboutAction_ = item(helpMenu_, QStringLiteral("aboutAction"), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A)"),
                        ImageList::About);
    homePageAction_ = item(helpMenu_, QStringLiteral("homePageAction"),
                           QStringLiteral("ｻﾎﾟｰﾄﾎｰﾑﾍﾟｰｼﾞへ(&W)"), ImageList::HomePage);

    connect(openAction_, &QAction::triggered, this, &MainWindow::openPicture);
    connect(saveAction_, &QAction::triggered, this, &MainWindow::savePicture);
    ExportCommands::Hooks exportHooks;
    exportHooks.shownScene = [this] { return sceneState(); };
    exportHooks.repaint = [this] { repaintPictureArea(); };
    exportHooks.writeShownBmp = [this](const QString& fileName) {
        return exportComposite(true, fileName);
    };
    exportCommands_ = new ExportCommands(*work_, std::move(exportHooks), this);
    connect(wholeAction_, &QAction::triggered, exportCommands_, &ExportCommands::exportWhole);
    connect(previewAction_, &QAction::triggered, exportCommands_, &ExportCommands::printPreview);
    connect(printAction_, &QAction::triggered, exportCommands_, &ExportCommands::print);
    connect(exitAction_, &QAction::triggered, this, &QWidget::close);
    connect(copyAction_, &QAction::triggered, this, &MainWindow::copyPicture);
    // The menu item pastes like the toolbar button does.
    connect(pasteAction_, &QAction::triggered, this, &MainWindow::pastePicture);
    connect(compassAction_, &QAction::triggered, this, &MainWindow::showCompassDialog);
    connect(linesAction_, &QAction::triggered, this, &MainWindow::showLineSettings);
    connect(declinationAction_, &QAction::triggered, this, &MainWindow::showDeclinationDialog);
    connect(toolSettingsAction_, &QAction::triggered, this, &MainWindow::showToolsDialog);
    connect(helpAction_, &QAction::triggered, this, &MainWindow::showHelp);
    connect(aboutAction_, &QAction::triggered, this, &MainWindow::showAboutDialog);
    connect(homePageAction_, &QAction::triggered, this, &MainWindow::openHomePage);

    centreTool_->addActions(settingsMenu_, editMenu_);
}

void MainWindow::buildDialogs() {
    declinationDialog_ = new DeclinationDialog(*work_, this);
    // An empty declination shows as the 0.0 it is drawn as.
    declinationDialog_->settleEmptyText();
    aboutDialog_ = new AboutDialog(this);
    compassDialog_ = new CompassDialog(*work_, this);
    lineSettingsDialog_ = new LineSettingsDialog(*work_, this);
    toolsDialog_ = new ToolsDialog(toolsMenu_, this);
    // A place without an angle, chosen from the menu, shows as the 0.0 it is drawn as.
    lineSetMenus_ = std::make_unique<LineSetMenus>(lineSetMenu_, placeMenu_, *work_,
                                                   declinationDialog_, [this] {
                                                       declinationDialog_->settleEmptyText();
                                                       repaintPictureArea();
                                                   });
    // Whatever changes in the two dialogs shows in the drawing at once (before the first paint,
    // the line file loaded at start-up included, that paint draws it).
    connect(declinationDialog_, &DeclinationDialog::drawingChanged, this,
            &MainWindow::repaintOrDefer);
    connect(lineSettingsDialog_, &LineSettingsDialog::drawingChanged, this,
            &MainWindow::repaintOrDefer);
}

void MainWindow::connectWork() {
    // The toggles show what the work holds, whoever changed it.
    connect(work_, &WorkModel::drawingChanged, this,
            [this] { drawButton_->setChecked(work_->drawing()); });
    connect(work_, &WorkModel::centreLockChanged, this,
            [this] { lockButton_->setChecked(work_->centreLocked()); });
    // North and the compass follow the compass dialog at once while it is open.
    connect(work_, &WorkModel::northOffsetChanged, this, &MainWindow::repaintOrDefer);
    connect(work_, &WorkModel::compassChanged, this, &MainWindow::repaintOrDefer);
    connect(work_, &WorkModel::workChanged, this, &MainWindow::workChanged);
}

void MainWindow::workChanged() {
    if (std::exchange(workDirty_, true))
        return;
    QTimer::singleShot(0, this, [this] {
        if (workDirty_)
            repaintOrDefer();
    });
}

void MainWindow::connectCompass() {
    connect(compassBox_, &CompassBox::pressed, this,
            [this](Qt::MouseButton button) { compassBoxPressed(button); });
}

// ---- geometry -----------------------------------------------------------------------

QSize MainWindow::minimumSizeRule(QSize outer) {
    if (outer.width() < 400)
        outer.setWidth(480);
    if (outer.height() < 240)
        outer.setHeight(240);
    return outer;
}

QSize MainWindow::outerSize() const {
    return frameGeometry().size();
}

void MainWindow::setOuterSize(QSize outer) {
    resize(outer - (frameGeometry().size() - size()));
}

QPoint MainWindow::compassClientPos() const {
    return work_->compassTopLeft() + QPoint(0, DockHeight);
}

void MainWindow::setCompassClientPos(QPoint pos) {
    work_->setCompassTopLeft(pos - QPoint(0, DockHeight));
}

// ---- painting -----------------------------------------------------------------------

PlanView MainWindow::planView() const {
    return viewport_ ? viewport_->view() : PlanView();
}

const QImage& MainWindow::plan() const {
    return work_->plan();
}

QPointF MainWindow::centre() const {
    return work_->centre();
}

QPoint MainWindow::centreInArea() const {
    return planView().areaPixelOf(work_->centre());
}

bool MainWindow::centroidMode() const {
    return centroid_ && centroid_->picking();
}

SceneState MainWindow::sceneState() {
    SceneState state =
        WorkScene::of(*work_, planView(), pictureArea_->size().expandedTo(QSize(1, 1)));
    state.planCache = planCache_.get();
    state.background = palette().color(QPalette::Window);
    state.showBanner = showBanner_;
    state.centroidMode = centroidMode();
    // The rose is part of the image; the box over it only takes the mouse.
    state.showCompass = state.showCompass && !state.centroidMode;
    // The kept outline and its markers; a tracing starts without them.
    if (!state.centroidMode)
        state.planLayer = [this](QPainter& p, const PlanView&) { centreTool_->paint(p); };
    // The traced edges, the rubber band and, while measuring, the fill.
    const PlanView view = state.view;
    state.pickingLayer = [this, view](QPainter& p) { centroid_->session().paint(p, view); };
    return state;
}

QImage MainWindow::planSnapshot() {
    // The plan at 100 %, whatever the zoom: the median is measured in plan pixels.
    SceneState state = sceneState();
    state.view = PlanView();
    state.planCache = nullptr;
    state.area = state.area.expandedTo(plan().size());
    state.centroidMode = true;
    state.showCompass = false;
    state.planLayer = nullptr;
    state.pickingLayer = nullptr;
    return SceneComposer::compose(state);
}

QPointF MainWindow::toPlan(QPoint areaPoint) const {
    return planView().toPlan(QPointF(areaPoint));
}

void MainWindow::moveCentre(QPointF at) {
    showBanner_ = false;
    work_->setCentre(at);
    repaintPictureArea();
}

QImage MainWindow::composePictureArea() {
    // A redraw follows every keystroke in the dialogs: it never opens a box, which would take
    // the focus from the field being typed into.
    workDirty_ = false;
    QImage image = SceneComposer::compose(sceneState(), &lastDrawing_);
    if (drawingStatus_)
        drawingStatus_->setText(OverlaySource::statusText(lastDrawing_));
    return image;
}

void MainWindow::reportDrawingError() {
    if (!lastDrawing_.ok)
        Feedback::instance().error(this, lastDrawing_.error);
}

void MainWindow::repaintPictureArea() {
    if (!pictureArea_)
        return;
    pictureArea_->setImage(composePictureArea());
    hideCompassIfDrawingOff();
    updateCaption();
    if (pictureArea_->isVisible())
        pictureArea_->repaint();
}

void MainWindow::repaintOrDefer() {
    if (!isVisible() || pictureAreaPainted_) {
        repaintPictureArea();
        return;
    }
    composePending_ = true;
    hideCompassIfDrawingOff();
    pictureArea_->update();
}

void MainWindow::updateCaption() {
    // Until the dialogs have restored the line set and the place, the bare title.
    if (!lineSettingsDialog_ || !declinationDialog_)
        return;
    setWindowTitle(AppInfo::title() + QStringLiteral(" [") + work_->lineSetName() +
                   QStringLiteral("]-[") + work_->placeEntry() + u']');
}

void MainWindow::hideCompassIfDrawingOff() {
    if (!work_->drawing())
        compassBox_->hide();
}

// ---- events -------------------------------------------------------------------------

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (layoutSizeApplied_)
        return;
    layoutSizeApplied_ = true;
    // The layout size is the outer size; the frame is known only once the window is shown.
    setOuterSize(LayoutSize);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QRect(QPoint(), outerSize()).center());
    // A stored position outside the picture area (from an earlier drag under the dock) is
    // pulled back into view.
    layout()->activate();
    centralWidget()->layout()->activate();
    compassBox_->keepInside();
    repaintOrDefer();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    applySizeRule();
}

void MainWindow::applySizeRule() {
    const QSize outer = outerSize();
    const QSize wanted = minimumSizeRule(outer);
    if (wanted != outer)
        setOuterSize(wanted);
    if (makerLink_)
        makerLink_->move(outerSize().width() - makerLink_->width() - 12, makerLink_->y());
    fitViewToolBar();
}

void MainWindow::fitViewToolBar() {
    if (!viewToolBar_ || !makerLink_)
        return;
    // In a narrow window the zoom buttons give way to the maker's link, the last first; the
    // 表示 menu and its keys still have them all.
    const int right = makerLink_->x() - 4;
    const QList<QAction*> buttons = viewToolBar_->actions();
    for (QAction* button : buttons)
        button->setVisible(true);
    qsizetype shown = buttons.size();
    while (shown > 0 && viewToolBar_->x() + viewToolBar_->sizeHint().width() > right)
        buttons[--shown]->setVisible(false);
    viewToolBar_->setVisible(shown > 0);
    viewToolBar_->adjustSize();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    saveSettings();
    event->accept();
}

void MainWindow::saveSettings() {
    recentFiles_->saveHistory(StoredNames::historyValue);
    const QPoint pos = compassClientPos();
    SettingsStore::writeInt(StoredNames::compassSection, StoredNames::compassTop, pos.y());
    SettingsStore::writeInt(StoredNames::compassSection, StoredNames::compassLeft, pos.x());
    // The hidden dialog stores its settings in its own close handling.
    if (lineSettingsDialog_)
        lineSettingsDialog_->close();
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        showHelp();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        // Any press, of any button, rebuilds the menu; only the drop-down part shows it.
        if (watched == linesButton_)
            lineSetMenus_->rebuildLineSetMenu();
        else if (watched == declinationButton_)
            lineSetMenus_->rebuildPlaceMenu();
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- handlers -----------------------------------------------------------------------

void MainWindow::setCentre(QPoint at, Qt::MouseButton button) {
    pressAt(at, planView().planPointAt(at), button);
}

void MainWindow::pressAt(QPoint at, QPointF planPoint, Qt::MouseButton button) {
    showBanner_ = false;
    if (!work_->centreLocked())
        work_->setCentre(planPoint);
    if (centroidMode()) {
        centroid_->session().press(button, at);
        return;
    }
    repaintPictureArea();
}

void MainWindow::trackPointer(QPoint at) {
    if (centroidMode())
        centroid_->session().move(at);
    else
        centreTool_->move(at);
}

void MainWindow::compassBoxPressed(Qt::MouseButton button) {
    if (button != Qt::RightButton)
        return; // a left press drags the box
    Feedback::instance().execDialog(compassDialog_);
    pressAt(centreInArea(), work_->centre(), Qt::LeftButton);
    reportDrawingError();
}

void MainWindow::toggleDrawing() {
    compassBox_->setVisible(work_->drawing() && !centroidMode());
    repaintPictureArea();
}

void MainWindow::showCompassDialog() {
    Feedback::instance().execDialog(compassDialog_);
    repaintPictureArea();
    reportDrawingError();
}

void MainWindow::showLineSettings() {
    lineSettingsDialog_->setSizeGripEnabled(true);
    lineSettingsDialog_->setMinimumSize(0, 0);
    lineSettingsDialog_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    lineSettingsDialog_->resize(lineSettingsDialog_->width(), 480);
    Feedback::instance().execDialog(lineSettingsDialog_);
    repaintPictureArea();
    reportDrawingError();
}

void MainWindow::showDeclinationDialog() {
    Feedback::instance().execDialog(declinationDialog_);
    repaintPictureArea();
    reportDrawingError();
}

void MainWindow::startTracing() {
    centroid_->session().buttonClick();
}

void MainWindow::cancelMeasurement() {
    centroid_->session().cancel();
}

void MainWindow::showToolsDialog() {
    Feedback::instance().execDialog(toolsDialog_);
}

void MainWindow::showAboutDialog() {
    Feedback::instance().execDialog(aboutDialog_);
}

void MainWindow::showHelp() {
    Feedback::instance().showHelp(this, 10000);
}

void MainWindow::openHomePage() {
    aboutDialog_->openHomePage();
}

void MainWindow::openPicture() {
    Feedback::FileDialogOptions options;
    options.filter = PictureFormats::openFilter();
    options.fileName = document_->fileName();
    const QString fileName = Feedback::instance().openFileName(this, options);
    if (!fileName.isEmpty())
        loadPicture(fileName);
}

bool MainWindow::loadPicture(const QString& fileName) {
    const ImageDocument::ReadResult read = PictureLoader::load(fileName, this);
    if (read.cancelled)
        return false;
    // Listed even when the file turns out not to load; a damaged file changes nothing.
    if (!read.damaged) {
        recentFiles_->addFile(fileName);
        recentFiles_->refreshHistory();
    }
    document_->setFileName(fileName);
    // The centre stays: the lines are redrawn over the new picture from the old centre.
    const bool taken = document_->takePicture(read, fileName, this);
    if (taken)
        showNewPlan();
    return taken;
}

bool MainWindow::exportComposite(bool toFile, const QString& fileName) {
    // Exactly what the window shows, at the size of the picture area.
    const QImage composite = composePictureArea();
    pictureArea_->setImage(composite);
    if (pictureArea_->isVisible())
        pictureArea_->repaint();
    // A drawing that ended at a text that is not a number holds only the lines before it: it
    // is reported here whatever the repaints said before, and nothing leaves the program.
    if (!lastDrawing_.ok) {
        reportDrawingError();
        return false;
    }
    return document_->exportComposite(
        composite, toFile ? ImageDocument::Target::File : ImageDocument::Target::Clipboard,
        fileName, this);
}

void MainWindow::savePicture() {
    Feedback::FileDialogOptions options;
    options.filter = SceneExport::saveFilter();
    options.defaultExt = QStringLiteral("bmp");
    const Feedback::SaveChoice choice = Feedback::instance().saveFile(this, options);
    if (choice.fileName.isEmpty())
        return;
    SceneExport::Format format = SceneExport::Format::Bmp;
    const QString fileName = SceneExport::fileNameFor(
        choice.fileName, SceneExport::filterFormat(choice.filterIndex), &format);
    exportCommands_->writeShown(fileName, format);
}

void MainWindow::copyPicture() {
    exportComposite(false, QString());
}

void MainWindow::pastePicture() {
    if (document_->pastePicture(this))
        showNewPlan();
}

void MainWindow::showNewPlan() {
    // A change of view composes the area again.
    viewport_->openPlan(plan().size());
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!droppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QString fileName = droppedFile(event->mimeData());
    if (fileName.isEmpty())
        return;
    event->acceptProposedAction();
    // Opened as the open command does, once the drag has ended.
    QMetaObject::invokeMethod(
        this, [this, fileName] { loadPicture(fileName); }, Qt::QueuedConnection);
}

QString MainWindow::droppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().isEmpty() || !data->urls().first().isLocalFile())
        return {};
    return data->urls().first().toLocalFile();
}

void MainWindow::openRecentFile(const QString& fileName) {
    // A file that has gone stays listed; nothing is said.
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile())
        return;
    QDir::setCurrent(QFileInfo(fileName).absolutePath());
    loadPicture(fileName); // also makes it the open dialog's starting file
}
