/*
 * Builds the compass settings dialog at fixed positions: a horizontal scroll bar for the north
 * offset in degrees, a label that shows it, and a box of compass sizes. Both controls call
 * CB1Change, which emits the size, updates the label and emits changed. northOffset and
 * compassSize read the controls directly, so the controls themselves hold the values; DrawCompass
 * hands both to CompassRose.
 */
#include "render/TCmpF.h"

#include "platform/Fonts.h"
#include "render/CompassRose.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

TCmpF::TCmpF(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CmpF"));
    setWindowTitle(QStringLiteral("コンパスの設定"));
    // A fixed-size dialog frame that stays above other windows while the rose is adjusted.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    // The children are placed at absolute coordinates, so the dialog's size is fixed to match.
    setFixedSize(272, 188);

    GB1 = new QGroupBox(QStringLiteral("真北の設定"), this);
    GB1->setObjectName(QStringLiteral("GB1"));
    GB1->setGeometry(8, 4, 256, 176);

    SBar = new QScrollBar(Qt::Horizontal, GB1);
    SBar->setObjectName(QStringLiteral("SBar"));
    // The offset stays within 89 degrees either side of zero.
    SBar->setRange(-89, 89);
    SBar->setPageStep(0);
    SBar->setSingleStep(1);
    SBar->setValue(0);
    SBar->setGeometry(16, 28, 224, 17);
    SBar->setStatusTip(QStringLiteral("真北の方向"));

    // Starts at 0°, the bar's value, since the bar is not yet connected to CB1Change.
    Kaku = new QLabel(QStringLiteral("0°"), GB1);
    Kaku->setObjectName(QStringLiteral("Kaku"));
    Kaku->setFont(Fonts::pixelFont(Fonts::Gothic, 21, true, true));
    QPalette navy = Kaku->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    Kaku->setPalette(navy);
    Kaku->setAlignment(Qt::AlignCenter);
    Kaku->setGeometry(16, 52, 224, 28);

    Label2 = new QLabel(QStringLiteral("コンパスの大きさ"), GB1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(16, 96, 120, 22);

    CB1 = new QComboBox(GB1);
    CB1->setObjectName(QStringLiteral("CB1"));
    CB1->setEditable(false);
    CB1->addItems({QStringLiteral("60"), QStringLiteral("80"), QStringLiteral("100"),
                   QStringLiteral("140"), QStringLiteral("200")});
    // Selected before the handlers are connected: the box is created at 80 x 80 already.
    CB1->setCurrentIndex(1);
    CB1->setGeometry(144, 94, 96, 24);

    OKBtn = new QPushButton(QStringLiteral("OK"), GB1);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    OKBtn->setGeometry(88, 136, 80, 28);

    // Both controls share the one slot, which ignores the value passed and reads the controls
    // again.
    connect(SBar, &QScrollBar::valueChanged, this, &TCmpF::CB1Change);
    connect(CB1, &QComboBox::currentIndexChanged, this, &TCmpF::CB1Change);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
}

int TCmpF::northOffset() const {
    return SBar->value();
}

int TCmpF::compassSize() const {
    bool ok = false;
    const int size = CB1->currentText().toInt(&ok);
    // Falls back to 80 when the text is not a positive integer.
    return ok && size > 0 ? size : 80;
}

void TCmpF::DrawCompass(QImage& target, QPoint topLeft) const {
    CompassRose::draw(target, topLeft, compassSize(), northOffset());
}

// The size is sent before changed, so listeners already have the new size when they repaint.
void TCmpF::CB1Change() {
    emit compassSizeChanged(compassSize());
    Kaku->setText(QString::number(northOffset()) + QStringLiteral("°"));
    emit changed();
}

void TCmpF::showEvent(QShowEvent* event) {
    // Centred on the screen, not on the main window.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Puts the dialog's centre on the centre of the screen's available area.
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    QDialog::showEvent(event);
}
