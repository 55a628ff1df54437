#include "app/MainWindow.h"

#include "app/AboutDialog.h"
#include "app/CentreOutlineTool.h"
#include "app/CompassBox.h"
#include "app/Cursors.h"
#include "app/DockBar.h"
#include "app/ImageList.h"
#include "app/LineSetMenus.h"
#include "app/MainCentroidHost.h"
#include "app/MainMenus.h"
#include "app/MarkTool.h"
#include "app/MarksPanel.h"
#include "app/NorthArrowTool.h"
#include "app/PlanMeasureTool.h"
#include "app/PrintSettingsDialog.h"
#include "controls/RecentFiles.h"
#include "declination/PlaceList.h"
#include "lines/SenFile.h"
#include "output/ExportCommands.h"
#include "plan/ImageDocument.h"
#include "plan/PictureFormats.h"
#include "plan/PictureLoader.h"
#include "plan/PictureReader.h"
#include "platform/AppInfo.h"
#include "platform/Feedback.h"
#include "platform/Fonts.h"
#include "platform/StoredNames.h"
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
#include "work/Preferences.h"
#include "work/WorkEdits.h"
#include "work/WorkHistory.h"
#include "work/WorkModel.h"
#include "workfile/RecoveryCopy.h"
#include "workfile/WorkDocument.h"
#include "workfile/WorkFile.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUndoStack>
#include <QVBoxLayout>

#include <utility>

namespace {

// The hourglass while a work file is read or written.
struct Hourglass {
    Hourglass() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QGuiApplication::restoreOverrideCursor(); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

} // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("mainWindow"));
    setFont(Fonts::pixelFont(Fonts::PGothic, 15));
    setWindowIcon(QIcon(ImageList::programIcon(32)));
    setAcceptDrops(true);
    // Parented at the end, so that it is the last child: it goes after every part that shows
    // or edits it.
    work_ = new WorkModel;
    workDocument_ = new WorkDocument(*work_, this);
    history_ = new WorkHistory(*work_, this);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("clientArea"));
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(client);

    dock_ = new DockBar(*work_, *history_, LayoutSize.width(), client);
    layout->addWidget(dock_);

    pictureArea_ = new PictureArea(client);
    viewport_ = new PlanViewport(pictureArea_, client);
    planCache_ = std::make_unique<ScaledPlanCache>();
    document_ = new ImageDocument(this);
    connect(document_, &ImageDocument::pictureChanged, this, [this] {
        // A new plan ends the start banner as the first press does, so that it never goes
        // into a save.
        showBanner_ = false;
        work_->takeNewPlan(document_->picture(), document_->source());
    });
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
    outlineHooks.record = [this](const QString& name, const std::function<void()>& edit) {
        history_->record(name, edit);
    };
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
    picking.toolBar = dock_->pickingToolBar();
    picking.outlineTool = centreTool_;
    picking.view = [this] { return planView(); };
    picking.scene = [this] { return sceneState(); };
    picking.refresh = [this] { repaintPictureArea(); };
    picking.history = history_;
    centroid_ = new MainCentroidHost(*work_, std::move(picking), this);
    dock_->pickingToolBar()->adjustSize();

    statusBar()->setObjectName(QStringLiteral("statusBar"));
    statusBar()->setFixedHeight(StatusBarHeight);
    statusBar()->setSizeGripEnabled(false);
    // Hints cover it for a moment; it comes back when they go.
    drawingStatus_ = new QLabel(statusBar());
    drawingStatus_->setObjectName(QStringLiteral("drawingStatus"));
    statusBar()->addWidget(drawingStatus_, 1);

    menus_ = new MainMenus(menuBar(), this);
    menus_->followHistory(*history_);
    centreTool_->addActions(menus_->settingsMenu(), menus_->editMenu());
    ExportCommands::Hooks exportHooks;
    exportHooks.shownScene = [this] { return sceneState(); };
    exportHooks.repaint = [this] { repaintPictureArea(); };
    exportHooks.writeShownBmp = [this](const QString& fileName) {
        return exportComposite(true, fileName);
    };
    exportCommands_ = new ExportCommands(*work_, std::move(exportHooks), this);
    MarkTool::Hooks markHooks;
    markHooks.view = [this] { return planView(); };
    markHooks.repaint = [this] { repaintPictureArea(); };
    markTool_ = new MarkTool(*work_, std::move(markHooks), this);
    menus_->editMenu()->addSeparator()->setObjectName(QStringLiteral("marksSeparator"));
    menus_->editMenu()->addAction(markTool_->placeAction());
    menus_->editMenu()->addAction(markTool_->showAction());
    dock_->bindMarkButton(markTool_->placeAction());
    marksPanel_ = new MarksPanel(*work_, *markTool_, this);
    addDockWidget(Qt::RightDockWidgetArea, marksPanel_);
    marksPanel_->hide();
    NorthArrowTool::Hooks northHooks;
    northHooks.view = [this] { return planView(); };
    northHooks.repaint = [this] { repaintPictureArea(); };
    northHooks.showHint = [this](const QString& hint) {
        if (hint.isEmpty())
            statusBar()->clearMessage();
        else
            statusBar()->showMessage(hint);
    };
    northHooks.record = [this](const QString& name, const std::function<void()>& edit) {
        history_->record(name, edit);
    };
    northTool_ = new NorthArrowTool(*work_, std::move(northHooks), this);
    // A tail clicked on another plan (opened, undone) means nothing on this one.
    connect(work_, &WorkModel::planChanged, northTool_, &NorthArrowTool::cancel);
    menus_->viewMenu()->addSeparator();
    menus_->viewMenu()->addAction(marksPanel_->toggleViewAction());
    PlanMeasureTool::Hooks measureHooks;
    measureHooks.view = [this] { return planView(); };
    measureHooks.repaint = [this] { repaintPictureArea(); };
    measureHooks.record = [this](const QString& name, const std::function<void()>& edit) {
        history_->record(name, edit);
    };
    // The compass box lies over the plan: it would take the clicks meant for a corner.
    measureHooks.pickingChanged = [this](bool picking) {
        if (picking)
            northTool_->cancel();
        compassBox_->setVisible(!picking && work_->drawing() && !centroidMode());
    };
    measureTool_ = new PlanMeasureTool(*work_, std::move(measureHooks), this);
    menus_->viewMenu()->addSeparator()->setObjectName(QStringLiteral("measureSeparator"));
    menus_->viewMenu()->addAction(measureTool_->scaleAction());
    menus_->viewMenu()->addAction(measureTool_->straightenAction());
    connect(menus_, &MainMenus::triggered, this, &MainWindow::run);
    connect(dock_, &DockBar::triggered, this, &MainWindow::run);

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

    connect(pictureArea_, &PictureArea::mousePressed, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint at) {
                // Points picked for a measure or the north arrow are no centre; each pick
                // records its own step.
                if (measureTool_->press(button, at))
                    return;
                if (!centroidMode() && northTool_->press(button, at))
                    return;
                // A press is one step; a vertex or pin drag is one from the press to the
                // release. A release that never came ends the last one here.
                history_->end(std::exchange(pressAction_, 0));
                pressAction_ = history_->begin();
                // A mark, a marker click or an outline correction is not a new centre.
                if (centroidMode() ||
                    !(markTool_->press(button, at) || centreTool_->press(button, at)))
                    setCentre(at, button);
                if (!centreTool_->dragging() && markTool_->dragged() < 0)
                    history_->end(std::exchange(pressAction_, 0));
            });
    connect(pictureArea_, &PictureArea::mouseMoved, this,
            [this](Qt::KeyboardModifiers, QPoint at) { trackPointer(at); });
    connect(pictureArea_, &PictureArea::mouseReleased, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint at) {
                if (!centroidMode()) {
                    markTool_->release(button, at);
                    centreTool_->release(button, at);
                }
                history_->end(std::exchange(pressAction_, 0));
            });
    connect(pictureArea_, &PictureArea::mouseDoubleClicked, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint at) {
                // The press that follows takes the point.
                if (measureTool_->picking())
                    return;
                if (!centroidMode() && !northTool_->picking())
                    history_->record({}, [&] { centreTool_->doubleClick(button, at); });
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
    work_->setParent(this);
    // After the declination dialog too, which keeps its selection as it goes.
    places_->setParent(this);
    // What the window restored is where every start begins, not a change.
    workDocument_->markNew();
    connect(workDocument_, &WorkDocument::modifiedChanged, this, &MainWindow::updateCaption);
    connect(workDocument_, &WorkDocument::fileNameChanged, this, &MainWindow::updateCaption);
    // Walking the history back to the saved state leaves nothing to save.
    // (Tied to the document: the stack says it is clean again while it is destroyed.)
    connect(history_->stack(), &QUndoStack::cleanChanged, workDocument_,
            [document = workDocument_](bool clean) {
                if (clean)
                    document->markUnchanged();
            });
    recoveryTimer_ = new QTimer(this);
    recoveryTimer_->setInterval(RecoveryIntervalMs);
    connect(recoveryTimer_, &QTimer::timeout, this, &MainWindow::writeRecoveryCopy);
    recoveryTimer_->start();
    // A measurement is written at once: it is the work most worth keeping.
    connect(work_, &WorkModel::outlineChanged, this, [this] {
        if (work_->outline().isEmpty() || work_->outline() == outlineInRecovery_)
            return;
        outlineInRecovery_ = work_->outline();
        QTimer::singleShot(0, this, &MainWindow::writeRecoveryCopy);
    });
}

MainWindow::~MainWindow() = default;

// ---- construction -------------------------------------------------------------------

void MainWindow::restoreSettings() {
    // Recent pictures below the File menu's exit item.
    recentFiles_ = new RecentFiles(this);
    recentFiles_->setSubFileItem(menus_->fileMenu()->menuAction());
    recentFiles_->setMaxHistory(10);
    connect(recentFiles_, &RecentFiles::fileChosen, this,
            [this](QObject*, const QString& fileName) { openRecentFile(fileName); });
    recentFiles_->loadHistory(StoredNames::historyValue);

    // The new work starts as the user left the last one, whatever dialogs there are.
    setCompassClientPos(Preferences::compassClientPos(compassClientPos()));
    places_ = new PlaceList;
    places_->load(this);
    Preferences::applyTo(*work_, this);
    Preferences::applyPlace(*work_, *places_);
    // An empty declination shows as the 0.0 it is drawn as.
    WorkEdits::settleDeclination(*work_);
}

void MainWindow::buildDialogs() {
    declinationDialog_ = new DeclinationDialog(*work_, *places_, this);
    aboutDialog_ = new AboutDialog(this);
    compassDialog_ = new CompassDialog(*work_, this);
    lineSettingsDialog_ = new LineSettingsDialog(*work_, this);
    toolsDialog_ = new ToolsDialog(menus_->toolsMenu(), this);
    // A place without an angle, chosen from the menu, shows as the 0.0 it is drawn as.
    lineSetMenus_ = std::make_unique<LineSetMenus>(dock_->lineSetMenu(), dock_->placeMenu(), *work_,
                                                   *history_, *places_, declinationDialog_, [this] {
                                                       WorkEdits::settleDeclination(*work_);
                                                       repaintPictureArea();
                                                   });
    // Whatever changes in the two dialogs shows in the drawing at once (before the first paint,
    // that paint draws it).
    connect(declinationDialog_, &DeclinationDialog::drawingChanged, this,
            &MainWindow::repaintOrDefer);
    connect(lineSettingsDialog_, &LineSettingsDialog::drawingChanged, this,
            &MainWindow::repaintOrDefer);
    // Each press on a split button makes its drop-down afresh; each showing marks the current.
    connect(dock_, &DockBar::lineSetMenuPressed, this,
            [this] { lineSetMenus_->rebuildLineSetMenu(); });
    connect(dock_, &DockBar::placeMenuPressed, this, [this] { lineSetMenus_->rebuildPlaceMenu(); });
    connect(dock_->lineSetMenu(), &QMenu::aboutToShow, this,
            [this] { lineSetMenus_->markCurrentLineSet(); });
    connect(dock_->placeMenu(), &QMenu::aboutToShow, this,
            [this] { lineSetMenus_->markCurrentPlace(); });
}

void MainWindow::connectWork() {
    // The rose shows while the lines are drawn, whoever turned the toggle.
    connect(work_, &WorkModel::drawingChanged, this,
            [this] { compassBox_->setVisible(work_->drawing() && !centroidMode()); });
    connect(compassBox_, &CompassBox::pressed, this,
            [this](Qt::MouseButton button) { compassBoxPressed(button); });
    // A drag of the box is one step, from the press to the release.
    connect(compassBox_, &CompassBox::dragStarted, this,
            [this] { compassDrag_ = history_->begin(QStringLiteral("コンパスの移動")); });
    connect(compassBox_, &CompassBox::dragEnded, this,
            [this] { history_->end(std::exchange(compassDrag_, 0)); });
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
        state.planLayer = [this](QPainter& p, const PlanView& v) { centreTool_->paint(p, v); };
    // The traced edges, the rubber band and, while measuring, the fill.
    const PlanView view = state.view;
    state.pickingLayer = [this, view](QPainter& p) {
        centroid_->session().paint(p, view);
        northTool_->paint(p);
        if (measureTool_)
            measureTool_->paint(p);
    };
    state.highlightedMark = markTool_ ? markTool_->highlighted() : -1;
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
    // Until the window has made its dialogs, the bare title.
    if (!lineSettingsDialog_ || !declinationDialog_)
        return;
    // The work's name with a mark while it holds unsaved changes, before the caption as it
    // always was; a work never saved shows a name only when closing would ask about it.
    QString work;
    if (workDocument_ && !workDocument_->fileName().isEmpty())
        work = workDocument_->title() +
               (workDocument_->isModified() ? QStringLiteral("*") : QString());
    else if (workDocument_ && workDocument_->changesWorthKeeping())
        work = QStringLiteral("無題*");
    setWindowTitle((work.isEmpty() ? QString() : work + QStringLiteral(" - ")) + AppInfo::title() +
                   QStringLiteral(" [") + work_->lineSetName() + QStringLiteral("]-[") +
                   work_->placeEntry() + u']');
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
    if (dock_)
        dock_->placeMakerLink(outerSize().width());
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!maySetWorkAside()) {
        event->ignore();
        return;
    }
    saveSettings();
    RecoveryCopy().remove();
    event->accept();
}

bool MainWindow::maySetWorkAside() {
    if (!workDocument_->changesWorthKeeping())
        return true;
    const QString name = workDocument_->fileName().isEmpty()
                             ? QStringLiteral("無題")
                             : QFileInfo(workDocument_->fileName()).fileName();
    switch (Feedback::instance().askSave(
        this, QStringLiteral("作業 %1 の変更を保存しますか？").arg(name))) {
    case Feedback::SaveAnswer::Save:
        return saveWork();
    case Feedback::SaveAnswer::Discard:
        return true;
    case Feedback::SaveAnswer::Cancel:
        break;
    }
    return false;
}

void MainWindow::saveSettings() {
    recentFiles_->saveHistory(StoredNames::historyValue);
    Preferences::setCompassClientPos(compassClientPos());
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

// ---- handlers -----------------------------------------------------------------------

void MainWindow::run(WindowCommand command) {
    using C = WindowCommand;
    switch (command) {
    case C::Open:
        return openPicture();
    case C::Save:
        return savePicture();
    case C::OpenWork:
        return openWorkFile();
    case C::SaveWork:
        saveWork();
        return;
    case C::SaveWorkAs:
        saveWorkAs();
        return;
    case C::ExportWhole:
        return exportCommands_->exportWhole();
    case C::ExportMarks:
        return exportCommands_->exportMarks();
    case C::CopyMarks:
        return exportCommands_->copyMarks();
    case C::PrintSettings:
        return showPrintSettings();
    case C::PrintPreview:
        return exportCommands_->printPreview();
    case C::Print:
        return exportCommands_->print();
    case C::Exit:
        close();
        return;
    case C::Undo:
        return history_->undo();
    case C::Redo:
        return history_->redo();
    case C::Copy:
        return copyPicture();
    case C::Paste:
        return pastePicture();
    case C::CompassSettings:
        return showCompassDialog();
    case C::LineSettings:
        return showLineSettings();
    case C::DeclinationSettings:
        return showDeclinationDialog();
    case C::ToolSettings:
        return showToolsDialog();
    case C::Fit:
        return viewport_->fitWhole();
    case C::ActualSize:
        return viewport_->actualSize();
    case C::ZoomIn:
        return viewport_->zoomIn();
    case C::ZoomOut:
        return viewport_->zoomOut();
    case C::TurnRight:
        return turnPlan(1, QStringLiteral("右に90度回転"));
    case C::TurnLeft:
        return turnPlan(-1, QStringLiteral("左に90度回転"));
    case C::TurnHalf:
        return turnPlan(2, QStringLiteral("180度回転"));
    case C::NorthFromArrow:
        return pickNorthArrow();
    case C::Help:
        return showHelp();
    case C::About:
        return showAboutDialog();
    case C::HomePage:
        return openHomePage();
    case C::DrawingClicked:
    case C::LockClicked:
        return toggleDrawing();
    }
}

void MainWindow::turnPlan(int quarterTurnsClockwise, const QString& stepName) {
    if (work_->plan().isNull() || centroidMode()) {
        Feedback::instance().beep();
        return;
    }
    history_->record(stepName, [&] { work_->turnPlan(quarterTurnsClockwise); });
}

void MainWindow::pickNorthArrow() {
    if (work_->plan().isNull() || centroidMode()) {
        Feedback::instance().beep();
        return;
    }
    showBanner_ = false;
    // One pick at a time: the points of a measure half taken are given up.
    measureTool_->cancel();
    northTool_->start();
}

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
    if (measureTool_->move(at))
        return;
    if (centroidMode())
        centroid_->session().move(at);
    else if (!northTool_->move(at) && !markTool_->move(at))
        centreTool_->move(at);
}

void MainWindow::compassBoxPressed(Qt::MouseButton button) {
    if (button != Qt::RightButton)
        return; // a left press drags the box
    history_->record(QStringLiteral("コンパスの設定"),
                     [this] { Feedback::instance().execDialog(compassDialog_); });
    pressAt(centreInArea(), work_->centre(), Qt::LeftButton);
    reportDrawingError();
}

void MainWindow::toggleDrawing() {
    compassBox_->setVisible(work_->drawing() && !centroidMode());
    repaintPictureArea();
}

void MainWindow::showCompassDialog() {
    history_->record(QStringLiteral("コンパスの設定"),
                     [this] { Feedback::instance().execDialog(compassDialog_); });
    repaintPictureArea();
    reportDrawingError();
}

void MainWindow::showLineSettings() {
    lineSettingsDialog_->setSizeGripEnabled(true);
    lineSettingsDialog_->setMinimumSize(0, 0);
    lineSettingsDialog_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    lineSettingsDialog_->resize(lineSettingsDialog_->width(), 480);
    // Whatever the dialog changed while it was open, OK or not, is one step. Each showing
    // starts from the line set's file; a table that came with a work file stays as it is.
    history_->record(QStringLiteral("方位線の設定"), [this] {
        SenFile::report(WorkEdits::reloadLineSet(*work_), work_->lineSetName(),
                        lineSettingsDialog_);
        Feedback::instance().execDialog(lineSettingsDialog_);
    });
    repaintPictureArea();
    reportDrawingError();
}

void MainWindow::showDeclinationDialog() {
    history_->record(QStringLiteral("偏角の設定"),
                     [this] { Feedback::instance().execDialog(declinationDialog_); });
    repaintPictureArea();
    reportDrawingError();
}

void MainWindow::showPrintSettings() {
    // Made when first asked for: the forms made at the start stay those of the original.
    if (!printSettingsDialog_)
        printSettingsDialog_ = new PrintSettingsDialog(this);
    printSettingsDialog_->setSettings(work_->printSettings());
    history_->record(QStringLiteral("印刷の設定"), [this] {
        if (Feedback::instance().execDialog(printSettingsDialog_) != QDialog::Accepted)
            return;
        const PrintSettings settings = printSettingsDialog_->settings();
        work_->setPrintSettings(settings);
        Preferences::setPaperScale(settings.paperScale);
    });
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
    // Work files open here too: among every picture, and with a filter of their own before
    // all files. Filters are "name|patterns|name|patterns...".
    QString filter = PictureFormats::openFilter();
    const qsizetype firstPatternsEnd = filter.indexOf(u'|', filter.indexOf(u'|') + 1);
    filter.insert(firstPatternsEnd < 0 ? filter.size() : firstPatternsEnd,
                  QStringLiteral(";*.") + WorkFile::extension());
    const qsizetype allFiles = filter.lastIndexOf(u'|', filter.lastIndexOf(u'|') - 1);
    filter.insert(allFiles < 0 ? filter.size() : allFiles, u'|' + WorkFile::openFilter());
    options.filter = filter;
    options.fileName = document_->fileName();
    const QString fileName = Feedback::instance().openFileName(this, options);
    if (!fileName.isEmpty())
        loadPicture(fileName);
}

void MainWindow::openWorkFile() {
    Feedback::FileDialogOptions options;
    options.filter = WorkFile::openFilter();
    options.fileName = workDocument_->fileName();
    const QString fileName = Feedback::instance().openFileName(this, options);
    if (!fileName.isEmpty())
        openWork(fileName);
}

bool MainWindow::openWork(const QString& fileName) {
    if (!maySetWorkAside())
        return false;
    QString error;
    {
        const Hourglass hourglass;
        error = WorkFile::open(*work_, fileName);
    }
    if (!error.isEmpty()) {
        Feedback::instance().error(this, error);
        return false;
    }
    addRecentFile(fileName);
    history_->clear();
    // A work brings its plan: the start banner ends as it does for a plan opened alone.
    showBanner_ = false;
    workDocument_->markSaved(fileName);
    centreTool_->endEditing();
    showNewPlan();
    repaintPictureArea();
    return true;
}

bool MainWindow::saveWork() {
    if (workDocument_->fileName().isEmpty())
        return saveWorkAs();
    QString error;
    {
        const Hourglass hourglass;
        error = WorkFile::save(*work_, workDocument_->fileName());
    }
    if (!error.isEmpty()) {
        Feedback::instance().error(this, error);
        return false;
    }
    history_->setClean();
    workDocument_->markSaved(workDocument_->fileName());
    addRecentFile(workDocument_->fileName());
    RecoveryCopy().remove();
    return true;
}

bool MainWindow::saveWorkAs() {
    Feedback::FileDialogOptions options;
    options.filter = WorkFile::openFilter();
    options.defaultExt = WorkFile::extension();
    // A work never saved is offered the plan's name.
    const QString planFile = work_->planSource().fileName;
    options.fileName = !workDocument_->fileName().isEmpty() ? workDocument_->fileName()
                       : planFile.isEmpty()                 ? QString()
                                            : QFileInfo(planFile).completeBaseName();
    const Feedback::SaveChoice choice = Feedback::instance().saveFile(this, options);
    if (choice.fileName.isEmpty())
        return false;
    QString fileName = choice.fileName;
    if (!WorkFile::isWorkFile(fileName))
        fileName += u'.' + WorkFile::extension();
    QString error;
    {
        const Hourglass hourglass;
        error = WorkFile::save(*work_, fileName);
    }
    if (!error.isEmpty()) {
        Feedback::instance().error(this, error);
        return false;
    }
    history_->setClean();
    workDocument_->markSaved(fileName);
    addRecentFile(fileName);
    RecoveryCopy().remove();
    return true;
}

void MainWindow::writeRecoveryCopy() {
    if (!workDocument_->isModified() || work_->plan().isNull())
        return;
    // A copy that cannot be written is not worth a box every minute; the work is unchanged.
    RecoveryCopy().write(*work_);
}

void MainWindow::offerRecovery() {
    const RecoveryCopy copy;
    if (!copy.exists())
        return;
    if (!Feedback::instance().confirm(this, QStringLiteral("前回の作業を復元しますか？"))) {
        copy.remove();
        return;
    }
    const QString error = WorkFile::open(*work_, copy.path());
    if (!error.isEmpty()) {
        Feedback::instance().error(this, error);
        copy.remove();
        return;
    }
    // The recovered work has not been saved anywhere yet.
    centreTool_->endEditing();
    history_->clear();
    showBanner_ = false;
    workDocument_->markNew();
    workDocument_->markModified();
    showNewPlan();
    repaintPictureArea();
}

void MainWindow::addRecentFile(const QString& fileName) {
    recentFiles_->addFile(fileName);
    recentFiles_->refreshHistory();
}

bool MainWindow::loadPicture(const QString& fileName) {
    if (WorkFile::isWorkFile(fileName))
        return openWork(fileName);
    const PictureReader::ReadResult read = PictureLoader::load(fileName, this);
    if (read.cancelled)
        return false;
    // Listed even when the file turns out not to load; a damaged file changes nothing.
    if (!read.damaged)
        addRecentFile(fileName);
    document_->setFileName(fileName);
    // The centre stays: the lines are redrawn over the new picture from the old centre.
    bool taken = false;
    history_->record(QStringLiteral("図面を開く"),
                     [&] { taken = document_->takePicture(read, fileName, this); });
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
    exportCommands_->saveShown();
}

void MainWindow::copyPicture() {
    exportComposite(false, QString());
}

void MainWindow::pastePicture() {
    // A file copied in a file manager arrives as its address: it opens as a dropped file does.
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QString fileName = droppedFile(clipboard ? clipboard->mimeData() : nullptr);
    if (!fileName.isEmpty()) {
        loadPicture(fileName);
        return;
    }
    bool taken = false;
    history_->record(QStringLiteral("図面の貼り付け"),
                     [this, &taken] { taken = document_->pastePicture(this); });
    if (taken)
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
