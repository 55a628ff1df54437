/*
 * Builds a minimal declination dialog: a place combo box and two line edits stacked vertically.
 * The second edit's text is read and written as the declination.
 */
#include "declination/TSysF.h"

#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>

TSysF::TSysF(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SysF"));
    setWindowTitle(QStringLiteral("偏角の設定"));
    auto* layout = new QVBoxLayout(this);
    HCB = new QComboBox(this);
    HCB->setObjectName(QStringLiteral("HCB"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // The declination reads 0.0 until something sets it.
    Edit2 = new QLineEdit(QStringLiteral("0.0"), this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    layout->addWidget(HCB);
    layout->addWidget(Edit1);
    layout->addWidget(Edit2);
}

QString TSysF::declinationText() const { return Edit2->text(); }

void TSysF::setDeclinationText(const QString& text) { Edit2->setText(text); }
