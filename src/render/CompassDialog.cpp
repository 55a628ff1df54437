/*
 * Builds the modal compass settings window by hand, at fixed pixel positions, and reports each
 * change of its two controls at once. The north-offset scroll bar and the size combo box both feed
 * CB1Change. CB1Change sends compassSizeChanged, updates the degree label and sends changed, so a
 * move of either control reports both values. northOffset and compassSize read the controls
 * directly, and DrawCompass hands them to CompassRose::draw.
 */
#include "render/CompassDialog.h"

#include "platform/Fonts.h"
#include "render/CompassRose.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

CompassDialog::CompassDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CmpF"));
    setWindowTitle(QStringLiteral("コンパスの設定"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    // Fixed size: the child geometries below are absolute and fit within 272 x 188.
    setFixedSize(272, 188);

    GB1 = new QGroupBox(QStringLiteral("真北の設定"), this);
    GB1->setObjectName(QStringLiteral("GB1"));
    GB1->setGeometry(8, 4, 256, 176);

    northOffsetBar = new QScrollBar(Qt::Horizontal, GB1);
    northOffsetBar->setObjectName(QStringLiteral("SBar"));
    // ±89 keeps the offset short of a quarter turn either way.
    northOffsetBar->setRange(-89, 89);
    northOffsetBar->setPageStep(0);
    northOffsetBar->setSingleStep(1);
    northOffsetBar->setValue(0);
    northOffsetBar->setGeometry(16, 28, 224, 17);
    northOffsetBar->setStatusTip(QStringLiteral("真北の方向"));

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

    compassSizeCombo = new QComboBox(GB1);
    compassSizeCombo->setObjectName(QStringLiteral("CB1"));
    compassSizeCombo->setEditable(false);
    compassSizeCombo->addItems({QStringLiteral("60"), QStringLiteral("80"), QStringLiteral("100"),
                   QStringLiteral("140"), QStringLiteral("200")});
    // Selected before the handlers are connected: the box is created at 80 x 80 already.
    compassSizeCombo->setCurrentIndex(1);
    compassSizeCombo->setGeometry(144, 94, 96, 24);

    OKBtn = new QPushButton(QStringLiteral("OK"), GB1);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    OKBtn->setGeometry(88, 136, 80, 28);

    connect(northOffsetBar, &QScrollBar::valueChanged, this, &CompassDialog::CB1Change);
    connect(compassSizeCombo, &QComboBox::currentIndexChanged, this, &CompassDialog::CB1Change);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
}

int CompassDialog::northOffset() const {
    return northOffsetBar->value();
}

int CompassDialog::compassSize() const {
    bool ok = false;
    // toInt fails on an empty text, so with no item selected the size falls back to 80, as it does
    // for a zero or negative number.
    const int size = compassSizeCombo->currentText().toInt(&ok);
    return ok && size > 0 ? size : 80;
}

void CompassDialog::DrawCompass(QImage& target, QPoint topLeft) const {
    CompassRose::draw(target, topLeft, compassSize(), northOffset());
}

void CompassDialog::CB1Change() {
    emit compassSizeChanged(compassSize());
    // The label shows the offset with a degree sign, so -15 gives "-15°".
    Kaku->setText(QString::number(northOffset()) + QStringLiteral("°"));
    emit changed();
}

void CompassDialog::showEvent(QShowEvent* event) {
    // Centred on the screen, not on the main window.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Example: an available area of 1920 x 1040 at the origin has its centre at (959, 519).
        // Taking away half of 272 x 188 puts the top left at (823, 425).
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    QDialog::showEvent(event);
}
