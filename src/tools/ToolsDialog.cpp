/*
 * Edits the external-tools table and keeps the tools menu in step with it. The table is read from
 * the settings store when the dialog is built, with the default text when nothing is stored. It is
 * shown in a grid that cannot be edited; changes go through the fields on the right and the add
 * and delete buttons. After each change the grid is redrawn and the menu entries after the menu's
 * first two actions are rebuilt. Each close passes through done(), which writes the table back to
 * the store.
 */
#include "tools/ToolsDialog.h"

#include "controls/CodePageValidator.h"
#include "platform/Cp932.h"
#include "platform/DataFolder.h"
#include "platform/DialogFlags.h"
#include "platform/Feedback.h"
#include "platform/Fonts.h"
#include "platform/SettingsStore.h"
#include "platform/StoredNames.h"
#include "platform/Texts.h"

#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace {

QLabel* makeLabel(const QString& name, const QString& text, QPoint at, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->move(at);
    // No geometry is given, so the label is sized to fit its text at the given position.
    label->adjustSize();
    return label;
}

// The grid shows rows, not cells: a line under each row and none between the columns.
class RowLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        // save() and restore() leave the painter's pen as it was for the next cell.
        painter->save();
        painter->setPen(option.palette.color(QPalette::Mid));
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
    }
};

QPushButton* makeButton(const QString& name, const QString& text, QRect geometry, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    // With auto-default off, a focused button does not take over Enter; Enter reaches OK, the only
    // default button.
    button->setAutoDefault(false);
    return button;
}

} // namespace

ToolsDialog::ToolsDialog(QMenu* toolsMenu, QWidget* parent)
    : QDialog(parent), toolsMenu_(toolsMenu) {
    setObjectName(QStringLiteral("toolsDialog"));
    setWindowTitle(QStringLiteral("ﾂｰﾙの設定"));
    setWindowFlags(DialogFlags::fixedBorder | Qt::WindowStaysOnTopHint);
    setFixedSize(385, 234);
    setFont(Fonts::pixelFont(Fonts::PGothic, 12));

    // The grid has the same number of rows and columns as ToolTable, so a grid cell and a table
    // cell share their indices.
    toolGrid_ = new QTableWidget(ToolTable::Rows, ToolTable::Columns, this);
    // The table is stored under the grid's name.
    toolGrid_->setObjectName(StoredNames::toolTable);
    toolGrid_->setGeometry(8, 8, 185, 185);
    toolGrid_->horizontalHeader()->hide();
    toolGrid_->verticalHeader()->hide();
    toolGrid_->horizontalHeader()->setDefaultSectionSize(80);
    toolGrid_->verticalHeader()->setDefaultSectionSize(18);
    toolGrid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    toolGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    toolGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The grid only displays the table; it changes only through addTool and deleteTool.
    toolGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    toolGrid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    toolGrid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    toolGrid_->setWordWrap(false);
    toolGrid_->setShowGrid(false);
    toolGrid_->setItemDelegate(new RowLineDelegate(toolGrid_));

    deleteButton_ =
        makeButton(QStringLiteral("deleteButton"), QStringLiteral("削除"), {200, 8, 57, 25}, this);

    titleLabel_ =
        makeLabel(QStringLiteral("titleLabel"), QStringLiteral("タイトル"), {200, 43}, this);
    programLabel_ =
        makeLabel(QStringLiteral("programLabel"), QStringLiteral("プログラム"), {200, 67}, this);
    fileLabel_ =
        makeLabel(QStringLiteral("fileLabel"), QStringLiteral("ファイル"), {200, 91}, this);
    folderLabel_ = makeLabel(QStringLiteral("folderLabel"), QStringLiteral("実行時のﾃﾞｨﾚｸﾄﾘ"),
                             {200, 120}, this);
    // The folder label and field are hidden, but browseProgram still fills the field, and addTool
    // stores its text in the Directory column.
    folderLabel_->hide();
    titleEdit_ = makeEdit(QStringLiteral("titleEdit"), {256, 40, 121, 20});
    programEdit_ = makeEdit(QStringLiteral("programEdit"), {256, 64, 121, 20});
    fileEdit_ = makeEdit(QStringLiteral("fileEdit"), {256, 88, 121, 20});
    folderEdit_ = makeEdit(QStringLiteral("folderEdit"), {200, 136, 177, 20});
    folderEdit_->hide();

    addButton_ =
        makeButton(QStringLiteral("addButton"), QStringLiteral("追加"), {200, 168, 57, 25}, this);
    browseButton_ = makeButton(QStringLiteral("browseButton"), QStringLiteral("参照"),
                               {320, 168, 59, 25}, this);

    buttonPanel_ = new QFrame(this);
    buttonPanel_->setObjectName(QStringLiteral("buttonPanel"));
    // height() is already the fixed 234 here, so the strip covers the bottom 35 pixels, starting
    // at y 199.
    buttonPanel_->setGeometry(0, height() - 35, width(), 35);
    buttonPanel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    okButton_ = makeButton(QStringLiteral("okButton"), QStringLiteral("OK"), {144, 5, 75, 25},
                           buttonPanel_);
    okButton_->setDefault(true);
    helpButton_ = makeButton(QStringLiteral("helpButton"), QStringLiteral("ヘルプ"),
                             {304, 5, 75, 25}, buttonPanel_);

    connect(toolGrid_, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previousRow) {
                // The grid makes its first row current when it takes the focus: the fields
                // stay empty until a row is chosen.
                if (previousRow < 0)
                    return;
                selectRow(row);
                showSelectedRow(); // keyboard moves show the row as clicks do
            });
    // Clicking the row that is already current emits no currentCellChanged, so clicks are handled
    // here too. A click that changes the row triggers both handlers, and the same row is shown
    // twice.
    connect(toolGrid_, &QTableWidget::cellClicked, this, [this](int row) {
        selectRow(row);
        showSelectedRow();
    });
    connect(addButton_, &QPushButton::clicked, this, &ToolsDialog::addTool);
    connect(deleteButton_, &QPushButton::clicked, this, &ToolsDialog::deleteTool);
    connect(browseButton_, &QPushButton::clicked, this, &ToolsDialog::browseProgram);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    connect(helpButton_, &QPushButton::clicked, this, [this] { showHelp(HelpButtonContext); });

    // toolsMenu_ is set in the initializer list, so the menu can be built here.
    loadTable();

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QLineEdit* ToolsDialog::makeEdit(const QString& name, QRect geometry) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    edit->setGeometry(geometry);
    // A comma would split the cell when the table is read back.
    CodePageValidator::guard(edit, QStringLiteral(","));
    return edit;
}

void ToolsDialog::loadTable() {
    // When no value is stored, the default table is used.
    table_.parse(SettingsStore::readString(SettingsStore::sectionKey(StoredNames::toolSection),
                                           StoredNames::toolTable)
                     .value_or(ToolTable::defaultText()));
    showTable();
    rebuildToolsMenu();
}

void ToolsDialog::storeTable() {
    SettingsStore::writeString(SettingsStore::sectionKey(StoredNames::toolSection),
                               StoredNames::toolTable, table_.text());
}

void ToolsDialog::done(int result) {
    // This runs on OK, Escape and the window's close alike: additions and deletions are kept even
    // when the dialog is not accepted.
    storeTable();
    QDialog::done(result);
}

void ToolsDialog::showTable() {
    for (int row = 0; row < ToolTable::Rows; ++row) {
        for (int column = 0; column < ToolTable::Columns; ++column) {
            QTableWidgetItem* item = toolGrid_->item(row, column);
            // Items are created at the first call; later calls only rewrite the text of all 40
            // cells.
            if (!item) {
                item = new QTableWidgetItem;
                toolGrid_->setItem(row, column, item);
            }
            item->setText(table_.cell(row, column));
        }
    }
}

void ToolsDialog::rebuildToolsMenu() {
    if (!toolsMenu_)
        return;
    // The list is copied before deleting, and the first two actions are always kept. Deleting an
    // action also removes it from the menu.
    const QList<QAction*> actions = toolsMenu_->actions();
    for (qsizetype i = 2; i < actions.size(); ++i)
        delete actions.at(i);
    for (const QString& title : table_.menuTitles()) {
        // The title is shown as typed: an "&" in it is no accelerator.
        auto* item = new QAction(Texts::menuEscaped(title), toolsMenu_);
        // The action records no row number; startTool finds the row from the action's position in
        // the menu when it is triggered.
        connect(item, &QAction::triggered, this, [this, item] { startTool(item); });
        toolsMenu_->addAction(item);
    }
}

void ToolsDialog::startTool(QAction* item) {
    if (!toolsMenu_)
        return;
    // Titles are appended in row order after the two kept actions, so menu position 2 is row 0. An
    // action no longer in the menu gives index -1, which becomes -3 and is rejected.
    const int row = int(toolsMenu_->actions().indexOf(item)) - 2;
    if (row < 0 || row >= ToolTable::Rows)
        return;
    // Split by the usual quoting rules and started directly: no shell sees the cells.
    const QStringList args = QProcess::splitCommand(table_.commandLine(row));
    // This is empty when both the program and file cells are blank.
    if (args.isEmpty())
        return;
    // Nothing is reported when the program cannot be started. It runs in the data folder,
    // so that a file named without a folder ("Readme.txt") is found beside the line sets.
    Feedback::instance().startDetached(args.first(), args.mid(1), DataFolder::current());
}

void ToolsDialog::selectRow(int row) {
    // An out-of-range row, such as -1 when the grid has no current cell, keeps the previous
    // selection.
    if (row >= 0 && row < ToolTable::Rows)
        selectedRow_ = row;
}

void ToolsDialog::showSelectedRow() {
    // A stored cell is shown as it is; only what the user types is checked.
    const QSignalBlocker titleBlocker(titleEdit_);
    const QSignalBlocker programBlocker(programEdit_);
    const QSignalBlocker fileBlocker(fileEdit_);
    const QSignalBlocker folderBlocker(folderEdit_);
    titleEdit_->setText(table_.cell(selectedRow_, ToolTable::Title));
    programEdit_->setText(table_.cell(selectedRow_, ToolTable::Program));
    fileEdit_->setText(table_.cell(selectedRow_, ToolTable::File));
    folderEdit_->setText(table_.cell(selectedRow_, ToolTable::Directory));
}

void ToolsDialog::addTool() {
    // The hidden folder field is included, so its text becomes the new tool's Directory cell.
    const QStringList fields{titleEdit_->text(), programEdit_->text(), fileEdit_->text(),
                             folderEdit_->text()};
    for (const QString& field : fields) {
        // The fields already refuse typed commas; this check also covers text that reaches them in
        // other ways. A beep is given and nothing is added.
        if (ToolTable::holdsComma(field)) {
            Feedback::instance().beep();
            return;
        }
    }
    // add() fails without any message when the title is empty or all ten rows hold tools.
    if (!table_.add(fields))
        return;
    showTable();
    rebuildToolsMenu();
}

void ToolsDialog::deleteTool() {
    // This removes the selected row even when that row holds no tool. The fields keep their text,
    // and selectedRow_ is not changed.
    table_.remove(selectedRow_);
    showTable();
    rebuildToolsMenu();
}

void ToolsDialog::browseProgram() {
    const QString file = Feedback::instance().openFileName(this, {});
    // An empty name means the user cancelled the file chooser.
    if (file.isEmpty())
        return;
    if (ToolTable::holdsComma(file)) {
        Feedback::instance().beep();
        return;
    }
    // The chosen path must be encodable in code page 932; otherwise the first character that is
    // not is named to the user, and nothing is filled in.
    if (const QString character = Cp932::firstUnencodable(file); !character.isEmpty()) {
        Feedback::instance().beep();
        Feedback::instance().message(this, Texts::unsavableCharacter(character));
        return;
    }
    const QFileInfo info(file);
    // A path with blanks needs its quotes in the command line.
    QString program = info.absoluteFilePath();
    // For example, C:/My Tools/ed.exe becomes "C:/My Tools/ed.exe" in quotes, so that splitCommand
    // in startTool keeps it as one argument.
    if (program.contains(u' '))
        program = u'"' + program + u'"';
    programEdit_->setText(program);
    QString folder = info.absolutePath();
    // The folder always ends with "/", for example C:/My Tools/. The title and file fields are
    // left as they are.
    if (!folder.endsWith(u'/'))
        folder += u'/';
    folderEdit_->setText(folder);
}

void ToolsDialog::showHelp(int context) {
    Feedback::instance().showHelp(this, context);
}

void ToolsDialog::showEvent(QShowEvent* event) {
    // The style's icons are read from image files, which loads every image plugin: fetched
    // at the first show rather than while the program starts.
    if (okButton_->icon().isNull()) {
        browseButton_->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
        okButton_->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
        helpButton_->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    }
    QDialog::showEvent(event);
}

void ToolsDialog::keyPressEvent(QKeyEvent* event) {
    // F1 asks for the dialog's help context, while the help button passes its own context.
    if (event->key() == Qt::Key_F1) {
        showHelp(HelpContext);
        return;
    }
    QDialog::keyPressEvent(event);
}
