#include "app/MainWindow.h"

#include "app/Banner.h"
#include "app/CompassBox.h"
#include "app/Cursors.h"
#include "app/ImageDocument.h"
#include "app/ImageList.h"
#include "app/LineSetMenus.h"
#include "app/MakerLink.h"
#include "app/MainCentroidHost.h"
#include "app/OverlaySource.h"
#include "app/PictureArea.h"
#include "app/SceneComposer.h"
#include "app/AboutDialog.h"
#include "app/ToolsDialog.h"
#include "controls/RecentFiles.h"
#include "controls/LinkLabel.h"
#include "declination/DeclinationDialog.h"
#include "lines/LineSettingsDialog.h"
#include "platform/AppInfo.h"
#include "platform/ColorRef.h"
#include "platform/Feedback.h"
#include "platform/Fonts.h"
#include "platform/SettingsStore.h"
#include "platform/StoredNames.h"
#include "render/CompassDialog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString CompassSection = QStringLiteral("CPS");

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

} // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("MainF"));
    setFont(Fonts::pixelFont(Fonts::PGothic, 15));
    setWindowIcon(QIcon(ImageList::programIcon(32)));

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(client);

    buildDock();
    layout->addWidget(Dock971);

    PB1 = new PictureArea(client);
    Document = new ImageDocument(this);
    connect(Document, &ImageDocument::pictureChanged, this, [this] {
        Image1 = Document->picture();
        repaintPictureArea();
    });
    Centroid = new MainCentroidHost(this);
    PB1->setMinimumSize(1, 1);
    PB1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    layout->addWidget(PB1, 1);
    // Created after the picture area so that it lies above it.
    CPS = new CompassBox(PB1);
    setCompassClientPos(CompassDefaultPos);

    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    statusBar()->setFixedHeight(StatusBarHeight);
    statusBar()->setSizeGripEnabled(false);

    buildMenus();

    resize(LayoutSize);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    FormCreate();
    buildDialogs();
    connectCompass();

    connect(PB1, &PictureArea::mousePressed, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint p) { PB1MouseDown(b, m, p.x(), p.y()); });
    connect(PB1, &PictureArea::mouseMoved, this,
            [this](Qt::KeyboardModifiers m, QPoint p) { PB1MouseMove(m, p.x(), p.y()); });
    connect(PB1, &PictureArea::resized, this, &MainWindow::repaintPictureArea);
    connect(PB1, &PictureArea::painting, this, &MainWindow::FormPaint);

    repaintPictureArea();
}

MainWindow::~MainWindow() = default;

// ---- construction -------------------------------------------------------------------

void MainWindow::FormCreate() {
    setWindowTitle(AppInfo::title());
    // Recent pictures below the File menu's exit item.
    OpenFileHistories = new RecentFiles(this);
    OpenFileHistories->setSubFileItem(File1->menuAction());
    OpenFileHistories->setMaxHistory(10);
    connect(OpenFileHistories, &RecentFiles::fileChosen, this,
            [this](QObject*, const QString& fileName) { OpenFileHistoriesOpenFile(fileName); });
    OpenFileHistories->loadHistory(StoredNames::historyValue);
    // The status bar follows the hints by itself (status tips reach the main window).
    PB1->setCursor(Cursors::cursor(Cursors::Point));
    CenterPoint = QPoint(LayoutSize.width() / 3, LayoutSize.height() / 3);
    RubberActive = false;
    CentroidMode = false;

    QPoint pos = compassClientPos();
    pos.setY(SettingsStore::readInt(CompassSection, QStringLiteral("Top"), pos.y()));
    pos.setX(SettingsStore::readInt(CompassSection, QStringLiteral("Left"), pos.x()));
    setCompassClientPos(pos);

    ShowBanner = true;
}

void MainWindow::buildDock() {
    Dock971 = new QFrame(centralWidget());
    Dock971->setObjectName(QStringLiteral("Dock971"));
    Dock971->setFixedHeight(DockHeight);
    Dock971->setMinimumWidth(0);
    Dock971->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Dock971->setLineWidth(1);
    Dock971->setAutoFillBackground(true);
    setTextColor(Dock971, QPalette::Window, ColorRef::teal);

    buildToolbar971();
    buildToolbar972();

    Tessel = new LinkLabel(Dock971);
    Tessel->setObjectName(QStringLiteral("Tessel"));
    MakerLink::setUp(Tessel);
    Tessel->setGeometry(LayoutSize.width() - 68 - 12, 3, 68, 22);
}

void MainWindow::buildToolbar971() {
    Toolbar971 = makeToolbar(QStringLiteral("Toolbar971"), Dock971);

    const auto button = [this](const QString& name, const QString& hint) {
        auto* b = new QToolButton(Toolbar971);
        b->setObjectName(name);
        b->setAutoRaise(true);
        b->setStatusTip(longHint(hint));
        b->setFixedSize(23, 22);
        b->setFocusPolicy(Qt::NoFocus);
        Toolbar971->addWidget(b);
        return b;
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

    OpenBtn = picture(QStringLiteral("OpenBtn"), ImageList::Open, QStringLiteral("開く|ファイルを開く"));
    SaveBtn = picture(QStringLiteral("SaveBtn"), ImageList::Save, QStringLiteral("保存|現在のファイルを保存"));
    Toolbar971->addSeparator()->setObjectName(QStringLiteral("ToolbarSep972"));
    CopyBtn = picture(QStringLiteral("CopyBtn"), ImageList::Copy,
                      QStringLiteral("コピー|画像をコピーしクリップボードに送る"));
    PastBtn = picture(QStringLiteral("PastBtn"), ImageList::Paste,
                      QStringLiteral("貼り付け|クリップボードの内容を貼り付け"));
    Toolbar971->addSeparator()->setObjectName(QStringLiteral("ToolbarSep971"));
    CmpBtn = picture(QStringLiteral("CmpBtn"), ImageList::Compass, QStringLiteral("コンパスの設定"));

    const QFont split = Fonts::pixelFont(Fonts::PGothic, 15, true);
    Pop1 = new QMenu(this);
    Pop1->setObjectName(QStringLiteral("Pop1"));
    SenBtn = caption(QStringLiteral("SenBtn"), QStringLiteral("線"), split, QStringLiteral("方位線の設定"));
    SenBtn->setPopupMode(QToolButton::MenuButtonPopup);
    SenBtn->setMenu(Pop1);
    SenBtn->setFixedWidth(34);
    Pop2 = new QMenu(this);
    Pop2->setObjectName(QStringLiteral("Pop2"));
    SysBtn = caption(QStringLiteral("SysBtn"), QStringLiteral("偏"), split, QStringLiteral("偏角の設定"));
    SysBtn->setPopupMode(QToolButton::MenuButtonPopup);
    SysBtn->setMenu(Pop2);
    SysBtn->setFixedWidth(34);

    const QFont toggle = Fonts::pixelFont(Fonts::TimesNewRoman, 16, true);
    DwBtn = caption(QStringLiteral("DwBtn"), QStringLiteral("D"), toggle,
                    QStringLiteral("コンパス・方位の描画の有無"));
    DwBtn->setCheckable(true);
    DwBtn->setChecked(true);
    LkBtn = caption(QStringLiteral("LkBtn"), QStringLiteral("L"), toggle, QStringLiteral("描画位置の固定"));
    LkBtn->setCheckable(true);
    Toolbar971->addSeparator()->setObjectName(QStringLiteral("ToolbarSep973"));
    HlpBtn = picture(QStringLiteral("HlpBtn"), ImageList::Help, QStringLiteral("ヘルプファイルを開く"));
    HlpBtn->setFont(Fonts::pixelFont(Fonts::PMincho, 13, true));

    Toolbar971->move(1, 2);
    Toolbar971->adjustSize();

    connect(OpenBtn, &QToolButton::clicked, this, &MainWindow::FileOpen1Execute);
    connect(SaveBtn, &QToolButton::clicked, this, &MainWindow::FileSave1Execute);
    connect(CopyBtn, &QToolButton::clicked, this, &MainWindow::CopyBtnClick);
    connect(PastBtn, &QToolButton::clicked, this, &MainWindow::PastBtnClick);
    connect(CmpBtn, &QToolButton::clicked, this, &MainWindow::CmpBtnClick);
    connect(SenBtn, &QToolButton::clicked, this, &MainWindow::SenBtnClick);
    connect(SysBtn, &QToolButton::clicked, this, &MainWindow::SysBtnClick);
    connect(Pop1, &QMenu::aboutToShow, this, &MainWindow::SenBtnDropdown);
    connect(Pop2, &QMenu::aboutToShow, this, &MainWindow::SysBtnDropdown);
    connect(DwBtn, &QToolButton::clicked, this, &MainWindow::DwBtnClick);
    connect(LkBtn, &QToolButton::clicked, this, &MainWindow::DwBtnClick);
    connect(HlpBtn, &QToolButton::clicked, this, &MainWindow::HlpBtnClick);
    SenBtn->installEventFilter(this);
    SysBtn->installEventFilter(this);
}

void MainWindow::buildToolbar972() {
    Toolbar972 = makeToolbar(QStringLiteral("Toolbar972"), Dock971);

    JuuBtn = new QToolButton(Toolbar972);
    JuuBtn->setObjectName(QStringLiteral("JuuBtn"));
    JuuBtn->setAutoRaise(true);
    JuuBtn->setFocusPolicy(Qt::NoFocus);
    JuuBtn->setText(QStringLiteral("重心算出"));
    JuuBtn->setFont(Fonts::pixelFont(Fonts::PGothic, 12, true));
    setTextColor(JuuBtn, QPalette::ButtonText, ColorRef::navy);
    JuuBtn->setCheckable(true);
    JuuBtn->setFixedSize(60, 22);
    JuuBtn->setStatusTip(longHint(QStringLiteral("重心の算出")));
    Toolbar972->addWidget(JuuBtn);

    CBtn = new QToolButton(Toolbar972);
    CBtn->setObjectName(QStringLiteral("CBtn"));
    CBtn->setAutoRaise(true);
    CBtn->setFocusPolicy(Qt::NoFocus);
    CBtn->setText(QStringLiteral("ｷｬﾝｾﾙ"));
    CBtn->setFont(Fonts::pixelFont(Fonts::PGothic, 12, true));
    setTextColor(CBtn, QPalette::ButtonText, ColorRef::blue);
    CBtn->setFixedSize(55, 22);
    CBtn->setStatusTip(longHint(QStringLiteral("重心の算出")));
    // Hidden through its toolbar action so that the toolbar closes the gap.
    Toolbar972->addWidget(CBtn)->setVisible(false);

    Toolbar972->move(284, 2);
    Toolbar972->adjustSize();

    connect(JuuBtn, &QToolButton::clicked, this, &MainWindow::JuuBtnClick);
    connect(CBtn, &QToolButton::clicked, this, &MainWindow::CBtnClick);
    JuuBtn->installEventFilter(this);
}

void MainWindow::buildMenus() {
    QMenuBar* bar = menuBar();
    MainMenu1 = bar;
    bar->setObjectName(QStringLiteral("MainMenu1"));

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

    File1 = menu(QStringLiteral("File1"), QStringLiteral("ファイル(&F)"), QStringLiteral("ファイルに関連した機能"));
    FileOpenItem = item(File1, QStringLiteral("FileOpenItem"), QStringLiteral("開く(&O)"), ImageList::Open);
    FileSaveItem = item(File1, QStringLiteral("FileSaveItem"), QStringLiteral("保存(&S)"), ImageList::Save);
    N1 = separator(File1, QStringLiteral("N1"));
    FileExitItem = item(File1, QStringLiteral("FileExitItem"), QStringLiteral("終了(&X)"), ImageList::Exit);

    Edit1 = menu(QStringLiteral("Edit1"), QStringLiteral("編集(&E)"), QStringLiteral("編集に関連した機能"));
    CopyItem = item(Edit1, QStringLiteral("CopyItem"), QStringLiteral("ｺﾋﾟｰ(&C)"), ImageList::Copy);
    PasteItem = item(Edit1, QStringLiteral("PasteItem"), QStringLiteral("貼り付け(&P)"), ImageList::Paste);

    Set1 = menu(QStringLiteral("Set1"), QStringLiteral("設定(&S)"), QString());
    CmpItem = item(Set1, QStringLiteral("CmpItem"), QStringLiteral("コンパスの設定(&C)"), ImageList::Compass);
    SenItem = item(Set1, QStringLiteral("SenItem"), QStringLiteral("方位線の設定(&L)"), 0);
    KSetItem = item(Set1, QStringLiteral("KSetItem"), QStringLiteral("偏角の設定(&S)"), 0);

    // The tools dialog keeps the first two items and lists the tools below them.
    Tool1 = menu(QStringLiteral("Tool1"), QStringLiteral("ﾂｰﾙ(&T)"), QString());
    T1 = item(Tool1, QStringLiteral("T1"), QStringLiteral("ﾂｰﾙの設定(&S)"), 0);
    N2 = separator(Tool1, QStringLiteral("N2"));

    Help1 = menu(QStringLiteral("Help1"), QStringLiteral("ヘルプ(&H)"), QStringLiteral("ヘルプトピック"));
    Help2 = item(Help1, QStringLiteral("Help2"), QStringLiteral("ヘルプ(&H)"), ImageList::Help);
    HelpAboutItem = item(Help1, QStringLiteral("HelpAboutItem"), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A)"), ImageList::About);
    W1 = item(Help1, QStringLiteral("W1"), QStringLiteral("ｻﾎﾟｰﾄﾎｰﾑﾍﾟｰｼﾞへ(&W)"), ImageList::HomePage);

    connect(FileOpenItem, &QAction::triggered, this, &MainWindow::FileOpen1Execute);
    connect(FileSaveItem, &QAction::triggered, this, &MainWindow::FileSave1Execute);
    connect(FileExitItem, &QAction::triggered, this, &MainWindow::FileExit1Execute);
    connect(CopyItem, &QAction::triggered, this, &MainWindow::CopyBtnClick);
    // The menu item pastes like the toolbar button does.
    connect(PasteItem, &QAction::triggered, this, &MainWindow::PastBtnClick);
    connect(CmpItem, &QAction::triggered, this, &MainWindow::CmpBtnClick);
    connect(SenItem, &QAction::triggered, this, &MainWindow::SenBtnClick);
    connect(KSetItem, &QAction::triggered, this, &MainWindow::SysBtnClick);
    connect(T1, &QAction::triggered, this, &MainWindow::T1Click);
    connect(Help2, &QAction::triggered, this, &MainWindow::HlpBtnClick);
    connect(HelpAboutItem, &QAction::triggered, this, &MainWindow::HelpAbout1Execute);
    connect(W1, &QAction::triggered, this, &MainWindow::W1Click);
}

void MainWindow::buildDialogs() {
    declinationDialog = new DeclinationDialog(this);
    AboutBox = new AboutDialog(this);
    compassDialog = new CompassDialog(this);
    lineSettingsDialog = new LineSettingsDialog(this);
    Tools = new ToolsDialog(Tool1, this);
    // Whatever changes in the two dialogs shows in the drawing at once.
    connect(declinationDialog, &DeclinationDialog::drawingChanged, this, &MainWindow::repaintPictureArea);
    connect(lineSettingsDialog, &LineSettingsDialog::drawingChanged, this, &MainWindow::repaintPictureArea);
}

void MainWindow::connectCompass() {
    connect(CPS, &CompassBox::pressed, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint p) { CPSMouseDown(b, m, p.x(), p.y()); });
    connect(CPS, &CompassBox::moved, this, &MainWindow::repaintPictureArea);
    // The rose and the lines follow the compass dialog while it is open.
    connect(compassDialog->compassSizeCombo, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        bool ok = false;
        const int size = text.toInt(&ok);
        if (ok)
            CPS->setBoxSize(size);
        repaintPictureArea();
    });
    connect(compassDialog->northOffsetBar, &QScrollBar::valueChanged, this, &MainWindow::repaintPictureArea);
}

// ---- geometry -----------------------------------------------------------------------

QSize MainWindow::minimumSizeRule(QSize outer) {
    if (outer.width() < 400)
        outer.setWidth(480);
    if (outer.height() < 240)
        outer.setHeight(240);
    return outer;
}

QSize MainWindow::outerSize() const { return frameGeometry().size(); }

void MainWindow::setOuterSize(QSize outer) { resize(outer - (frameGeometry().size() - size())); }

QPoint MainWindow::compassClientPos() const { return CPS->pos() + QPoint(0, DockHeight); }

void MainWindow::setCompassClientPos(QPoint pos) { CPS->move(pos - QPoint(0, DockHeight)); }

// ---- painting -----------------------------------------------------------------------

SceneState MainWindow::sceneState() {
    SceneState state;
    state.area = PB1->size().expandedTo(QSize(1, 1));
    state.picture = Image1;
    state.background = palette().color(QPalette::Window);
    state.showBanner = ShowBanner;
    state.drawOverlay = DwBtn->isChecked();
    state.centroidMode = CentroidMode;
    state.center = CenterPoint;
    if (lineSettingsDialog && compassDialog && declinationDialog)
        state.overlay = OverlaySource::fromDialogs(*lineSettingsDialog, *compassDialog, *declinationDialog);
    else
        state.overlay.rowCount = 0; // the dialogs do not exist yet: no table to draw
    // The rose is part of the image; the box over it only takes the mouse.
    state.showCompass = DwBtn->isChecked() && !CentroidMode;
    state.compassTopLeft = CPS->pos();
    state.compassSize = CPS->boxSize();
    // The traced edges, the rubber band and, while measuring, the fill.
    state.pickingLayer = [this](QPainter& p) { Centroid->session().paint(p); };
    return state;
}

QImage MainWindow::composePictureArea() {
    OverlayResult drawn;
    QImage image = SceneComposer::compose(sceneState(), &drawn);
    OverlayErrors.report(this, drawn.ok, drawn.error);
    return image;
}

void MainWindow::repaintPictureArea() {
    if (!PB1)
        return;
    PB1->setImage(composePictureArea());
    PB1Paint();
    CPSPaint();
    FormPaint();
    if (PB1->isVisible())
        PB1->repaint();
}

void MainWindow::FormPaint() { UpdateCaption(); }

void MainWindow::UpdateCaption() {
    if (!lineSettingsDialog || !declinationDialog)
        return;
    setWindowTitle(AppInfo::title() + QStringLiteral(" [") + lineSettingsDialog->fileNameEdit->text() + QStringLiteral("]-[") +
                   declinationDialog->placeCombo->currentText() + u']');
}

void MainWindow::PB1Paint() {}

void MainWindow::CPSPaint() {
    if (!DwBtn->isChecked())
        CPS->hide();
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
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

void MainWindow::FormResize() {
    const QSize outer = outerSize();
    const QSize wanted = minimumSizeRule(outer);
    if (wanted != outer)
        setOuterSize(wanted);
    if (Tessel)
        Tessel->move(outerSize().width() - Tessel->width() - 12, Tessel->y());
}

void MainWindow::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

void MainWindow::FormClose() {
    OpenFileHistories->saveHistory(StoredNames::historyValue);
    const QPoint pos = compassClientPos();
    SettingsStore::writeInt(CompassSection, QStringLiteral("Top"), pos.y());
    SettingsStore::writeInt(CompassSection, QStringLiteral("Left"), pos.x());
    // The hidden dialog stores its settings in its own close handling.
    if (lineSettingsDialog)
        lineSettingsDialog->close();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        const auto button = static_cast<QMouseEvent*>(event)->button();
        if (watched == SenBtn)
            SenBtnMouseDown(button);
        else if (watched == SysBtn)
            SysBtnMouseDown(button);
    } else if (event->type() == QEvent::MouseButtonRelease && watched == JuuBtn) {
        // Runs before the button toggles itself.
        JuuBtnMouseUp(static_cast<QMouseEvent*>(event)->button());
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- handlers -----------------------------------------------------------------------

void MainWindow::PB1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
    ShowBanner = false;
    if (!LkBtn->isChecked())
        CenterPoint = QPoint(x, y);
    if (CentroidMode) {
        Centroid->session().press(button, QPoint(x, y));
        return;
    }
    repaintPictureArea();
}

void MainWindow::PB1MouseMove(Qt::KeyboardModifiers shift, int x, int y) {
    if (CentroidMode)
        Centroid->session().move(QPoint(x, y));
}

void MainWindow::CPSMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
    if (button != Qt::RightButton)
        return; // a left press drags the box
    Feedback::instance().execDialog(compassDialog);
    PB1MouseDown(Qt::LeftButton, Qt::NoModifier, CenterPoint.x(), CenterPoint.y());
}

void MainWindow::DwBtnClick() {
    CPS->setVisible(DwBtn->isChecked() && !CentroidMode);
    repaintPictureArea();
}

void MainWindow::CmpBtnClick() {
    Feedback::instance().execDialog(compassDialog);
    repaintPictureArea();
}

void MainWindow::SenBtnClick() {
    lineSettingsDialog->setSizeGripEnabled(true);
    lineSettingsDialog->setMinimumSize(0, 0);
    lineSettingsDialog->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    lineSettingsDialog->resize(lineSettingsDialog->width(), 480);
    Feedback::instance().execDialog(lineSettingsDialog);
    repaintPictureArea();
}

void MainWindow::SysBtnClick() {
    Feedback::instance().execDialog(declinationDialog);
    repaintPictureArea();
}

// The drop-down menus of SenBtn and SysBtn keep no state apart from the window's parts.
static LineSetMenus lineSetMenus(MainWindow* w) {
    return LineSetMenus(w->Pop1, w->Pop2, w->lineSettingsDialog, w->declinationDialog, [w] { w->repaintPictureArea(); });
}

// Any press, of any button, rebuilds the menu; only the drop-down part shows it.
void MainWindow::SenBtnMouseDown(Qt::MouseButton) { lineSetMenus(this).SenBtnMouseDown(); }

void MainWindow::SenBtnDropdown() { lineSetMenus(this).SenBtnDropdown(); }

void MainWindow::SysBtnMouseDown(Qt::MouseButton) { lineSetMenus(this).SysBtnMouseDown(); }

void MainWindow::SysBtnDropdown() { lineSetMenus(this).SysBtnDropdown(); }

void MainWindow::JuuBtnClick() { Centroid->session().buttonClick(); }

void MainWindow::JuuBtnMouseUp(Qt::MouseButton button) {
    Centroid->session().buttonMouseUp(button, JuuBtn->isChecked());
}

void MainWindow::CBtnClick() { Centroid->session().cancel(); }

void MainWindow::T1Click() { Feedback::instance().execDialog(Tools); }

void MainWindow::HelpAbout1Execute() { Feedback::instance().execDialog(AboutBox); }

void MainWindow::FileExit1Execute() { close(); }

void MainWindow::HlpBtnClick() { Feedback::instance().showHelp(this, 10000); }

void MainWindow::W1Click() {
    // The about box's link label opens the home page as if clicked.
    const QPointF at(0, 0);
    QMouseEvent press(QEvent::MouseButtonPress, at, AboutBox->URLLink->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(AboutBox->URLLink, &press);
}

void MainWindow::FileOpen1Execute() {
    Feedback::FileDialogOptions options;
    options.filter = QStringLiteral("BMP File (*.bmp)|*.bmp|All Files (*.*)|*.*");
    options.fileName = Document->fileName();
    const QString fileName = Feedback::instance().openFileName(this, options);
    if (!fileName.isEmpty())
        LoadPicture(fileName);
}

bool MainWindow::LoadPicture(const QString& fileName) {
    // Listed first even when the file turns out not to load.
    OpenFileHistories->addFile(fileName);
    OpenFileHistories->refreshHistory();
    Document->setFileName(fileName);
    // CenterPoint stays: the lines are redrawn over the new picture from the old centre.
    return Document->LoadPicture(fileName, this);
}

bool MainWindow::ExportComposite(bool toFile, const QString& fileName) {
    // Exactly what the window shows, at the size of the picture area.
    const QImage composite = composePictureArea();
    PB1->setImage(composite);
    if (PB1->isVisible())
        PB1->repaint();
    return Document->ExportComposite(
        composite, toFile ? ImageDocument::Target::File : ImageDocument::Target::Clipboard, fileName,
        this);
}

void MainWindow::FileSave1Execute() {
    Feedback::FileDialogOptions options;
    options.filter = QStringLiteral("BMP Files (*.*)|*.BMP");
    options.defaultExt = QStringLiteral("bmp");
    const QString fileName = Feedback::instance().saveFileName(this, options);
    if (!fileName.isEmpty())
        ExportComposite(true, ImageDocument::withBmpExtension(fileName));
}

void MainWindow::CopyBtnClick() { ExportComposite(false, QString()); }

void MainWindow::PastBtnClick() { Document->PastePicture(this); }

void MainWindow::OpenFileHistoriesOpenFile(const QString& fileName) {
    // A file that has gone stays listed; nothing is said.
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile())
        return;
    QDir::setCurrent(QFileInfo(fileName).absolutePath());
    LoadPicture(fileName); // also makes it the open dialog's starting file
}
