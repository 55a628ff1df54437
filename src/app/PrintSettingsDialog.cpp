/*
 * Builds the print settings form and converts between it and PrintSettings. setSettings fills the
 * three text fields and the size choice, then puts the focus in the first field. settings() reads
 * them back with surrounding whitespace trimmed. A fresh form starts on Fit until setSettings is
 * called.
 */
#include "app/PrintSettingsDialog.h"

#include "controls/DialogButtons.h"
#include "platform/DialogFlags.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

PrintSettingsDialog::PrintSettingsDialog(QWidget* parent)
    : QDialog(parent, DialogFlags::fixedBorder) {
    setObjectName(QStringLiteral("printSettingsDialog"));
    setWindowTitle(QStringLiteral("印刷の設定"));
    auto* layout = new QVBoxLayout(this);

    auto* names = new QFormLayout;
    clientEdit_ = new QLineEdit(this);
    clientEdit_->setObjectName(QStringLiteral("printClientEdit"));
    // Gives the form its width; the other fields in the same form column follow it.
    clientEdit_->setMinimumWidth(260);
    names->addRow(QStringLiteral("お客様・物件(&C):"), clientEdit_);
    consultantEdit_ = new QLineEdit(this);
    consultantEdit_->setObjectName(QStringLiteral("printConsultantEdit"));
    names->addRow(QStringLiteral("担当(&T):"), consultantEdit_);
    noteEdit_ = new QPlainTextEdit(this);
    noteEdit_->setObjectName(QStringLiteral("printNoteEdit"));
    // Tab moves on to the next field instead of typing a tab into the note.
    noteEdit_->setTabChangesFocus(true);
    // Three text lines plus 12 pixels for frame and margins: at a line spacing of 16 the box is 16
    // × 3 + 12 = 60 pixels high.
    noteEdit_->setFixedHeight(noteEdit_->fontMetrics().lineSpacing() * 3 + 12);
    names->addRow(QStringLiteral("備考(&N):"), noteEdit_);
    layout->addLayout(names);

    auto* scale = new QGroupBox(QStringLiteral("図面の大きさ"), this);
    auto* scaleLayout = new QVBoxLayout(scale);
    fitButton_ = new QRadioButton(QStringLiteral("用紙に合わせる(&F)"), scale);
    fitButton_->setObjectName(QStringLiteral("fitPaperButton"));
    actualButton_ = new QRadioButton(QStringLiteral("原寸(&A)"), scale);
    actualButton_->setObjectName(QStringLiteral("actualSizeButton"));
    scaleLayout->addWidget(fitButton_);
    scaleLayout->addWidget(actualButton_);
    auto* hint = new QLabel(QStringLiteral("原寸: 図面の1画素を、図面の解像度の1ドットとして"
                                           "印刷します（A4かA3）。"),
                            scale);
    hint->setWordWrap(true);
    scaleLayout->addWidget(hint);
    layout->addWidget(scale);

    auto* buttons = DialogButtons::okCancel(this);
    layout->addWidget(buttons);
    // Fit is the choice until setSettings puts the work's own in.
    fitButton_->setChecked(true);
}

void PrintSettingsDialog::setSettings(const PrintSettings& settings) {
    clientEdit_->setText(settings.client);
    consultantEdit_->setText(settings.consultant);
    noteEdit_->setPlainText(settings.note);
    (settings.paperScale == PaperScale::Actual ? actualButton_ : fitButton_)->setChecked(true);
    // Focus returns to the first field each time settings are put in.
    clientEdit_->setFocus();
}

PrintSettings PrintSettingsDialog::settings() const {
    PrintSettings settings;
    // Trimmed, so a field of only spaces is stored as empty.
    settings.client = clientEdit_->text().trimmed();
    settings.consultant = consultantEdit_->text().trimmed();
    settings.note = noteEdit_->toPlainText().trimmed();
    // Fit unless Actual is checked.
    settings.paperScale = actualButton_->isChecked() ? PaperScale::Actual : PaperScale::Fit;
    return settings;
}
