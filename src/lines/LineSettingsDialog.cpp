/*
 * Builds and runs the direction-line settings dialog. It is a fixed-width form holding a .sen file
 * name, a grid of angle, label and colour rows backed by a LineTableModel, a default line colour,
 * and the label font and colours. FormResize lays out every control by hand on each resize.
 * FormCreate restores the saved form state and loads the named file once, and each programmatic
 * show reloads it. Visible changes end in drawingChanged, sent either directly or through a
 * zero-delay timer that folds a burst of cell changes into one signal; FormClose stores the
 * settings on every close.
 */
#include "lines/LineSettingsDialog.h"

#include "controls/ColorPanel.h"
#include "controls/FormStateSaver.h"
#include "lines/LineGridDelegate.h"
#include "lines/LineGridRules.h"
#include "lines/LineGridView.h"
#include "lines/LineTableModel.h"
#include "lines/NumberChecks.h"
#include "lines/SGOprate.h"
#include "platform/AppInfo.h"
#include "platform/ColorRef.h"
#include "platform/Feedback.h"
#include "platform/Fonts.h"
#include "platform/SettingsStore.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

namespace {

// Pixel sizes for the layout: the bottom button strip, the left grid column's width, the two
// strips above the grid, the right-hand settings block and the colour box in it, and the OK and
// Cancel buttons.
constexpr int BottomHeight = 33;
constexpr int SetWidth = 315;
constexpr int Panel1Height = 33;
constexpr int Panel5Height = 28;
constexpr int DefHeight = 152;
constexpr int ColorPnlHeight = 56;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;

// The colour lives in the button's ButtonText palette entry, where label2Color reads it back and
// setFnt2Color changes it.
QPushButton* fontButton(QWidget* parent, const QString& name, qint32 color) {
    auto* button = new QPushButton(QStringLiteral("A"), parent);
    button->setObjectName(name);
    button->setFlat(true);
    button->setFont(Fonts::pixelFont(Fonts::PMincho, 16, true));
    button->setStatusTip(QStringLiteral("フォントの変更をします"));
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, ColorRef::toQColor(color));
    button->setPalette(palette);
    button->setAutoDefault(false);
    return button;
}

ColorPanel* panel(QWidget* parent, const QString& name) {
    auto* p = new ColorPanel(parent);
    p->setObjectName(name);
    return p;
}

} // namespace

LineSettingsDialog::LineSettingsDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SenF"));
    setWindowTitle(QStringLiteral("方位の設定"));
    setFont(Fonts::pixelFont(Fonts::PGothic, 12));

    // The panels lie beneath the controls as siblings rather than parents: the form-state
    // saver then finds every control of the form, as it does on a flat form.
    Panel2 = panel(this, QStringLiteral("Panel2"));
    SetPnl = panel(this, QStringLiteral("SetPnl"));
    Panel1 = panel(this, QStringLiteral("Panel1"));
    Panel5 = panel(this, QStringLiteral("Panel5"));
    CnfPnl = panel(this, QStringLiteral("CnfPnl"));
    DefPnl = panel(this, QStringLiteral("DefPnl"));
    DefPnl->setFrameStyle(QFrame::NoFrame);
    ColorPnl = panel(this, QStringLiteral("ColorPnl"));
    FntPnl = panel(this, QStringLiteral("FntPnl"));

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    // Auto-default is turned off on every push button, so Enter pressed in the grid or the file
    // field presses no button.
    OKBtn->setAutoDefault(false);
    CancelBtn = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setAutoDefault(false);

    Label1 = new QLabel(QStringLiteral("設定"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("ﾌｧｲﾙ"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    fileNameEdit = new QLineEdit(this);
    fileNameEdit->setObjectName(QStringLiteral("FileE"));
    fileNameEdit->setFont(Fonts::pixelFont(Fonts::PGothic, 16));
    OpenBtn = new QToolButton(this);
    OpenBtn->setObjectName(QStringLiteral("OpenBtn"));
    OpenBtn->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    OpenBtn->setAutoRaise(true);
    OpenBtn->setStatusTip(QStringLiteral("線設定ファイルを開く"));
    SaveBtn = new QToolButton(this);
    SaveBtn->setObjectName(QStringLiteral("SaveBtn"));
    SaveBtn->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    SaveBtn->setAutoRaise(true);
    SaveBtn->setStatusTip(QStringLiteral("現在のファイルを保存"));

    Button1 = new QPushButton(QStringLiteral("行挿入"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    LClr = new QPushButton(QStringLiteral("行削除"), this);
    LClr->setObjectName(QStringLiteral("LClr"));
    ClrBtn = new QPushButton(QStringLiteral("全クリア"), this);
    ClrBtn->setObjectName(QStringLiteral("ClrBtn"));
    for (QPushButton* b : {Button1, LClr, ClrBtn})
        b->setAutoDefault(false);

    // lineTable is at once the view's model, the StringGrid the delegate reads for drawing, and
    // the grid the row helpers and checks work on.
    lineTable = new LineTableModel(this);
    SG1 = new LineGridView(this);
    SG1->setObjectName(QStringLiteral("SG1"));
    SG1->setModel(lineTable);
    SG1->setFont(Fonts::pixelFont(Fonts::Gothic, 15));
    SG1->horizontalHeader()->hide();
    SG1->verticalHeader()->hide();
    SG1->verticalHeader()->setMinimumSectionSize(1);
    SG1->verticalHeader()->setDefaultSectionSize(16);
    // One width per column: the number column is narrower than the angle, label and colour
    // columns.
    const int widths[LineTableModel::Columns] = {34, 64, 64, 64, 64};
    for (int c = 0; c < LineTableModel::Columns; ++c)
        SG1->setColumnWidth(c, widths[c]);
    SG1->setFrameStyle(QFrame::Box | QFrame::Plain);
    SG1->setShowGrid(true);
    SG1->setSelectionMode(QAbstractItemView::ContiguousSelection);
    SG1->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Typing any character starts editing the current cell at once, as do a double click and a
    // click on an already selected cell.
    SG1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked);
    SG1->setWordWrap(false);
    SG1->setTabKeyNavigation(false); // Tab leaves the grid for the next control
    delegate_ = new LineGridDelegate(lineTable, SG1);
    // Every keystroke committed by the editor reaches SG1SetEditText, which checks colour text and
    // repaints the swatches.
    delegate_->onEditText = [this](int row, int col) { SG1SetEditText(row, col); };
    SG1->setItemDelegate(delegate_);

    GroupBox1 = new QGroupBox(QStringLiteral("標準の線色"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    defaultColorPanel = new ColorPanel(GroupBox1);
    defaultColorPanel->setObjectName(QStringLiteral("ClrPnl"));
    defaultColorPanel->setColorRef(ColorRef::clAqua);
    defaultColorPanel->setCursor(Qt::PointingHandCursor);
    // The caption covers the panel but lets clicks through, so a click anywhere on the panel opens
    // the colour chooser.
    auto* clrCaption = new QLabel(QStringLiteral("デフォルトの線色"), defaultColorPanel);
    clrCaption->setAlignment(Qt::AlignCenter);
    clrCaption->setAttribute(Qt::WA_TransparentForMouseEvents);
    clrCaption->setGeometry(0, 0, 129, 25);
    defaultColorPanel->setGeometry(17, 20, 129, 25);

    GroupBox2 = new QGroupBox(QStringLiteral("フォント"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    Label3 = new QLabel(QStringLiteral("文字１のフォント"), GroupBox2);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(8, 16, 140, 14);
    FntBtn = fontButton(GroupBox2, QStringLiteral("FntBtn"), ColorRef::clBlack);
    FntBtn->setGeometry(8, 32, 24, 24);
    labelFontLabel = new QLabel(GroupBox2);
    labelFontLabel->setObjectName(QStringLiteral("FntL"));
    // The font label starts in the same font LineDefaults gives labels, coloured teal; its palette
    // colour is the label colour, and FormCreate may replace both from the stored settings.
    labelFontLabel->setFont(Fonts::pixelFont(Fonts::PGothic, 15, true, true));
    QPalette fp = labelFontLabel->palette();
    fp.setColor(QPalette::WindowText, ColorRef::toQColor(ColorRef::clTeal));
    labelFontLabel->setPalette(fp);
    // The label's text names its own font and size, so changing the font changes the caption too.
    labelFontLabel->setText(fontCaption(labelFontLabel->font()));
    labelFontLabel->move(36, 36);
    label2ColorButton = fontButton(GroupBox2, QStringLiteral("Fnt2Btn"), ColorRef::clBlue);
    label2ColorButton->setGeometry(8, 60, 24, 24);
    Label4 = new QLabel(QStringLiteral("文字２の色"), GroupBox2);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setGeometry(36, 64, 100, 16);

    RegSave1 = new FormStateSaver(this);
    RegSave1->setObjectName(QStringLiteral("RegSave1"));

    // Many cells change at once when a file loads; the drawing follows once per turn.
    changeTimer_ = new QTimer(this);
    // As a zero-interval single shot, the timer is restarted by each dataChanged. Loading a file
    // that fills hundreds of cells therefore yields one drawingChanged once control returns to the
    // event loop.
    changeTimer_->setSingleShot(true);
    changeTimer_->setInterval(0);
    connect(changeTimer_, &QTimer::timeout, this, &LineSettingsDialog::drawingChanged);
    connect(lineTable, &QAbstractItemModel::dataChanged, changeTimer_, qOverload<>(&QTimer::start));

    connect(OKBtn, &QPushButton::clicked, this, &LineSettingsDialog::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &LineSettingsDialog::CancelBtnClick);
    connect(OpenBtn, &QToolButton::clicked, this, &LineSettingsDialog::OpenBtnClick);
    connect(SaveBtn, &QToolButton::clicked, this, &LineSettingsDialog::SaveBtnClick);
    connect(Button1, &QPushButton::clicked, this, &LineSettingsDialog::Button1Click);
    connect(LClr, &QPushButton::clicked, this, &LineSettingsDialog::LClrClick);
    connect(ClrBtn, &QPushButton::clicked, this, &LineSettingsDialog::ClrBtnClick);
    connect(defaultColorPanel, &ColorPanel::clicked, this, &LineSettingsDialog::ClrPnlClick);
    connect(FntBtn, &QPushButton::clicked, this, &LineSettingsDialog::FntBtnClick);
    connect(label2ColorButton, &QPushButton::clicked, this, &LineSettingsDialog::Fnt2BtnClick);
    connect(SG1, &LineGridView::cellMouseDown, this, &LineSettingsDialog::SG1MouseDown);

    // Only the width is pinned; the height stays free and FormResize stretches the grid to fill
    // it.
    setMinimumWidth(FormWidth);
    setMaximumWidth(FormWidth);
    resize(FormWidth, FormHeight);
    // Lays out once at the starting size before FormCreate restores the saved state and loads the
    // line file.
    FormResize();
    FormCreate();
}

QColor LineSettingsDialog::labelColor() const {
    // The label colour is read from the font label's palette, where FntBtnClick puts the chosen
    // colour.
    return labelFontLabel->palette().color(QPalette::WindowText);
}

QColor LineSettingsDialog::label2Color() const {
    return label2ColorButton->palette().color(QPalette::ButtonText);
}

qint32 LineSettingsDialog::ContrastTextColor(qint32 color) {
    return LineGridRules::ContrastTextColor(color);
}

QString LineSettingsDialog::fontCaption(const QFont& font) {
    int points = font.pointSize();
    // A pixel-sized font reports no point size, so one is derived from the pixel size; the +48
    // rounds to the nearest point. Example: 16 px gives (1152 + 48) / 96 = 12 points, and 15 px
    // gives 1128 / 96 = 11.
    if (points <= 0 && font.pixelSize() > 0)
        points = (font.pixelSize() * 72 + 48) / 96; // forms are designed at 96 pixels per inch
    // There is no space before the unit: the result is the family name followed directly by, say,
    // 12point.
    return font.family() + QString::number(points) + QStringLiteral("point");
}

void LineSettingsDialog::FormCreate() {
    // The key name is set before any load, so both the form state and the label font are read
    // under this program's settings key.
    FormStateSaver::setKeyName(SettingsStore::appKey());
    RegSave1->LoadState();
    RegSave1->setTargetLabel(labelFontLabel);
    // Order matters here: the target label is named first, its stored font is then loaded into it,
    // and the next line refits it to the new caption.
    RegSave1->LoadLabelFont();
    fitFntL();
    // The stored label 2 colour falls back to the button's current colour, blue, when nothing has
    // been stored.
    setFnt2Color(ColorRef::toQColor(SettingsStore::readInt(
        QStringLiteral("SenF"), QStringLiteral("Fnt2Btn"), ColorRef::fromQColor(label2Color()))));
    // If the remembered file is not in the program folder, Default.sen is used instead.
    if (!QFileInfo(SenFilePath(fileNameEdit->text())).isFile())
        fileNameEdit->setText(QStringLiteral("Default.sen"));
    LoadSenFile(*lineTable, AppInfo::programFolder() + fileNameEdit->text(), this);
    // Numbers and header are written after loading, so row 0 and column 0 always show the fixed
    // names and 1, 2, ... whatever the file held there.
    NumberGridRows(*lineTable);
    SetGridHeader(*lineTable, SenHeaderNames);
}

void LineSettingsDialog::FormShow() {
    // The main window may have lifted the size limits to make the border resizable; the
    // width stays fixed all the same.
    setMinimumWidth(FormWidth);
    setMaximumWidth(FormWidth);
    // Each programmatic show reloads the file named in the edit, then puts the current cell on the
    // first row's angle.
    LoadSenFile(*lineTable, fileNameEdit->text(), this);
    SG1->setCurrentIndex(lineTable->index(1, LineTableModel::AngleColumn));
}

void LineSettingsDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows, such as a restore from minimised, come from the window system and do not
    // reload the file.
    if (!event->spontaneous())
        FormShow();
}

void LineSettingsDialog::FormResize() {
    // Any width other than FormWidth is undone before anything is placed.
    if (width() != FormWidth) {
        resize(FormWidth, height());
        return; // the resize comes back here with the held width
    }
    const int h = height();
    // Everything is placed from the bottom strip upward. Example: a height of 400 puts the strip
    // at y 367 and leaves the grid 367 - 61 = 306 pixels.
    const int top = h - BottomHeight;
    Panel2->setGeometry(0, top, FormWidth, BottomHeight);
    // OK is centred on the form; Cancel sits 10 pixels to its right.
    const int okLeft = FormWidth / 2 - ButtonWidth / 2;
    OKBtn->setGeometry(okLeft, top + 4, ButtonWidth, ButtonHeight);
    CancelBtn->setGeometry(okLeft + ButtonWidth + 10, top + 4, ButtonWidth, ButtonHeight);

    SetPnl->setGeometry(0, 0, SetWidth, top);
    Panel1->setGeometry(0, 0, SetWidth, Panel1Height);
    Label1->setGeometry(4, 2, 28, 14);
    Label2->setGeometry(4, 17, 28, 14);
    fileNameEdit->setGeometry(34, 4, 220, 25);
    OpenBtn->setGeometry(258, 4, 25, 25);
    SaveBtn->setGeometry(286, 4, 25, 25);
    Panel5->setGeometry(0, Panel1Height, SetWidth, Panel5Height);
    const int rowButtonsTop = Panel1Height + 3;
    Button1->setGeometry(4, rowButtonsTop, 72, 22);
    LClr->setGeometry(80, rowButtonsTop, 72, 22);
    ClrBtn->setGeometry(156, rowButtonsTop, 72, 22);
    const int gridTop = Panel1Height + Panel5Height;
    // The grid fills the rest of the left column; a very short form gives it zero height rather
    // than a negative one.
    SG1->setGeometry(0, gridTop, SetWidth, std::max(0, top - gridTop));

    // The right-hand block takes the width FormWidth leaves beyond SetWidth, with the colour box
    // on top and the font box below it inside DefHeight.
    const int right = FormWidth - SetWidth;
    CnfPnl->setGeometry(SetWidth, 0, right, top);
    DefPnl->setGeometry(SetWidth, 0, right, DefHeight);
    ColorPnl->setGeometry(SetWidth, 0, right, ColorPnlHeight);
    GroupBox1->setGeometry(SetWidth + 4, 2, right - 8, ColorPnlHeight - 4);
    FntPnl->setGeometry(SetWidth, ColorPnlHeight, right, DefHeight - ColorPnlHeight);
    GroupBox2->setGeometry(SetWidth + 4, ColorPnlHeight + 2, right - 8,
                           DefHeight - ColorPnlHeight - 4);
}

void LineSettingsDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    FormResize();
}

void LineSettingsDialog::fitFntL() {
    labelFontLabel->adjustSize();
    // Fits the label to its caption, then clips a long font name to FntLMaxWidth.
    if (labelFontLabel->width() > FntLMaxWidth)
        labelFontLabel->resize(FntLMaxWidth, labelFontLabel->height());
}

void LineSettingsDialog::paintEvent(QPaintEvent* event) {
    // Clamps again on each paint, so a width set since the last fit still obeys the limit.
    if (labelFontLabel->width() > FntLMaxWidth)
        labelFontLabel->resize(FntLMaxWidth, labelFontLabel->height());
    QDialog::paintEvent(event);
}

void LineSettingsDialog::done(int result) {
    // Runs for OK, Cancel and every other accept or reject, and stores the settings before the
    // base class hides the dialog.
    FormClose();
    QDialog::done(result);
}

void LineSettingsDialog::closeEvent(QCloseEvent* event) {
    // A visible dialog closes through done(); a hidden one (at exit) stores its settings here.
    if (!isVisible())
        FormClose();
    QDialog::closeEvent(event);
}

void LineSettingsDialog::FormClose() {
    FormStateSaver::setKeyName(SettingsStore::appKey());
    // Uses the same key and the same order as FormCreate, so the next FormCreate reads back
    // exactly what is written here.
    RegSave1->SaveState();
    RegSave1->setTargetLabel(labelFontLabel);
    RegSave1->SaveLabelFont();
    SettingsStore::writeInt(QStringLiteral("SenF"), QStringLiteral("Fnt2Btn"),
                            ColorRef::fromQColor(label2Color()));
    // A pending timer is stopped and the signal sent at once, so listeners get one notice now
    // instead of a second one after the close.
    changeTimer_->stop();
    emit drawingChanged();
}

void LineSettingsDialog::OKBtnClick() {
    // There are three outcomes: a bad first angle keeps the dialog open, a pass saves and then
    // closes, and any other verdict closes without saving.
    const LineTableVerdict verdict = CheckLineTableVerdict(*lineTable, this);
    if (verdict == LineTableVerdict::FirstAngleNotNumber)
        return; // the report has been shown; the dialog stays open
    // The dialog closes whether or not SaveSenFile succeeds.
    if (verdict == LineTableVerdict::Passed)
        SaveSenFile(*lineTable, fileNameEdit->text(), this);
    // Closes also after a refused check: nothing is saved and the grid keeps the edits.
    accept();
}

void LineSettingsDialog::CancelBtnClick() {
    reject();
}

void LineSettingsDialog::OpenBtnClick() {
    Feedback::FileDialogOptions options;
    options.title = QStringLiteral("開く");
    options.filter = QStringLiteral("線設定ﾌｧｲﾙ(*.sen)|*.sen|すべて|*.*");
    options.defaultExt = QStringLiteral("sen");
    options.initialDir = AppInfo::programFolder();
    // An empty path means the chooser was cancelled.
    const QString path = Feedback::instance().openFileName(this, options);
    if (path.isEmpty())
        return;
    // The edit keeps SenFileName of the chosen path, while the load uses the full path.
    fileNameEdit->setText(SenFileName(path));
    LoadSenFile(*lineTable, path, this);
}

void LineSettingsDialog::SaveBtnClick() {
    Feedback::FileDialogOptions options;
    options.title = QStringLiteral("名前を付けて保存");
    options.filter = QStringLiteral("線設定ﾌｧｲﾙ(*.sen)|*.sen");
    options.defaultExt = QStringLiteral("sen");
    options.fileName = fileNameEdit->text();
    options.initialDir = AppInfo::programFolder();
    // The file always goes to the program folder, whatever folder was chosen: ask about the
    // file there that would be replaced. No returns to the dialog for another name.
    QString path;
    // Loops until a target is confirmed or the chooser is cancelled; after a declined overwrite,
    // the chooser reopens with the declined name filled in.
    for (;;) {
        path = Feedback::instance().saveFileName(this, options);
        if (path.isEmpty())
            return;
        const QString target = SenFilePath(path);
        if (!QFileInfo::exists(target) ||
            Feedback::instance().confirm(
                this, QStringLiteral("%1 は既に存在します。\n上書きしますか？").arg(target)))
            break;
        options.fileName = path;
    }
    // The table is checked only after a name has been settled; a failed check drops the save and
    // leaves the shown name as it was.
    if (CheckLineTableVerdict(*lineTable, this) != LineTableVerdict::Passed)
        return;
    if (!SaveSenFile(*lineTable, path, this))
        return;
    // The shown name changes only after a successful save.
    fileNameEdit->setText(SenFileName(path));
}

int LineSettingsDialog::currentRow() const {
    const int row = SG1->currentIndex().row();
    // No current cell (row -1) or the header row falls back to the first data row, so row buttons
    // always act on a data row.
    return row >= 1 ? row : 1;
}

void LineSettingsDialog::Button1Click() {
    const int row = currentRow();
    InsertGridRow(*lineTable, row);
    // The new row gets an angle of 0 so that it counts as part of the table; without it, the row
    // after it would be drawn blue as past the end.
    lineTable->setCell(row, LineTableModel::AngleColumn, QStringLiteral("0"));
}

void LineSettingsDialog::LClrClick() {
    DeleteGridRow(*lineTable, currentRow());
}

void LineSettingsDialog::ClrBtnClick() {
    if (!Feedback::instance().confirm(this, QStringLiteral("表の内容をクリアしてよろしいですか？")))
        return;
    // Starts at row 1 and column 1, so the header row and the row numbers survive the clear.
    for (int row = 1; row < LineTableModel::Rows; ++row)
        for (int col = 1; col < LineTableModel::Columns; ++col)
            lineTable->setCell(row, col, QString());
}

void LineSettingsDialog::ClrPnlClick() {
    // Nothing changes and nothing is redrawn unless the chooser returns a colour.
    if (const auto color = Feedback::instance().chooseColor(this, defaultColorPanel->color())) {
        defaultColorPanel->setColorRef(ColorRef::fromQColor(*color));
        emit drawingChanged();
    }
}

void LineSettingsDialog::FntBtnClick() {
    // The font chooser starts from the label's font and colour and returns both together.
    const Feedback::FontChoice initial{labelFontLabel->font(), labelColor()};
    const auto choice = Feedback::instance().chooseFont(this, initial);
    if (!choice)
        return;
    labelFontLabel->setFont(choice->font);
    QPalette palette = labelFontLabel->palette();
    palette.setColor(QPalette::WindowText, choice->color);
    labelFontLabel->setPalette(palette);
    // The caption and the clipped width follow the new font.
    labelFontLabel->setText(fontCaption(choice->font));
    fitFntL();
    emit drawingChanged();
}

void LineSettingsDialog::setFnt2Color(const QColor& color) {
    QPalette palette = label2ColorButton->palette();
    palette.setColor(QPalette::ButtonText, color);
    label2ColorButton->setPalette(palette);
}

void LineSettingsDialog::Fnt2BtnClick() {
    if (const auto color = Feedback::instance().chooseColor(this, label2Color())) {
        setFnt2Color(*color);
        emit drawingChanged();
    }
}

void LineSettingsDialog::SG1MouseDown(Qt::MouseButton button) {
    const int col = SG1->mouseCol();
    const int row = SG1->mouseRow();
    // Only a left press on the colour cell of a data row that has an angle opens the chooser. The
    // cell comes from the view, which recorded it just before emitting.
    if (button != Qt::LeftButton || col != LineTableModel::ColorColumn || row < 1 ||
        row >= LineTableModel::Rows || lineTable->cell(row, LineTableModel::AngleColumn).isEmpty())
        return;
    const QString text = lineTable->cell(row, col);
    // The chooser opens on the cell's colour, or on the default line colour when the cell is empty
    // or does not read as an integer.
    const qint32 preset = LineGridRules::cellColor(text).value_or(defaultColorPanel->colorRef());
    // The choice is stored as the decimal colour value, the same form cellColor reads back for the
    // swatch.
    if (const auto color = Feedback::instance().chooseColor(this, ColorRef::toQColor(preset)))
        lineTable->setCell(row, col, QString::number(ColorRef::fromQColor(*color)));
}

void LineSettingsDialog::SG1SetEditText(int row, int col) {
    const QString text = lineTable->cell(row, col);
    // Colour text that fails CheckIntRange is wiped at once, so an unreadable value never stays in
    // a colour cell.
    if (col == LineTableModel::ColorColumn && row >= 1 && !text.isEmpty() &&
        !CheckIntRange(text, 0, 0, 0, this)) {
        lineTable->setCell(row, col, QString()); // the check has beeped
        return;
    }
    // Any other edit only repaints, so a typed colour value shows as a swatch straight away.
    SG1->viewport()->update();
}
