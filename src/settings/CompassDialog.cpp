/*
 * Compass settings dialog bound to a WorkModel: the work holds the north offset and the compass
 * size, and the controls mirror them. Moving the bar or picking a size writes to the work through
 * the lambdas; the work's change signals come back through showWork, which sets the controls from
 * the work. The round trip ends because setting the bar to the value it already has emits nothing,
 * and showWork changes the size box only when it shows a different size.
 */
#include "settings/CompassDialog.h"

#include "platform/DialogFlags.h"
#include "platform/Fonts.h"
#include "render/CompassSizes.h"
#include "work/WorkModel.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

CompassDialog::CompassDialog(WorkModel& work, QWidget* parent) : QDialog(parent), work_(work) {
    setObjectName(QStringLiteral("CmpF"));
    setWindowTitle(QStringLiteral("コンパスの設定"));
    // Fixed border flags plus stay on top, so the dialog remains above the main window.
    setWindowFlags(DialogFlags::fixedBorder | Qt::WindowStaysOnTopHint);
    setModal(true);
    setFixedSize(272, 188);

    northBox_ = new QGroupBox(QStringLiteral("真北の設定"), this);
    northBox_->setObjectName(QStringLiteral("northBox"));
    northBox_->setGeometry(8, 4, 256, 176);

    northOffsetBar_ = new QScrollBar(Qt::Horizontal, northBox_);
    northOffsetBar_->setObjectName(QStringLiteral("northOffsetBar"));
    northOffsetBar_->setRange(-89, 89);
    northOffsetBar_->setPageStep(0);
    northOffsetBar_->setSingleStep(1);
    northOffsetBar_->setValue(0);
    northOffsetBar_->setGeometry(16, 28, 224, 17);
    northOffsetBar_->setStatusTip(QStringLiteral("真北の方向"));

    offsetLabel_ = new QLabel(QStringLiteral("0°"), northBox_);
    offsetLabel_->setObjectName(QStringLiteral("offsetLabel"));
    offsetLabel_->setFont(Fonts::pixelFont(Fonts::Gothic, 21, true, true));
    QPalette navy = offsetLabel_->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    offsetLabel_->setPalette(navy);
    offsetLabel_->setAlignment(Qt::AlignCenter);
    offsetLabel_->setGeometry(16, 52, 224, 28);

    sizeCaption_ = new QLabel(QStringLiteral("コンパスの大きさ"), northBox_);
    sizeCaption_->setObjectName(QStringLiteral("sizeCaption"));
    sizeCaption_->setGeometry(16, 96, 120, 22);

    compassSizeCombo_ = new QComboBox(northBox_);
    compassSizeCombo_->setObjectName(QStringLiteral("compassSizeCombo"));
    compassSizeCombo_->setEditable(false);
    // One item per entry of CompassSizes::all, in that order.
    for (const int size : CompassSizes::all)
        compassSizeCombo_->addItem(QString::number(size));
    // Selected before anyone listens: the box is created at the initial size already.
    compassSizeCombo_->setCurrentText(QString::number(CompassSizes::initial));
    compassSizeCombo_->setGeometry(144, 94, 96, 24);

    okButton_ = new QPushButton(QStringLiteral("OK"), northBox_);
    okButton_->setObjectName(QStringLiteral("okButton"));
    okButton_->setDefault(true);
    okButton_->setGeometry(88, 136, 80, 28);

    // The label is updated before the work, so the dialog shows the offset it is about to store.
    connect(northOffsetBar_, &QScrollBar::valueChanged, this, [this] {
        showNorthOffset();
        work_.setNorthOffset(northOffset());
    });
    // The size is parsed from the item's text each time, through compassSize.
    connect(compassSizeCombo_, &QComboBox::currentTextChanged, this,
            [this] { work_.setCompassSize(compassSize()); });
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    // The work's change signals bring its values back into the controls.
    connect(&work_, &WorkModel::northOffsetChanged, this, &CompassDialog::showWork);
    connect(&work_, &WorkModel::compassChanged, this, &CompassDialog::showWork);
    // Runs after the handlers are connected: moving the bar to the work's offset writes that same
    // offset back to the work.
    showWork();
}

void CompassDialog::showWork() {
    northOffsetBar_->setValue(work_.northOffset());
    const QString size = QString::number(work_.compassSize());
    // For example, with the work at 80 and the box at 100 the box moves to 80; a size the box does
    // not list leaves it as it is.
    if (compassSize() != work_.compassSize() && compassSizeCombo_->findText(size) >= 0)
        compassSizeCombo_->setCurrentText(size);
}

int CompassDialog::northOffset() const {
    return northOffsetBar_->value();
}

int CompassDialog::compassSize() const {
    bool ok = false;
    const int size = compassSizeCombo_->currentText().toInt(&ok);
    // Falls back to CompassSizes::initial when the text is not a positive integer.
    return ok && size > 0 ? size : CompassSizes::initial;
}

void CompassDialog::showNorthOffset() {
    offsetLabel_->setText(QString::number(northOffset()) + QStringLiteral("°"));
}

void CompassDialog::showEvent(QShowEvent* event) {
    // Centred on the screen, not on the main window.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Puts the dialog's centre on the centre of the screen's available area.
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    QDialog::showEvent(event);
}
