/*
 * Builds the fixed-height dock by hand: three toolbars parented to the frame and moved to fixed x
 * positions, plus a link label kept near the right edge. Each command button emits triggered with
 * its own WindowCommand. The two split buttons also report any press through the event filter, so
 * their menus can be rebuilt before they drop down. The draw and lock toggles write to WorkModel
 * as WorkHistory steps and follow its change signals back. placeMakerLink moves the link and hides
 * zoom buttons, starting from the right, until the zoom toolbar fits to the left of it.
 */
#include "app/DockBar.h"

#include "app/ImageList.h"
#include "app/MakerLink.h"
#include "controls/LinkLabel.h"
#include "platform/ColorRef.h"
#include "platform/Fonts.h"
#include "platform/Texts.h"
#include "work/WorkHistory.h"
#include "work/WorkModel.h"

#include <QAction>
#include <QEvent>
#include <QLayout>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace {

// Changes a single palette role of w to the colour ColorRef gives for ref, keeping every other
// role.
void setTextColor(QWidget* w, QPalette::ColorRole role, qint32 ref) {
    QPalette p = w->palette();
    p.setColor(role, ColorRef::toQColor(ref));
    w->setPalette(p);
}

// The three toolbars are not put in a layout, so each caller must place its bar with move().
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
    // 28 - 4 = 24 px, which leaves a margin inside the raised frame.
    bar->setFixedHeight(DockBar::Height - 4);
    return bar;
}

} // namespace

DockBar::DockBar(WorkModel& work, WorkHistory& history, int layoutWidth, QWidget* parent)
    : QFrame(parent), work_(work), history_(history) {
    setObjectName(QStringLiteral("dock"));
    setFixedHeight(Height);
    setMinimumWidth(0);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    // Needed for the Window role below to paint the frame's background.
    setAutoFillBackground(true);
    setTextColor(this, QPalette::Window, ColorRef::teal);

    buildMainToolBar();
    // Area picking puts its two buttons on it.
    centroidToolBar_ = makeToolbar(QStringLiteral("centroidToolBar"), this);
    // Placed right after the main toolbar; area picking adds its buttons later through
    // pickingToolBar().
    centroidToolBar_->move(284, 2);
    buildViewToolBar();

    makerLink_ = new LinkLabel(this);
    makerLink_->setObjectName(QStringLiteral("makerLink"));
    MakerLink::setUp(makerLink_);
    // The link is 68 px wide with its right edge 12 px from layoutWidth; for a width of 800 it
    // starts at x 720.
    makerLink_->setGeometry(layoutWidth - 68 - 12, 3, 68, 22);

    // The toggles show what the work holds, whoever changed it.
    // Each turn of a toggle is a step of its own; a toggle that follows an undo changes
    // nothing and records nothing.
    connect(drawButton_, &QToolButton::toggled, this, [this](bool on) {
        history_.record(QStringLiteral("描画の切り替え"), [this, on] { work_.setDrawing(on); });
    });
    connect(lockButton_, &QToolButton::toggled, this, [this](bool on) {
        history_.record(on ? QStringLiteral("中心の固定") : QStringLiteral("中心の固定の解除"),
                        [this, on] { work_.setCentreLocked(on); });
    });
    // The toggles are connected here, after buildMainToolBar has set their first states, so those
    // first setChecked calls record no step. setChecked with the state the button already has
    // emits no toggled.
    connect(&work_, &WorkModel::drawingChanged, this,
            [this] { drawButton_->setChecked(work_.drawing()); });
    connect(&work_, &WorkModel::centreLockChanged, this,
            [this] { lockButton_->setChecked(work_.centreLocked()); });
}

// A flat 23 × 22 button of a dock toolbar; the status bar shows its hint.
QToolButton* DockBar::commandButton(QToolBar* bar, const QString& name, const QString& hint,
                                    WindowCommand command) {
    // Built on bar but added to it as a widget, so the caller only sets the icon or the text.
    auto* b = new QToolButton(bar);
    b->setObjectName(name);
    b->setAutoRaise(true);
    b->setStatusTip(Texts::statusHint(hint));
    b->setFixedSize(23, 22);
    // A click leaves keyboard focus where it was.
    b->setFocusPolicy(Qt::NoFocus);
    bar->addWidget(b);
    // command is captured by value, so each button keeps its own command.
    connect(b, &QToolButton::clicked, this, [this, command] { emit triggered(command); });
    return b;
}

void DockBar::buildMainToolBar() {
    mainToolBar_ = makeToolbar(QStringLiteral("mainToolBar"), this);

    // An etched line the height of the buttons: the style's own toolbar separator shows on
    // the dock as a short dash, like an apostrophe.
    const auto separator = [this](const QString& name) {
        auto* line = new QFrame(mainToolBar_);
        line->setFrameStyle(QFrame::VLine | QFrame::Sunken);
        line->setFixedSize(8, 20);
        // addWidget returns the QAction that holds the line; the name goes on that action.
        mainToolBar_->addWidget(line)->setObjectName(name);
    };
    const auto picture = [this](const QString& name, int index, const QString& hint,
                                WindowCommand command) {
        QToolButton* b = commandButton(mainToolBar_, name, hint, command);
        b->setIcon(ImageList::icon(index));
        return b;
    };
    const auto caption = [this](const QString& name, const QString& text, const QFont& font,
                                const QString& hint, WindowCommand command) {
        QToolButton* b = commandButton(mainToolBar_, name, hint, command);
        b->setText(text);
        // Overrides the toolbar's icon-only style for this button alone.
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setFont(font);
        setTextColor(b, QPalette::ButtonText, ColorRef::navy);
        return b;
    };

    picture(QStringLiteral("openButton"), ImageList::Open, QStringLiteral("開く|ファイルを開く"),
            WindowCommand::Open);
    picture(QStringLiteral("saveButton"), ImageList::Save,
            QStringLiteral("保存|現在のファイルを保存"), WindowCommand::Save);
    separator(QStringLiteral("fileSeparator"));
    picture(QStringLiteral("copyButton"), ImageList::Copy,
            QStringLiteral("コピー|画像をコピーしクリップボードに送る"), WindowCommand::Copy);
    picture(QStringLiteral("pasteButton"), ImageList::Paste,
            QStringLiteral("貼り付け|クリップボードの内容を貼り付け"), WindowCommand::Paste);
    separator(QStringLiteral("editSeparator"));
    picture(QStringLiteral("compassButton"), ImageList::Compass, QStringLiteral("コンパスの設定"),
            WindowCommand::CompassSettings);

    // A click opens the dialog, the arrow part drops the menu down.
    const QFont split = Fonts::pixelFont(Fonts::PGothic, 15, true);
    const auto splitButton = [&](const QString& name, const QString& text, const QString& hint,
                                 QMenu* menu, WindowCommand command) {
        QToolButton* b = caption(name, text, split, hint, command);
        // The main part emits clicked, which gives the dialog's command; the arrow part opens
        // menu.
        b->setPopupMode(QToolButton::MenuButtonPopup);
        b->setMenu(menu);
        // 34 px leaves room for the arrow part next to the 23 px of a plain button.
        b->setFixedWidth(34);
        // Any press, of any button, rebuilds the menu; only the drop-down part shows it.
        b->installEventFilter(this);
        return b;
    };
    lineSetMenu_ = new QMenu(this);
    lineSetMenu_->setObjectName(QStringLiteral("lineSetMenu"));
    linesButton_ =
        splitButton(QStringLiteral("linesButton"), QStringLiteral("線"),
                    QStringLiteral("方位線の設定"), lineSetMenu_, WindowCommand::LineSettings);
    placeMenu_ = new QMenu(this);
    placeMenu_->setObjectName(QStringLiteral("placeMenu"));
    declinationButton_ =
        splitButton(QStringLiteral("declinationButton"), QStringLiteral("偏"),
                    QStringLiteral("偏角の設定"), placeMenu_, WindowCommand::DeclinationSettings);

    const QFont toggle = Fonts::pixelFont(Fonts::TimesNewRoman, 16, true);
    drawButton_ =
        caption(QStringLiteral("drawButton"), QStringLiteral("D"), toggle,
                QStringLiteral("コンパス・方位の描画の有無"), WindowCommand::DrawingClicked);
    drawButton_->setCheckable(true);
    // Starts from the work's value; the toggled connection does not exist yet.
    drawButton_->setChecked(work_.drawing());
    lockButton_ = caption(QStringLiteral("lockButton"), QStringLiteral("L"), toggle,
                          QStringLiteral("描画位置の固定"), WindowCommand::LockClicked);
    lockButton_->setCheckable(true);
    lockButton_->setChecked(work_.centreLocked());
    // Not made with commandButton: a click emits no triggered, and its state travels only through
    // bindMarkButton.
    markButton_ = new QToolButton(mainToolBar_);
    markButton_->setObjectName(QStringLiteral("markButton"));
    markButton_->setAutoRaise(true);
    markButton_->setFixedSize(23, 22);
    markButton_->setFocusPolicy(Qt::NoFocus);
    markButton_->setText(QStringLiteral("印"));
    markButton_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    markButton_->setFont(Fonts::pixelFont(Fonts::PGothic, 14, true));
    setTextColor(markButton_, QPalette::ButtonText, ColorRef::navy);
    markButton_->setCheckable(true);
    markButton_->setStatusTip(
        Texts::statusHint(QStringLiteral("印を置く|図面のクリックで部屋の印を置く")));
    mainToolBar_->addWidget(markButton_);
    separator(QStringLiteral("helpSeparator"));
    QToolButton* help = picture(QStringLiteral("helpButton"), ImageList::Help,
                                QStringLiteral("ヘルプファイルを開く"), WindowCommand::Help);
    help->setFont(Fonts::pixelFont(Fonts::PMincho, 13, true));

    // adjustSize shrinks the toolbar to its buttons, since no layout sizes it.
    mainToolBar_->move(1, 2);
    mainToolBar_->adjustSize();
}

void DockBar::bindMarkButton(QAction* placeAction) {
    // Two-way binding. The loop ends because setChecked with an unchanged state emits nothing. The
    // last call gives the button the action's current state.
    connect(markButton_, &QToolButton::toggled, placeAction, &QAction::setChecked);
    connect(placeAction, &QAction::toggled, markButton_, &QToolButton::setChecked);
    markButton_->setChecked(placeAction->isChecked());
}

void DockBar::buildViewToolBar() {
    viewToolBar_ = makeToolbar(QStringLiteral("viewToolBar"), this);
    const auto button = [this](const QString& name, int index, const QString& hint,
                               WindowCommand command) {
        QToolButton* b = commandButton(viewToolBar_, name, hint, command);
        b->setIcon(ImageList::icon(index));
    };
    button(QStringLiteral("fitButton"), ImageList::ZoomFit,
           QStringLiteral("全体表示|図面全体をウィンドウに合わせて表示"), WindowCommand::Fit);
    button(QStringLiteral("actualSizeButton"), ImageList::ZoomActual,
           QStringLiteral("100%|図面を実寸(100%)で表示"), WindowCommand::ActualSize);
    button(QStringLiteral("zoomInButton"), ImageList::ZoomIn, QStringLiteral("拡大"),
           WindowCommand::ZoomIn);
    button(QStringLiteral("zoomOutButton"), ImageList::ZoomOut, QStringLiteral("縮小"),
           WindowCommand::ZoomOut);
    // Right of the area-picking buttons, the cancel button included.
    viewToolBar_->move(410, 2);
    viewToolBar_->adjustSize();
}

void DockBar::placeMakerLink(int windowWidth) {
    // Only x changes; the link keeps its y of 3.
    makerLink_->move(windowWidth - makerLink_->width() - 12, makerLink_->y());
    fitViewToolBar();
}

void DockBar::fitViewToolBar() {
    // In a narrow window the zoom buttons give way to the maker's link, the last first; the
    // 表示 menu and its keys still have them all.
    const int right = makerLink_->x() - 4;
    const QList<QAction*> buttons = viewToolBar_->actions();
    // Shows everything first, so a window that got wider gets its buttons back before the fit is
    // measured again.
    for (QAction* button : buttons)
        button->setVisible(true);
    qsizetype shown = buttons.size();
    // Hides the last visible button and measures again, as long as the right edge passes the
    // limit. Example: at x 410 with a 96 px hint the edge is 506; if right is 496 the last button
    // goes and the hint is checked again.
    while (shown > 0 && viewToolBar_->x() + viewToolBar_->sizeHint().width() > right)
        buttons[--shown]->setVisible(false);
    // If no button fits, the empty toolbar is hidden as well.
    viewToolBar_->setVisible(shown > 0);
    viewToolBar_->adjustSize();
}

bool DockBar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == linesButton_)
            emit lineSetMenuPressed();
        else if (watched == declinationButton_)
            emit placeMenuPressed();
    }
    // Events are only watched, never consumed, so the button still handles the press and can open
    // its drop-down.
    return QFrame::eventFilter(watched, event);
}
