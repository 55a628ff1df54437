/*
 * Edits a table of external tools, each row holding a title, a program, a file and a hidden
 * folder. The table becomes the main window's Tools menu, whose items start a row's command line
 * without a shell. The table is read from the settings when the dialog is made, shown in a fixed
 * grid, and copied into the edit fields when a row is chosen. Adding and deleting rebuild the
 * menu, and every close stores the table through done. Widgets are placed at fixed pixel
 * positions.
 */
#include "app/ToolsDialog.h"

#include "platform/Feedback.h"
#include "platform/Fonts.h"
#include "platform/SettingsStore.h"
#include "platform/Texts.h"

#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStyle>
#include <QTableWidget>

namespace {

// The value name, under the Tool section, that holds the table's text.
const QString TableValue = QStringLiteral("SG1");

QLabel* makeLabel(const QString& name, const QString& text, QPoint at, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->move(at);
    // Sized to its text, since only its position is given.
    label->adjustSize();
    return label;
}

QPushButton* makeButton(const QString& name, const QString& text, QRect geometry, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    // Not auto-default, so Enter reaches the OK button, which is the only default.
    button->setAutoDefault(false);
    return button;
}

} // namespace

ToolsDialog::ToolsDialog(QMenu* toolsMenu, QWidget* parent) : QDialog(parent), toolsMenu_(toolsMenu) {
    setObjectName(QStringLiteral("Tools"));
    setWindowTitle(QStringLiteral("ﾂｰﾙの設定"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    // The size is fixed first, because the bottom panel below is placed from height() and width().
    setFixedSize(385, 234);
    setFont(Fonts::pixelFont(Fonts::PGothic, 12));

    // The grid has ToolTable's fixed row and column counts; whole rows are selected, one at a
    // time, and cells are never edited in place.
    SG1 = new QTableWidget(ToolTable::Rows, ToolTable::Columns, this);
    SG1->setObjectName(QStringLiteral("SG1"));
    SG1->setGeometry(8, 8, 185, 185);
    SG1->horizontalHeader()->hide();
    SG1->verticalHeader()->hide();
    SG1->horizontalHeader()->setDefaultSectionSize(80);
    SG1->verticalHeader()->setDefaultSectionSize(18);
    SG1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    SG1->setSelectionBehavior(QAbstractItemView::SelectRows);
    SG1->setSelectionMode(QAbstractItemView::SingleSelection);
    SG1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SG1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SG1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SG1->setWordWrap(false);

    Button2 = makeButton(QStringLiteral("Button2"), QStringLiteral("削除"), {200, 8, 57, 25}, this);

    Label1 = makeLabel(QStringLiteral("Label1"), QStringLiteral("タイトル"), {200, 43}, this);
    Label2 = makeLabel(QStringLiteral("Label2"), QStringLiteral("プログラム"), {200, 67}, this);
    Label3 = makeLabel(QStringLiteral("Label3"), QStringLiteral("ファイル"), {200, 91}, this);
    Label4 =
        makeLabel(QStringLiteral("Label4"), QStringLiteral("実行時のﾃﾞｨﾚｸﾄﾘ"), {200, 120}, this);
    // Label4 and Edit4 stay hidden, yet Edit4 is still filled, and its text goes into every row
    // added.
    Label4->hide();
    Edit1 = makeEdit(QStringLiteral("Edit1"), {256, 40, 121, 20});
    Edit2 = makeEdit(QStringLiteral("Edit2"), {256, 64, 121, 20});
    Edit3 = makeEdit(QStringLiteral("Edit3"), {256, 88, 121, 20});
    Edit4 = makeEdit(QStringLiteral("Edit4"), {200, 136, 177, 20});
    Edit4->hide();

    Button1 =
        makeButton(QStringLiteral("Button1"), QStringLiteral("追加"), {200, 168, 57, 25}, this);
    BitBtn1 =
        makeButton(QStringLiteral("BitBtn1"), QStringLiteral("参照"), {320, 168, 59, 25}, this);
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, height() - 35, width(), 35);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    BitBtn2 = makeButton(QStringLiteral("BitBtn2"), QStringLiteral("OK"), {144, 5, 75, 25}, Panel1);
    BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    BitBtn2->setDefault(true);
    BitBtn3 =
        makeButton(QStringLiteral("BitBtn3"), QStringLiteral("ヘルプ"), {304, 5, 75, 25}, Panel1);
    BitBtn3->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));

    // The previous cell's arguments are dropped; only the new row is used.
    connect(SG1, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        SG1SelectCell(row, column);
        SG1Click(); // keyboard moves show the row as clicks do
    });
    connect(SG1, &QTableWidget::cellClicked, this, [this](int row, int column) {
        SG1SelectCell(row, column);
        SG1Click();
    });
    connect(Button1, &QPushButton::clicked, this, &ToolsDialog::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &ToolsDialog::Button2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &ToolsDialog::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn3, &QPushButton::clicked, this, &ToolsDialog::BitBtn3Click);

    // This runs after every widget exists, since FormCreate fills the grid and rebuilds the menu.
    FormCreate();

    // Centred on the primary screen's available area; with no screen, the dialog keeps its place.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QLineEdit* ToolsDialog::makeEdit(const QString& name, QRect geometry) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    edit->setGeometry(geometry);
    // A comma would split the cell when the table is read back.
    static const QRegularExpression noComma(QStringLiteral("[^,]*"));
    edit->setValidator(new QRegularExpressionValidator(noComma, edit));
    // Rejected keys, such as a comma, beep.
    connect(edit, &QLineEdit::inputRejected, this, [] { Feedback::instance().beep(); });
    return edit;
}

void ToolsDialog::FormCreate() {
    // A missing value gives the default table text.
    table_.parse(SettingsStore::readString(SettingsStore::sectionKey(settingsSection()), TableValue)
                     .value_or(ToolTable::defaultText()));
    showTable();
    RebuildToolsMenu();
}

void ToolsDialog::FormClose() {
    SettingsStore::writeString(SettingsStore::sectionKey(settingsSection()), TableValue,
                               table_.text());
}

void ToolsDialog::done(int result) {
    FormClose();
    QDialog::done(result);
}

void ToolsDialog::showTable() {
    for (int row = 0; row < ToolTable::Rows; ++row) {
        for (int column = 0; column < ToolTable::Columns; ++column) {
            QTableWidgetItem* item = SG1->item(row, column);
            // Items are made on the first fill and reused after that.
            if (!item) {
                item = new QTableWidgetItem;
                SG1->setItem(row, column, item);
            }
            item->setText(table_.cell(row, column));
        }
    }
}

void ToolsDialog::RebuildToolsMenu() {
    if (!toolsMenu_)
        return;
    const QList<QAction*> actions = toolsMenu_->actions();
    // Deleting starts at index 2 because the menu's first two items stay; with three tools, items
    // 2 to 4 are deleted and new ones are added from the titles.
    for (qsizetype i = 2; i < actions.size(); ++i)
        delete actions.at(i);
    for (const QString& title : table_.menuTitles()) {
        auto* item = new QAction(Texts::menuEscaped(title), toolsMenu_);
        // Each item captures itself, so a click finds its row from its place in the menu.
        connect(item, &QAction::triggered, this, [this, item] { ToolItemClick(item); });
        toolsMenu_->addAction(item);
    }
}

void ToolsDialog::ToolItemClick(QAction* item) {
    if (!toolsMenu_)
        return;
    // The row is the menu position less the two fixed items; for example, the item at position 4
    // is row 2, and the fixed items give a negative row and do nothing.
    const int row = int(toolsMenu_->actions().indexOf(item)) - 2;
    if (row < 0 || row >= ToolTable::Rows)
        return;
    // Split by the usual quoting rules and started directly: no shell sees the cells.
    const QStringList args = QProcess::splitCommand(table_.commandLine(row));
    if (args.isEmpty())
        return;
    // Nothing is reported when the program cannot be started.
    Feedback::instance().startDetached(args.first(), args.mid(1));
}

void ToolsDialog::SG1SelectCell(int row, int) {
    // A row outside the table, such as -1 when the grid loses its current cell, leaves the
    // selection as it was.
    if (row >= 0 && row < ToolTable::Rows)
        SelectedToolRow = row;
}

void ToolsDialog::SG1Click() {
    // The four fields, the hidden folder included, show the selected row.
    Edit1->setText(table_.cell(SelectedToolRow, ToolTable::Title));
    Edit2->setText(table_.cell(SelectedToolRow, ToolTable::Program));
    Edit3->setText(table_.cell(SelectedToolRow, ToolTable::File));
    Edit4->setText(table_.cell(SelectedToolRow, ToolTable::Directory));
}

void ToolsDialog::Button1Click() {
    const QStringList fields{Edit1->text(), Edit2->text(), Edit3->text(), Edit4->text()};
    for (const QString& field : fields) {
        // Checked here as well, since a validator does not check text set with setText; one comma
        // beeps and adds nothing.
        if (ToolTable::holdsComma(field)) {
            Feedback::instance().beep();
            return;
        }
    }
    if (!table_.add(fields))
        return;
    showTable();
    RebuildToolsMenu();
}

void ToolsDialog::Button2Click() {
    // Removes the row selected last, which is row 0 if none was chosen.
    table_.remove(SelectedToolRow);
    showTable();
    RebuildToolsMenu();
}

void ToolsDialog::BitBtn1Click() {
    const QString file = Feedback::instance().openFileName(this, {});
    // An empty name means the file box was cancelled.
    if (file.isEmpty())
        return;
    if (ToolTable::holdsComma(file)) {
        Feedback::instance().beep();
        return;
    }
    const QFileInfo info(file);
    // A path with blanks needs its quotes in the command line.
    QString program = info.absoluteFilePath();
    if (program.contains(u' '))
        program = u'"' + program + u'"';
    Edit2->setText(program);
    QString folder = info.absolutePath();
    // The folder always ends in a slash, as in C:/Program Files/.
    if (!folder.endsWith(u'/'))
        folder += u'/';
    Edit4->setText(folder);
}

void ToolsDialog::BitBtn3Click() {
    Feedback::instance().showHelp(this, HelpContext);
}

void ToolsDialog::keyPressEvent(QKeyEvent* event) {
    // F1 shows the same help as the help button; other keys keep QDialog's handling, such as Esc
    // and Enter.
    if (event->key() == Qt::Key_F1) {
        BitBtn3Click();
        return;
    }
    QDialog::keyPressEvent(event);
}
