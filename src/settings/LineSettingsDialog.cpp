#include "settings/LineSettingsDialog.h"

#include "controls/ColorPanel.h"
#include "controls/FormStateSaver.h"
#include "lines/LineDefaults.h"
#include "lines/LineGridDelegate.h"
#include "lines/LineGridRules.h"
#include "lines/LineGridView.h"
#include "lines/LineRows.h"
#include "lines/LineTableModel.h"
#include "lines/NumberChecks.h"
#include "lines/SenFile.h"
#include "platform/ColorRef.h"
#include "platform/DataFolder.h"
#include "platform/Feedback.h"
#include "platform/Fonts.h"
#include "platform/SettingsStore.h"
#include "platform/StoredNames.h"
#include "work/WorkEdits.h"
#include "work/WorkModel.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

namespace {

constexpr int BottomHeight = 33;
constexpr int TableWidth = 315;
constexpr int FilePanelHeight = 33;
constexpr int RowButtonPanelHeight = 28;
constexpr int DefaultsHeight = 152;
constexpr int LineColorPanelHeight = 56;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;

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

QPushButton* pushButton(QWidget* parent, const QString& name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

// Its icon is set when the form first shows.
QToolButton* toolButton(QWidget* parent, const QString& name, const QString& tip) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setStatusTip(tip);
    return button;
}

ColorPanel* panel(QWidget* parent, const QString& name) {
    auto* p = new ColorPanel(parent);
    p->setObjectName(name);
    return p;
}

} // namespace

LineSettingsDialog::LineSettingsDialog(WorkModel& work, QWidget* parent)
    : QDialog(parent), work_(work) {
    setObjectName(StoredNames::lineSettingsForm);
    setWindowTitle(QStringLiteral("方位の設定"));
    setFont(Fonts::pixelFont(Fonts::PGothic, 12));

    // The panels lie beneath the controls as siblings rather than parents: the form-state
    // saver then finds every control of the form, as it does on a flat form.
    buttonPanel_ = panel(this, StoredNames::buttonPanel);
    tablePanel_ = panel(this, StoredNames::tablePanel);
    filePanel_ = panel(this, StoredNames::filePanel);
    rowButtonPanel_ = panel(this, StoredNames::rowButtonPanel);
    settingsPanel_ = panel(this, StoredNames::settingsPanel);
    defaultsPanel_ = panel(this, StoredNames::defaultsPanel);
    defaultsPanel_->setFrameStyle(QFrame::NoFrame);
    lineColorPanel_ = panel(this, StoredNames::lineColorPanel);
    fontPanel_ = panel(this, StoredNames::fontPanel);

    okButton_ = pushButton(this, QStringLiteral("okButton"), QStringLiteral("OK"));
    cancelButton_ = pushButton(this, QStringLiteral("cancelButton"), QStringLiteral("ｷｬﾝｾﾙ"));

    settingsCaption_ = new QLabel(QStringLiteral("設定"), this);
    settingsCaption_->setObjectName(QStringLiteral("settingsCaption"));
    fileCaption_ = new QLabel(QStringLiteral("ﾌｧｲﾙ"), this);
    fileCaption_->setObjectName(QStringLiteral("fileCaption"));
    fileNameEdit_ = new QLineEdit(this);
    fileNameEdit_->setObjectName(StoredNames::lineFileName);
    fileNameEdit_->setFont(Fonts::pixelFont(Fonts::PGothic, 16));
    openButton_ =
        toolButton(this, QStringLiteral("openButton"), QStringLiteral("線設定ファイルを開く"));
    saveButton_ =
        toolButton(this, QStringLiteral("saveButton"), QStringLiteral("現在のファイルを保存"));

    insertRowButton_ =
        pushButton(this, QStringLiteral("insertRowButton"), QStringLiteral("行挿入"));
    deleteRowButton_ =
        pushButton(this, QStringLiteral("deleteRowButton"), QStringLiteral("行削除"));
    clearButton_ = pushButton(this, QStringLiteral("clearButton"), QStringLiteral("全クリア"));

    lineTable_ = &work_.lineTable();
    lineGrid_ = new LineGridView(this);
    lineGrid_->setObjectName(QStringLiteral("lineGrid"));
    lineGrid_->setModel(lineTable_);
    lineGrid_->setFont(Fonts::pixelFont(Fonts::Gothic, 15));
    lineGrid_->horizontalHeader()->hide();
    lineGrid_->verticalHeader()->hide();
    lineGrid_->verticalHeader()->setMinimumSectionSize(1);
    lineGrid_->verticalHeader()->setDefaultSectionSize(16);
    const int widths[LineTableModel::Columns] = {34, 64, 64, 64, 64};
    for (int c = 0; c < LineTableModel::Columns; ++c)
        lineGrid_->setColumnWidth(c, widths[c]);
    lineGrid_->setFrameStyle(QFrame::Box | QFrame::Plain);
    lineGrid_->setShowGrid(true);
    lineGrid_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    lineGrid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    lineGrid_->setEditTriggers(
        QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
        QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked);
    lineGrid_->setWordWrap(false);
    lineGrid_->setTabKeyNavigation(false); // Tab leaves the grid for the next control
    delegate_ = new LineGridDelegate(lineTable_, lineGrid_);
    delegate_->onEditText = [this](int row, int col) { cellEdited(row, col); };
    lineGrid_->setItemDelegate(delegate_);

    lineColorBox_ = new QGroupBox(QStringLiteral("標準の線色"), this);
    lineColorBox_->setObjectName(QStringLiteral("lineColorBox"));
    defaultColorPanel_ = new ColorPanel(lineColorBox_);
    defaultColorPanel_->setObjectName(StoredNames::defaultColorPanel);
    defaultColorPanel_->setColorRef(LineDefaults::lineColor);
    defaultColorPanel_->setCursor(Qt::PointingHandCursor);
    auto* clrCaption = new QLabel(QStringLiteral("デフォルトの線色"), defaultColorPanel_);
    clrCaption->setAlignment(Qt::AlignCenter);
    clrCaption->setAttribute(Qt::WA_TransparentForMouseEvents);
    clrCaption->setGeometry(0, 0, 129, 25);
    defaultColorPanel_->setGeometry(17, 20, 129, 25);

    fontBox_ = new QGroupBox(QStringLiteral("フォント"), this);
    fontBox_->setObjectName(QStringLiteral("fontBox"));
    labelFontCaption_ = new QLabel(QStringLiteral("文字１のフォント"), fontBox_);
    labelFontCaption_->setObjectName(QStringLiteral("labelFontCaption"));
    labelFontCaption_->setGeometry(8, 16, 140, 14);
    labelFontButton_ = fontButton(fontBox_, QStringLiteral("labelFontButton"), ColorRef::black);
    labelFontButton_->setGeometry(8, 32, 24, 24);
    labelFontLabel_ = new QLabel(fontBox_);
    labelFontLabel_->setObjectName(StoredNames::labelFontSection);
    labelFontLabel_->setFont(LineDefaults::labelFont());
    QPalette fp = labelFontLabel_->palette();
    fp.setColor(QPalette::WindowText, ColorRef::toQColor(LineDefaults::labelColor));
    labelFontLabel_->setPalette(fp);
    labelFontLabel_->setText(Fonts::caption(labelFontLabel_->font()));
    labelFontLabel_->move(36, 36);
    label2ColorButton_ =
        fontButton(fontBox_, StoredNames::label2ColorButton, LineDefaults::label2Color);
    label2ColorButton_->setGeometry(8, 60, 24, 24);
    label2Caption_ = new QLabel(QStringLiteral("文字２の色"), fontBox_);
    label2Caption_->setObjectName(QStringLiteral("label2Caption"));
    label2Caption_->setGeometry(36, 64, 100, 16);

    stateSaver_ = new FormStateSaver(this);

    // Many cells change at once when a file loads; the drawing follows once per turn.
    changeTimer_ = new QTimer(this);
    changeTimer_->setSingleShot(true);
    changeTimer_->setInterval(0);
    connect(changeTimer_, &QTimer::timeout, this, &LineSettingsDialog::drawingChanged);
    connect(lineTable_, &QAbstractItemModel::dataChanged, changeTimer_,
            qOverload<>(&QTimer::start));

    connect(okButton_, &QPushButton::clicked, this, &LineSettingsDialog::acceptTable);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    connect(openButton_, &QToolButton::clicked, this, &LineSettingsDialog::openLineFile);
    connect(saveButton_, &QToolButton::clicked, this, &LineSettingsDialog::saveLineFileAs);
    connect(insertRowButton_, &QPushButton::clicked, this, &LineSettingsDialog::insertRow);
    connect(deleteRowButton_, &QPushButton::clicked, this, &LineSettingsDialog::deleteRow);
    connect(clearButton_, &QPushButton::clicked, this, &LineSettingsDialog::clearTable);
    connect(defaultColorPanel_, &ColorPanel::clicked, this,
            &LineSettingsDialog::chooseDefaultColor);
    connect(labelFontButton_, &QPushButton::clicked, this, &LineSettingsDialog::chooseLabelFont);
    connect(label2ColorButton_, &QPushButton::clicked, this,
            &LineSettingsDialog::chooseLabel2Color);
    connect(lineGrid_, &LineGridView::cellMouseDown, this, &LineSettingsDialog::chooseCellColor);

    setMinimumWidth(FormWidth);
    setMaximumWidth(FormWidth);
    resize(FormWidth, FormHeight);
    layOutControls();
    restoreSettings();
    showWork();
    connect(fileNameEdit_, &QLineEdit::textChanged, this, [this](const QString& name) {
        if (updatingWork_)
            return;
        const QScopedValueRollback<bool> guard(updatingWork_, true);
        WorkEdits::renameLineSet(work_, name);
    });
    connect(&work_, &WorkModel::lineSetChanged, this, &LineSettingsDialog::showWork);
}

void LineSettingsDialog::updateWork() {
    const QScopedValueRollback<bool> guard(updatingWork_, true);
    work_.setDefaultLineColor(defaultColorPanel_->color());
    work_.setLabelFont(labelFontLabel_->font());
    work_.setLabel1Color(labelColor());
    work_.setLabel2Color(label2Color());
}

void LineSettingsDialog::showWork() {
    if (updatingWork_)
        return;
    const QScopedValueRollback<bool> guard(updatingWork_, true);
    if (fileNameEdit_->text() != work_.lineSetName())
        fileNameEdit_->setText(work_.lineSetName());
    if (defaultColorPanel_->color() != work_.defaultLineColor())
        defaultColorPanel_->setColorRef(ColorRef::fromQColor(work_.defaultLineColor()));
    if (labelFontLabel_->font() != work_.labelFont() || labelColor() != work_.label1Color())
        setLabelFont(work_.labelFont(), work_.label1Color());
    if (label2Color() != work_.label2Color())
        setLabel2Color(work_.label2Color());
}

void LineSettingsDialog::setLabelFont(const QFont& font, const QColor& color) {
    labelFontLabel_->setFont(font);
    QPalette palette = labelFontLabel_->palette();
    palette.setColor(QPalette::WindowText, color);
    labelFontLabel_->setPalette(palette);
    labelFontLabel_->setText(Fonts::caption(font));
    fitLabelFontLabel();
}

QColor LineSettingsDialog::labelColor() const {
    return labelFontLabel_->palette().color(QPalette::WindowText);
}

QColor LineSettingsDialog::label2Color() const {
    return label2ColorButton_->palette().color(QPalette::ButtonText);
}

void LineSettingsDialog::restoreSettings() {
    // The fields the form also keeps (the file name, the colours, the font) show the work,
    // which started from them.
    FormStateSaver::setKeyName(SettingsStore::appKey());
    stateSaver_->loadState();
    stateSaver_->setTargetLabel(labelFontLabel_);
}

void LineSettingsDialog::prepareToShow() {
    // The main window may have lifted the size limits to make the border resizable; the
    // width stays fixed all the same.
    setMinimumWidth(FormWidth);
    setMaximumWidth(FormWidth);
    lineGrid_->setCurrentIndex(lineTable_->index(1, LineTableModel::AngleColumn));
}

void LineSettingsDialog::showEvent(QShowEvent* event) {
    // The file buttons' icons come from the icon theme, a slow lookup: fetched at the first
    // show rather than while the program starts.
    if (openButton_->icon().isNull()) {
        openButton_->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
        saveButton_->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    }
    QDialog::showEvent(event);
    if (!event->spontaneous())
        prepareToShow();
}

void LineSettingsDialog::layOutControls() {
    if (width() != FormWidth) {
        resize(FormWidth, height());
        return; // the resize comes back here with the held width
    }
    const int h = height();
    const int top = h - BottomHeight;
    buttonPanel_->setGeometry(0, top, FormWidth, BottomHeight);
    const int okLeft = FormWidth / 2 - ButtonWidth / 2;
    okButton_->setGeometry(okLeft, top + 4, ButtonWidth, ButtonHeight);
    cancelButton_->setGeometry(okLeft + ButtonWidth + 10, top + 4, ButtonWidth, ButtonHeight);

    tablePanel_->setGeometry(0, 0, TableWidth, top);
    filePanel_->setGeometry(0, 0, TableWidth, FilePanelHeight);
    settingsCaption_->setGeometry(4, 2, 28, 14);
    fileCaption_->setGeometry(4, 17, 28, 14);
    fileNameEdit_->setGeometry(34, 4, 220, 25);
    openButton_->setGeometry(258, 4, 25, 25);
    saveButton_->setGeometry(286, 4, 25, 25);
    rowButtonPanel_->setGeometry(0, FilePanelHeight, TableWidth, RowButtonPanelHeight);
    const int rowButtonsTop = FilePanelHeight + 3;
    insertRowButton_->setGeometry(4, rowButtonsTop, 72, 22);
    deleteRowButton_->setGeometry(80, rowButtonsTop, 72, 22);
    clearButton_->setGeometry(156, rowButtonsTop, 72, 22);
    const int gridTop = FilePanelHeight + RowButtonPanelHeight;
    lineGrid_->setGeometry(0, gridTop, TableWidth, std::max(0, top - gridTop));

    const int right = FormWidth - TableWidth;
    settingsPanel_->setGeometry(TableWidth, 0, right, top);
    defaultsPanel_->setGeometry(TableWidth, 0, right, DefaultsHeight);
    lineColorPanel_->setGeometry(TableWidth, 0, right, LineColorPanelHeight);
    lineColorBox_->setGeometry(TableWidth + 4, 2, right - 8, LineColorPanelHeight - 4);
    fontPanel_->setGeometry(TableWidth, LineColorPanelHeight, right,
                            DefaultsHeight - LineColorPanelHeight);
    fontBox_->setGeometry(TableWidth + 4, LineColorPanelHeight + 2, right - 8,
                          DefaultsHeight - LineColorPanelHeight - 4);
}

void LineSettingsDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    layOutControls();
}

void LineSettingsDialog::fitLabelFontLabel() {
    labelFontLabel_->adjustSize();
    if (labelFontLabel_->width() > LabelFontLabelMaxWidth)
        labelFontLabel_->resize(LabelFontLabelMaxWidth, labelFontLabel_->height());
}

void LineSettingsDialog::paintEvent(QPaintEvent* event) {
    if (labelFontLabel_->width() > LabelFontLabelMaxWidth)
        labelFontLabel_->resize(LabelFontLabelMaxWidth, labelFontLabel_->height());
    QDialog::paintEvent(event);
}

void LineSettingsDialog::done(int result) {
    storeSettings();
    QDialog::done(result);
}

void LineSettingsDialog::closeEvent(QCloseEvent* event) {
    // A visible dialog closes through done(); a hidden one (at exit) stores its settings here.
    if (!isVisible())
        storeSettings();
    QDialog::closeEvent(event);
}

void LineSettingsDialog::storeSettings() {
    FormStateSaver::setKeyName(SettingsStore::appKey());
    stateSaver_->saveState();
    stateSaver_->setTargetLabel(labelFontLabel_);
    stateSaver_->saveLabelFont();
    SettingsStore::writeInt(StoredNames::lineSettingsForm, StoredNames::label2ColorButton,
                            ColorRef::fromQColor(label2Color()));
    changeTimer_->stop();
    emit drawingChanged();
}

void LineSettingsDialog::acceptTable() {
    const LineTableVerdict verdict = checkLineTable(*lineTable_, this);
    if (verdict == LineTableVerdict::FirstAngleNotNumber)
        return; // the report has been shown; the dialog stays open
    if (verdict == LineTableVerdict::Passed) {
        if (!mayReplace(fileNameEdit_->text()))
            return;
        if (work_.lineSetFile().isEmpty() && holdsAnotherTable(fileNameEdit_->text()) &&
            !Feedback::instance().confirm(
                this,
                QStringLiteral(
                    "%1 には別の方位線が保存されています。作業の方位線で上書きしますか？")
                    .arg(SenFile::fileName(fileNameEdit_->text())),
                Feedback::Answer::No)) {
            // The table stays the work's own; the file keeps its table.
            accept();
            return;
        }
        // The next showing would reload the old file over the edits: stay open instead.
        if (!SenFile::save(*lineTable_, fileNameEdit_->text(), this))
            return;
        WorkEdits::nameLineSet(work_, SenFile::pathInDataFolder(fileNameEdit_->text()));
    }
    // Closes also after a refused check: nothing is saved and the grid keeps the edits.
    accept();
}

bool LineSettingsDialog::holdsAnotherTable(const QString& path) const {
    LineTableModel file;
    if (SenFile::read(file, SenFile::pathInDataFolder(path)).status != SenFile::ReadStatus::Loaded)
        return false;
    return SenFile::lines(file) != SenFile::lines(*lineTable_);
}

bool LineSettingsDialog::mayReplace(const QString& path) {
    // A file of that name that is no table file (it did not load) is the user's own: ask.
    const SenFile::ReadStatus status = SenFile::status(SenFile::pathInDataFolder(path));
    if (status == SenFile::ReadStatus::Missing || status == SenFile::ReadStatus::Loaded)
        return true;
    return Feedback::instance().confirm(
        this,
        SenFile::fileName(path) +
            QStringLiteral(" は方位線のファイルではありません。上書きしますか？"),
        Feedback::Answer::No);
}

void LineSettingsDialog::openLineFile() {
    Feedback::FileDialogOptions options;
    options.title = QStringLiteral("開く");
    options.filter = QStringLiteral("線設定ﾌｧｲﾙ(*.sen)|*.sen|すべて|*.*");
    options.defaultExt = QStringLiteral("sen");
    options.initialDir = DataFolder::current();
    const QString path = Feedback::instance().openFileName(this, options);
    if (path.isEmpty())
        return;
    SenFile::report(WorkEdits::takeLineSet(work_, SenFile::openedPath(path)), path, this);
}

void LineSettingsDialog::saveLineFileAs() {
    Feedback::FileDialogOptions options;
    options.title = QStringLiteral("名前を付けて保存");
    options.filter = QStringLiteral("線設定ﾌｧｲﾙ(*.sen)|*.sen");
    options.defaultExt = QStringLiteral("sen");
    options.fileName = fileNameEdit_->text();
    options.initialDir = DataFolder::current();
    // The file always goes to the data folder, whatever folder was chosen: ask about the
    // file there that would be replaced. No returns to the dialog for another name.
    QString path;
    for (;;) {
        path = Feedback::instance().saveFileName(this, options);
        if (path.isEmpty())
            return;
        const QString target = SenFile::pathInDataFolder(path);
        if (SenFile::status(target) != SenFile::ReadStatus::Loaded ||
            Feedback::instance().confirm(
                this, QStringLiteral("%1 は既に存在します。\n上書きしますか？").arg(target)))
            break;
        options.fileName = path;
    }
    if (!mayReplace(path))
        return;
    if (checkLineTable(*lineTable_, this) != LineTableVerdict::Passed)
        return;
    if (!SenFile::save(*lineTable_, path, this))
        return;
    WorkEdits::nameLineSet(work_, SenFile::pathInDataFolder(path));
}

int LineSettingsDialog::currentRow() const {
    const int row = lineGrid_->currentIndex().row();
    return row >= 1 ? row : 1;
}

void LineSettingsDialog::insertRow() {
    const int row = currentRow();
    LineRows::insertRow(*lineTable_, row);
    lineTable_->setCell(row, LineTableModel::AngleColumn, QStringLiteral("0"));
}

void LineSettingsDialog::deleteRow() {
    LineRows::deleteRow(*lineTable_, currentRow());
}

void LineSettingsDialog::clearTable() {
    if (!Feedback::instance().confirm(this, QStringLiteral("表の内容をクリアしてよろしいですか？")))
        return;
    for (int row = 1; row < LineTableModel::Rows; ++row)
        for (int col = 1; col < LineTableModel::Columns; ++col)
            lineTable_->setCell(row, col, QString());
}

void LineSettingsDialog::chooseDefaultColor() {
    if (const auto color = Feedback::instance().chooseColor(this, defaultColorPanel_->color())) {
        defaultColorPanel_->setColorRef(ColorRef::fromQColor(*color));
        updateWork();
        emit drawingChanged();
    }
}

void LineSettingsDialog::chooseLabelFont() {
    const QFont current = labelFontLabel_->font();
    const Feedback::FontChoice initial{Fonts::listedFont(current), labelColor()};
    const auto choice = Feedback::instance().chooseFont(this, initial);
    if (!choice)
        return;
    setLabelFont(Fonts::keepFace(choice->font, current), choice->color);
    updateWork();
    emit drawingChanged();
}

void LineSettingsDialog::setLabel2Color(const QColor& color) {
    QPalette palette = label2ColorButton_->palette();
    palette.setColor(QPalette::ButtonText, color);
    label2ColorButton_->setPalette(palette);
}

void LineSettingsDialog::chooseLabel2Color() {
    if (const auto color = Feedback::instance().chooseColor(this, label2Color())) {
        setLabel2Color(*color);
        updateWork();
        emit drawingChanged();
    }
}

void LineSettingsDialog::chooseCellColor(Qt::MouseButton button) {
    const int col = lineGrid_->mouseCol();
    const int row = lineGrid_->mouseRow();
    if (button != Qt::LeftButton || col != LineTableModel::ColorColumn || row < 1 ||
        row >= LineTableModel::Rows || lineTable_->cell(row, LineTableModel::AngleColumn).isEmpty())
        return;
    const QString text = lineTable_->cell(row, col);
    const qint32 preset = LineGridRules::cellColor(text).value_or(defaultColorPanel_->colorRef());
    if (const auto color = Feedback::instance().chooseColor(this, ColorRef::toQColor(preset)))
        lineTable_->setCell(row, col, QString::number(ColorRef::fromQColor(*color)));
}

void LineSettingsDialog::cellEdited(int row, int col) {
    const QString text = lineTable_->cell(row, col);
    if (col == LineTableModel::ColorColumn && row >= 1 && !text.isEmpty() &&
        !checkIntRange(text, 0, 0, 0, this)) {
        lineTable_->setCell(row, col, QString()); // the check has beeped
        return;
    }
    lineGrid_->viewport()->update();
}
