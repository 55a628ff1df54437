/*
 * Builds the main window's menu bar, one menu after another in the order they appear, and turns
 * every item into a WindowCommand: addMenu sets a menu's name and status hint, and addItem
 * forwards each item's trigger as the triggered signal. Each menu the window works with is kept in
 * a member and handed out through the header's accessors. followHistory ties the undo and redo
 * items to a WorkHistory once the bar is built.
 */
#include "app/MainMenus.h"

#include "app/ImageList.h"
#include "platform/Texts.h"
#include "work/WorkHistory.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QUndoStack>

namespace {

// QMenu::addSeparator returns the separator's QAction, so the name goes on that action.
void addSeparator(QMenu* menu, const QString& name) {
    menu->addSeparator()->setObjectName(name);
}

} // namespace

// The menus land on the bar in the order of the addMenu calls below, with buildViewMenu placing 表示
// right after ﾂｰﾙ.
MainMenus::MainMenus(QMenuBar* bar, QObject* parent) : QObject(parent), bar_(bar) {
    bar_->setObjectName(QStringLiteral("mainMenu"));
    using C = WindowCommand;

    fileMenu_ = addMenu(QStringLiteral("fileMenu"), QStringLiteral("ファイル(&F)"),
                        QStringLiteral("ファイルに関連した機能"));
    // Window shortcuts: a focused text field takes Ctrl+C and Ctrl+V for itself first (it
    // answers the shortcut override), so the keys reach the window only from elsewhere.
    addItem(fileMenu_, QStringLiteral("openAction"), QStringLiteral("開く(&O)"), ImageList::Open,
            C::Open)
        ->setShortcut(QKeySequence::Open);
    // 保存 gets no shortcut: Ctrl+S goes to 作業を保存 below.
    addItem(fileMenu_, QStringLiteral("saveAction"), QStringLiteral("保存(&S)"), ImageList::Save,
            C::Save);
    // A picture of 0 leaves the item without an icon, since addItem sets one only for a positive
    // picture.
    addItem(fileMenu_, QStringLiteral("openWorkAction"), QStringLiteral("作業を開く(&W)…"), 0,
            C::OpenWork);
    addItem(fileMenu_, QStringLiteral("saveWorkAction"), QStringLiteral("作業を保存(&V)"), 0,
            C::SaveWork)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    addItem(fileMenu_, QStringLiteral("saveWorkAsAction"),
            QStringLiteral("作業に名前を付けて保存(&A)…"), 0, C::SaveWorkAs);
    addItem(fileMenu_, QStringLiteral("wholeAction"), QStringLiteral("全体を書き出す(&E)"), 0,
            C::ExportWhole);
    addItem(fileMenu_, QStringLiteral("exportMarksAction"),
            QStringLiteral("方位一覧をCSVに書き出す(&L)"), 0, C::ExportMarks);
    addSeparator(fileMenu_, QStringLiteral("printSeparator"));
    addItem(fileMenu_, QStringLiteral("printSettingsAction"), QStringLiteral("印刷の設定(&U)…"), 0,
            C::PrintSettings)
        ->setStatusTip(QStringLiteral("印刷する紙面の件名・担当・備考と、図面の大きさ"));
    addItem(fileMenu_, QStringLiteral("previewAction"), QStringLiteral("印刷プレビュー(&R)"), 0,
            C::PrintPreview);
    addItem(fileMenu_, QStringLiteral("printAction"), QStringLiteral("印刷(&P)"), 0, C::Print)
        ->setShortcut(QKeySequence::Print);
    addSeparator(fileMenu_, QStringLiteral("exitSeparator"));
    addItem(fileMenu_, QStringLiteral("exitAction"), QStringLiteral("終了(&X)"), ImageList::Exit,
            C::Exit);

    editMenu_ = addMenu(QStringLiteral("editMenu"), QStringLiteral("編集(&E)"),
                        QStringLiteral("編集に関連した機能"));
    // The plain captions and the disabled state last only until followHistory runs, which rewrites
    // both.
    undoAction_ =
        addItem(editMenu_, QStringLiteral("undoAction"), QStringLiteral("元に戻す"), 0, C::Undo);
    undoAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    undoAction_->setStatusTip(QStringLiteral("直前の操作を取り消す"));
    redoAction_ =
        addItem(editMenu_, QStringLiteral("redoAction"), QStringLiteral("やり直し"), 0, C::Redo);
    // Two sequences, so that either Ctrl+Y or Ctrl+Shift+Z redoes.
    redoAction_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    redoAction_->setStatusTip(QStringLiteral("取り消した操作をもう一度行う"));
    undoAction_->setEnabled(false);
    redoAction_->setEnabled(false);
    addSeparator(editMenu_, QStringLiteral("undoSeparator"));
    addItem(editMenu_, QStringLiteral("copyAction"), QStringLiteral("ｺﾋﾟｰ(&C)"), ImageList::Copy,
            C::Copy)
        ->setShortcut(QKeySequence::Copy);
    // The menu item pastes like the toolbar button does.
    addItem(editMenu_, QStringLiteral("pasteAction"), QStringLiteral("貼り付け(&P)"),
            ImageList::Paste, C::Paste)
        ->setShortcut(QKeySequence::Paste);
    addItem(editMenu_, QStringLiteral("copyMarksAction"), QStringLiteral("方位一覧をコピー(&L)"), 0,
            C::CopyMarks);

    // 設定 and ﾂｰﾙ pass an empty hint to Texts::statusHint.
    settingsMenu_ = addMenu(QStringLiteral("settingsMenu"), QStringLiteral("設定(&S)"), QString());
    addItem(settingsMenu_, QStringLiteral("compassAction"), QStringLiteral("コンパスの設定(&C)"),
            ImageList::Compass, C::CompassSettings);
    addItem(settingsMenu_, QStringLiteral("linesAction"), QStringLiteral("方位線の設定(&L)"), 0,
            C::LineSettings);
    addItem(settingsMenu_, QStringLiteral("declinationAction"), QStringLiteral("偏角の設定(&S)"), 0,
            C::DeclinationSettings);

    // The tools dialog keeps the first two items and lists the tools below them.
    toolsMenu_ = addMenu(QStringLiteral("toolsMenu"), QStringLiteral("ﾂｰﾙ(&T)"), QString());
    addItem(toolsMenu_, QStringLiteral("toolSettingsAction"), QStringLiteral("ﾂｰﾙの設定(&S)"), 0,
            C::ToolSettings);
    addSeparator(toolsMenu_, QStringLiteral("toolsSeparator"));

    // After the Tools menu, which must stay the fourth.
    buildViewMenu();

    QMenu* help = addMenu(QStringLiteral("helpMenu"), QStringLiteral("ヘルプ(&H)"),
                          QStringLiteral("ヘルプトピック"));
    addItem(help, QStringLiteral("helpAction"), QStringLiteral("ヘルプ(&H)"), ImageList::Help,
            C::Help);
    addItem(help, QStringLiteral("aboutAction"), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A)"),
            ImageList::About, C::About);
    addItem(help, QStringLiteral("homePageAction"), QStringLiteral("ｻﾎﾟｰﾄﾎｰﾑﾍﾟｰｼﾞへ(&W)"),
            ImageList::HomePage, C::HomePage);
}

// follow runs once right away, so the items show the history's state at once rather than after its
// first change.
void MainMenus::followHistory(const WorkHistory& history) {
    // The lambda holds the history by reference; the connection ends when either the history, its
    // sender, or this object goes.
    const auto follow = [this, &history] {
        const QUndoStack* stack = history.stack();
        const auto caption = [](const QString& verb, const QString& step) {
            // An empty step gives the bare verb, "元に戻す"; a step "線の選択" gives "元に戻す: 線の選択".
            return step.isEmpty() ? verb : verb + QStringLiteral(": ") + step;
        };
        undoAction_->setText(caption(QStringLiteral("元に戻す"), stack->undoText()));
        redoAction_->setText(caption(QStringLiteral("やり直し"), stack->redoText()));
        // Enabled state comes from the history's canUndo and canRedo rather than from the stack,
        // so an item can be greyed while the stack still names a step.
        undoAction_->setEnabled(history.canUndo());
        redoAction_->setEnabled(history.canRedo());
    };
    connect(&history, &WorkHistory::availabilityChanged, this, follow);
    follow();
}

// Both the menu and its menuAction carry the name, so either can be looked up by it.
QMenu* MainMenus::addMenu(const QString& name, const QString& caption, const QString& hint) {
    QMenu* m = bar_->addMenu(caption);
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    // The hint sits on the menu action, which is the action the bar shows for this menu.
    m->menuAction()->setStatusTip(Texts::statusHint(hint));
    return m;
}

// Every item of every menu goes through here, so the window needs one connection to triggered to
// serve them all.
QAction* MainMenus::addItem(QMenu* menu, const QString& name, const QString& caption, int picture,
                            WindowCommand command) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    if (picture > 0)
        a->setIcon(ImageList::icon(picture));
    // The command is captured by value, so each action keeps re-emitting the command it was built
    // with.
    connect(a, &QAction::triggered, this, [this, command] { emit triggered(command); });
    return a;
}

// Kept in viewMenu_ so that buildTools can append tool items and the marks panel toggle to it.
void MainMenus::buildViewMenu() {
    QMenu* view = addMenu(QStringLiteral("viewMenu"), QStringLiteral("表示(&V)"),
                          QStringLiteral("図面の表示倍率"));
    viewMenu_ = view;
    // Wraps addItem and sets the whole key list at once; an empty list, as the turn items pass,
    // leaves an item without a shortcut.
    const auto item = [&](const QString& name, const QString& caption, int picture,
                          const QList<QKeySequence>& keys, WindowCommand command) {
        addItem(view, name, caption, picture, command)->setShortcuts(keys);
    };
    item(QStringLiteral("fitAction"), QStringLiteral("全体表示(&F)"), ImageList::ZoomFit,
         {QKeySequence(Qt::CTRL | Qt::Key_9)}, WindowCommand::Fit);
    item(QStringLiteral("actualSizeAction"), QStringLiteral("100%(&A)"), ImageList::ZoomActual,
         {QKeySequence(Qt::CTRL | Qt::Key_0)}, WindowCommand::ActualSize);
    // Three sequences, so that Ctrl with +, = or ; all zoom in.
    item(QStringLiteral("zoomInAction"), QStringLiteral("拡大(&I)"), ImageList::ZoomIn,
         {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal),
          QKeySequence(Qt::CTRL | Qt::Key_Semicolon)},
         WindowCommand::ZoomIn);
    item(QStringLiteral("zoomOutAction"), QStringLiteral("縮小(&O)"), ImageList::ZoomOut,
         {QKeySequence(Qt::CTRL | Qt::Key_Minus)}, WindowCommand::ZoomOut);
    // A named separator parts the zoom items from the rotation items.
    addSeparator(view, QStringLiteral("turnSeparator"));
    item(QStringLiteral("turnRightAction"), QStringLiteral("右に90度回転(&R)"), 0, {},
         WindowCommand::TurnRight);
    item(QStringLiteral("turnLeftAction"), QStringLiteral("左に90度回転(&E)"), 0, {},
         WindowCommand::TurnLeft);
    item(QStringLiteral("turnHalfAction"), QStringLiteral("180度回転(&T)"), 0, {},
         WindowCommand::TurnHalf);
}
