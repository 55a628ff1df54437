#include "app/MainWindow.h"

#include "app/AreaPickTool.h"
#include "app/CentreTool.h"
#include "app/CompassBox.h"
#include "app/ExportCommands.h"
#include "app/FloorAreaLabel.h"
#include "app/ImageList.h"
#include "app/MainMenus.h"
#include "app/MarkCommands.h"
#include "app/MarkPlaceTool.h"
#include "app/MarksPanel.h"
#include "app/NorthArrowTool.h"
#include "app/OutlineCommands.h"
#include "app/OutlineEditTool.h"
#include "app/PlanCommands.h"
#include "app/ScaleTool.h"
#include "app/StraightenTool.h"
#include "app/WindowCommands.h"
#include "declination/PlaceList.h"
#include "platform/AppInfo.h"
#include "platform/Feedback.h"
#include "platform/Fonts.h"
#include "platform/StoredNames.h"
#include "settings/LineSettingsDialog.h"
#include "view/PictureArea.h"
#include "view/PlanViewport.h"
#include "work/Preferences.h"
#include "work/WorkEdits.h"
#include "work/WorkHistory.h"
#include "work/WorkModel.h"
#include "workfile/WorkDocument.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QStatusBar>
#include <QUndoStack>
#include <QVBoxLayout>

#include <utility>

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("mainWindow"));
    setFont(Fonts::pixelFont(Fonts::PGothic, 15));
    setWindowIcon(QIcon(ImageList::programIcon(32)));
    setAcceptDrops(true);
    // Parented at the end, so that it is the last child: it goes after every part that shows
    // or edits it.
    work_ = new WorkModel;
    history_ = new WorkHistory(*work_, this);
    document_ = new WorkDocument(*work_, history_, this);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("clientArea"));
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(client);
    dock_ = new DockBar(*work_, *history_, LayoutSize.width(), client);
    layout->addWidget(dock_);
    buildPictureArea(layout);
    buildStatusBar();

    picture_ = new ShownPicture(*work_, pictureArea_, viewport_, drawingStatus_, this);
    context_ = std::make_unique<ToolContext>(*work_, *history_, *picture_, this);
    menus_ = new MainMenus(menuBar(), this);
    menus_->followHistory(*history_);
    buildTools();

    plans_ = new PlanCommands(*work_, *history_, *document_, viewport_, *picture_, this);
    exports_ = new ExportCommands(*work_, *picture_, this);
    dialogs_ = new DialogCommands(*work_, *history_, *picture_, this);
    commands_ = new WindowCommands(
        {history_, document_, plans_, exports_, dialogs_, viewport_, tools_, picture_}, this);
    connect(menus_, &MainMenus::triggered, commands_, &WindowCommands::run);
    connect(dock_, &DockBar::triggered, commands_, &WindowCommands::run);

    resize(LayoutSize);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    setWindowTitle(AppInfo::title());
    work_->setCentre(QPointF(LayoutSize.width() / 3, LayoutSize.height() / 3));
    restoreSettings();
    dialogs_->buildDialogs(menus_->toolsMenu(), dock_, *places_);
    connectWork();

    updateCompassBox();
    updateCaption();
    work_->setParent(this);
    // After the declination dialog too, which keeps its selection as it goes.
    places_->setParent(this);
    // What the window restored is where every start begins, not a change.
    document_->markNew();
}

MainWindow::~MainWindow() {
    // The parts go after the window, and what they say on the way reaches none of it: the
    // history's stack says it is clean again as it is destroyed.
    for (QObject* part : findChildren<QObject*>())
        part->disconnect(this);
    history_->stack()->disconnect(document_);
}

// ---- construction -------------------------------------------------------------------

void MainWindow::buildPictureArea(QVBoxLayout* layout) {
    QWidget* client = layout->parentWidget();
    pictureArea_ = new PictureArea(client);
    viewport_ = new PlanViewport(pictureArea_, client);
    pictureArea_->setMinimumSize(1, 1);
    viewport_->setMinimumSize(1, 1);
    viewport_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    layout->addWidget(viewport_, 1);
    // Created after the picture area so that it lies above it.
    compassBox_ = new CompassBox(*work_, pictureArea_);
    compassBox_->setObjectName(StoredNames::compassSection);
    setCompassClientPos(CompassDefaultPos);
}

void MainWindow::buildStatusBar() {
    statusBar()->setObjectName(QStringLiteral("statusBar"));
    statusBar()->setFixedHeight(StatusBarHeight);
    statusBar()->setSizeGripEnabled(false);
    // Hints cover it for a moment; it comes back when they go.
    drawingStatus_ = new QLabel(statusBar());
    drawingStatus_->setObjectName(QStringLiteral("drawingStatus"));
    statusBar()->addWidget(drawingStatus_, 1);
    statusBar()->addPermanentWidget(new FloorAreaLabel(*work_, statusBar()));
}

void MainWindow::addTool(PlanTool* tool, QMenu* menu) {
    tools_->addTool(tool);
    if (menu && tool->action())
        menu->addAction(tool->action());
}

void MainWindow::buildTools() {
    tools_ = new ToolHost(pictureArea_, *picture_, this);
    marks_ = new MarkCommands(*work_, this);
    outline_ = new OutlineCommands(*work_, *history_, this);
    outline_->addActions(menus_->settingsMenu(), menus_->editMenu());
    QMenu* edit = menus_->editMenu();
    QMenu* view = menus_->viewMenu();

    // The first tool is the default one.
    addTool(new CentreTool(*context_, *marks_, this), nullptr);
    addTool(new AreaPickTool(*context_, dock_->pickingToolBar(), this), nullptr);
    auto* outlineEdit = new OutlineEditTool(*context_, *marks_, this);
    addTool(outlineEdit, edit);
    edit->addAction(outlineEdit->followAction());
    edit->addSeparator()->setObjectName(QStringLiteral("marksSeparator"));
    auto* markPlace = new MarkPlaceTool(*context_, *marks_, this);
    addTool(markPlace, edit);
    edit->addAction(marks_->showAction());
    dock_->bindMarkButton(markPlace->action());
    addTool(new NorthArrowTool(*context_, this), view);

    marksPanel_ = new MarksPanel(*work_, *marks_, this);
    addDockWidget(Qt::RightDockWidgetArea, marksPanel_);
    marksPanel_->hide();
    view->addSeparator();
    view->addAction(marksPanel_->toggleViewAction());
    view->addSeparator()->setObjectName(QStringLiteral("measureSeparator"));
    addTool(new ScaleTool(*context_, this), view);
    addTool(new StraightenTool(*context_, this), view);

    picture_->setDecoration([this](SceneState& scene) {
        tools_->decorate(scene);
        scene.highlightedMark = marks_->highlighted();
    });
    connect(tools_, &ToolHost::statusTextChanged, this, [this](const QString& text) {
        if (text.isEmpty())
            statusBar()->clearMessage();
        else
            statusBar()->showMessage(text);
    });
    connect(tools_, &ToolHost::activeToolChanged, this, &MainWindow::updateCompassBox);
    connect(marks_, &MarkCommands::changed, this, [this] { picture_->repaint(); });
    connect(outline_, &OutlineCommands::changed, this, [this] { picture_->repaint(); });
}

void MainWindow::restoreSettings() {
    plans_->addRecentList(menus_->fileMenu());
    // The new work starts as the user left the last one, whatever forms there are.
    setCompassClientPos(Preferences::compassClientPos(compassClientPos()));
    places_ = new PlaceList;
    places_->load(this);
    Preferences::applyTo(*work_, this);
    Preferences::applyPlace(*work_, *places_);
    // An empty declination shows as the 0.0 it is drawn as.
    WorkEdits::settleDeclination(*work_);
}

void MainWindow::saveSettings() {
    plans_->storeRecentList();
    Preferences::setCompassClientPos(compassClientPos());
    // The hidden dialog stores its settings in its own close handling.
    if (LineSettingsDialog* lines = dialogs_->lineSettingsDialog())
        lines->close();
}

void MainWindow::connectWork() {
    connect(work_, &WorkModel::planChanged, this, [this] {
        viewport_->setPlanSize(plan().size());
        picture_->repaint();
    });
    // The rose shows while the lines are drawn, whoever turned the toggle.
    connect(work_, &WorkModel::drawingChanged, this, &MainWindow::updateCompassBox);
    connect(picture_, &ShownPicture::shown, this, [this] {
        if (!work_->drawing())
            compassBox_->hide();
        updateCaption();
    });
    connect(compassBox_, &CompassBox::pressed, this,
            [this](Qt::MouseButton button) { compassBoxPressed(button); });
    // A drag of the box is one step, from the press to the release.
    connect(compassBox_, &CompassBox::dragStarted, this,
            [this] { compassDrag_ = history_->begin(QStringLiteral("コンパスの移動")); });
    connect(compassBox_, &CompassBox::dragEnded, this,
            [this] { history_->end(std::exchange(compassDrag_, 0)); });
    connect(pictureArea_, &PictureArea::resized, this, [this] {
        // The area may have shrunk under the compass box: it must stay where it can be grabbed.
        if (isVisible())
            compassBox_->keepInside();
        picture_->repaintOrDefer();
    });

    connect(document_, &WorkDocument::modifiedChanged, this, &MainWindow::updateCaption);
    connect(document_, &WorkDocument::fileNameChanged, this, &MainWindow::updateCaption);
    connect(document_, &WorkDocument::fileUsed, plans_, &PlanCommands::addRecentFile);
    connect(document_, &WorkDocument::workOpened, this, [this] {
        // A work brings its plan: the start banner ends as it does for a plan opened alone.
        picture_->endBanner();
        // Another work's outline is not being corrected.
        tools_->finish(outlineEditTool());
        plans_->showNewPlan();
        picture_->repaint();
    });
    // Walking the history back to the saved state leaves nothing to save.
    // (Tied to the document: the stack says it is clean again while it is destroyed.)
    connect(history_->stack(), &QUndoStack::cleanChanged, document_,
            [document = document_](bool clean) {
                if (clean)
                    document->markUnchanged();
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

void MainWindow::applySizeRule() {
    const QSize outer = outerSize();
    const QSize wanted = minimumSizeRule(outer);
    if (wanted != outer)
        setOuterSize(wanted);
    if (dock_)
        dock_->placeMakerLink(outerSize().width());
}

// ---- what shows ---------------------------------------------------------------------

AreaPickTool* MainWindow::areaPickTool() const {
    return tools_->tool<AreaPickTool>();
}

OutlineEditTool* MainWindow::outlineEditTool() const {
    return tools_->tool<OutlineEditTool>();
}

NorthArrowTool* MainWindow::northArrowTool() const {
    return tools_->tool<NorthArrowTool>();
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

void MainWindow::updateCompassBox() {
    const PlanTool* active = tools_->activeTool();
    compassBox_->setVisible(work_->drawing() && !(active && active->temporary()));
}

void MainWindow::compassBoxPressed(Qt::MouseButton button) {
    if (button != Qt::RightButton)
        return; // a left press drags the box
    picture_->endBanner();
    dialogs_->showCompassDialog();
}

void MainWindow::updateCaption() {
    // The work's name with a mark while it holds unsaved changes, before the caption as it
    // always was; a work never saved shows a name only when closing would ask about it.
    QString name;
    if (!document_->fileName().isEmpty())
        name = document_->title() + (document_->isModified() ? QStringLiteral("*") : QString());
    else if (document_->changesWorthKeeping())
        name = QStringLiteral("無題*");
    setWindowTitle((name.isEmpty() ? QString() : name + QStringLiteral(" - ")) + AppInfo::title() +
                   QStringLiteral(" [") + work_->lineSetName() + QStringLiteral("]-[") +
                   work_->placeEntry() + u']');
}

// ---- events -------------------------------------------------------------------------

void MainWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        dialogs_->showHelp();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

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
    picture_->repaintOrDefer();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    applySizeRule();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!document_->maySetAside()) {
        event->ignore();
        return;
    }
    saveSettings();
    document_->removeRecoveryCopy();
    event->accept();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!PlanCommands::droppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QString fileName = PlanCommands::droppedFile(event->mimeData());
    if (fileName.isEmpty())
        return;
    event->acceptProposedAction();
    plans_->openDropped(fileName);
}
