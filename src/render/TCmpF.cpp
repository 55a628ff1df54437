#include "render/TCmpF.h"

#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

TCmpF::TCmpF(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CmpF"));
    setWindowTitle(QStringLiteral("コンパスの設定"));
    auto* layout = new QVBoxLayout(this);
    SBar = new QScrollBar(Qt::Horizontal, this);
    SBar->setObjectName(QStringLiteral("SBar"));
    SBar->setRange(-89, 89);
    SBar->setValue(0);
    Kaku = new QLabel(QStringLiteral("0°"), this);
    Kaku->setObjectName(QStringLiteral("Kaku"));
    CB1 = new QComboBox(this);
    CB1->setObjectName(QStringLiteral("CB1"));
    CB1->addItems({QStringLiteral("60"), QStringLiteral("80"), QStringLiteral("100"),
                   QStringLiteral("140"), QStringLiteral("200")});
    CB1->setCurrentIndex(1);
    layout->addWidget(SBar);
    layout->addWidget(Kaku);
    layout->addWidget(CB1);
}

int TCmpF::northOffset() const { return SBar->value(); }
