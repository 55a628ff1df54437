/*
 * Lays out the scale form and reads its answer. ask() shows the picked distance and readies the
 * length field, and setLength prefills it. millimetres() passes the typed text to
 * LengthText::parse. When the text ends in a digit, it first appends the unit chosen in the combo.
 */
#include "app/ScaleDialog.h"

#include "controls/DialogButtons.h"
#include "platform/DialogFlags.h"
#include "work/PlanScale.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ScaleDialog::ScaleDialog(QWidget* parent) : QDialog(parent, DialogFlags::fixedBorder) {
    setObjectName(QStringLiteral("scaleDialog"));
    setWindowTitle(QStringLiteral("縮尺と面積"));
    auto* layout = new QVBoxLayout(this);
    pixelsLabel_ = new QLabel(this);
    pixelsLabel_->setObjectName(QStringLiteral("scalePixelsLabel"));
    layout->addWidget(pixelsLabel_);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("実際の長さ(&L):"), this);
    lengthEdit_ = new QLineEdit(this);
    lengthEdit_->setObjectName(QStringLiteral("lengthEdit"));
    label->setBuddy(lengthEdit_);
    unitCombo_ = new QComboBox(this);
    unitCombo_->setObjectName(QStringLiteral("unitCombo"));
    // The combo follows the order of LengthText::units(), so the unitIndex given to setLength
    // indexes that list.
    for (LengthText::Unit unit : LengthText::units())
        unitCombo_->addItem(LengthText::unitName(unit));
    row->addWidget(label);
    row->addWidget(lengthEdit_, 1);
    row->addWidget(unitCombo_);
    layout->addLayout(row);
    auto* buttons = DialogButtons::okCancel(this);
    layout->addWidget(buttons);
}

void ScaleDialog::ask(double pixels) {
    // One decimal: 123.456 pixels reads as 123.5.
    pixelsLabel_->setText(QStringLiteral("2点の間は %1 ピクセルです。").arg(pixels, 0, 'f', 1));
    lengthEdit_->setFocus();
    // Selecting the whole field lets a new length replace the last one at once.
    lengthEdit_->selectAll();
}

void ScaleDialog::setLength(const QString& text, int unitIndex) {
    lengthEdit_->setText(text);
    unitCombo_->setCurrentIndex(unitIndex);
}

std::optional<long double> ScaleDialog::millimetres(QString* error) const {
    QString text = lengthEdit_->text().trimmed();
    // A bare number takes the unit chosen beside it.
    const QString normal = text.normalized(QString::NormalizationForm_KC);
    if (!normal.isEmpty() && normal.back().isDigit())
        text += unitCombo_->currentText();
    const LengthText::Result r = LengthText::parse(text);
    // The caller's string is overwritten even on success, with the parser's error text.
    if (error)
        *error = r.error;
    return r.millimetres;
}
