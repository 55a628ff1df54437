/*
 * Builds the about box by hand from fixed pixel geometry: a raised navy panel that holds the
 * program icon, the product name, the credit line and the maker's link, with an OK button below
 * that accepts the dialog. When made, the dialog centres itself on the primary screen. The name
 * and credit labels are sized only on the first show. openHomePage drives the link by sending it a
 * synthetic left press.
 */
#include "app/AboutDialog.h"

#include "app/ImageList.h"
#include "app/MakerLink.h"
#include "controls/LinkLabel.h"
#include "platform/AppInfo.h"
#include "platform/ColorRef.h"
#include "platform/DialogFlags.h"
#include "platform/Fonts.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

namespace {

void setTextColor(QWidget* w, qint32 ref) {
    // Only WindowText changes, so the label's other colours stay as inherited.
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, ColorRef::toQColor(ref));
    w->setPalette(p);
}

} // namespace

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("aboutDialog"));
    setWindowTitle(QStringLiteral("バージョン情報"));
    setWindowFlags(DialogFlags::fixedBorder);
    setFixedSize(298, 127);
    setFont(Fonts::pixelFont(Fonts::PGothic, 12));

    panel_ = new QFrame(this);
    panel_->setObjectName(QStringLiteral("panel"));
    panel_->setGeometry(8, 8, 281, 89);
    panel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel_->setLineWidth(2);
    panel_->setAutoFillBackground(true);
    QPalette pp = panel_->palette();
    pp.setColor(QPalette::Window, ColorRef::toQColor(ColorRef::navy));
    panel_->setPalette(pp);

    iconLabel_ = new QLabel(panel_);
    iconLabel_->setObjectName(QStringLiteral("iconLabel"));
    iconLabel_->setGeometry(8, 8, 57, 57);
    // The icon is asked for at 64 pixels and scaled down to the 57 x 57 label.
    iconLabel_->setScaledContents(true);
    iconLabel_->setPixmap(ImageList::programIcon(64));

    productNameLabel_ = new QLabel(panel_);
    productNameLabel_->setObjectName(QStringLiteral("productNameLabel"));
    productNameLabel_->move(88, 40);
    productNameLabel_->setFont(Fonts::pixelFont(Fonts::PMincho, 19, true, true));
    setTextColor(productNameLabel_, ColorRef::white);

    creditLabel_ = new QLabel(panel_);
    creditLabel_->setObjectName(QStringLiteral("creditLabel"));
    creditLabel_->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    creditLabel_->setFont(Fonts::pixelFont(Fonts::TimesNewRoman, 13, true, true));
    setTextColor(creditLabel_, ColorRef::white);

    homePageLink_ = new LinkLabel(panel_);
    homePageLink_->setObjectName(QStringLiteral("homePageLink"));
    MakerLink::setUp(homePageLink_);
    homePageLink_->move(96, 16);

    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    okButton_->setObjectName(QStringLiteral("okButton"));
    okButton_->setGeometry(103, 100, 75, 25);
    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);

    // The trailing space is part of the text that adjustSize measures in showEvent.
    productNameLabel_->setText(AppInfo::title() + u' ');
    creditLabel_->setText(AppInfo::creditLine());

    // Centring uses the fixed 298 x 127 rect. Without a primary screen the dialog keeps its
    // default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void AboutDialog::showEvent(QShowEvent* event) {
    // Sized here, not when made at start-up: measuring the two texts loads their fonts.
    if (!textsPlaced_) {
        // Set before measuring, so later shows leave the labels where the first one put them.
        textsPlaced_ = true;
        productNameLabel_->adjustSize();
        const int h = creditLabel_->sizeHint().height();
        // The credit line spans the panel less 2 pixels on each side and ends 4 pixels above its
        // bottom: with the panel height of 89 and a hint of 17, it starts at y = 68.
        creditLabel_->setGeometry(2, panel_->height() - h - 4, panel_->width() - 4, h);
    }
    QDialog::showEvent(event);
}

void AboutDialog::openHomePage() {
    // The press lands on the link's top-left corner, given both locally and globally. Only a press
    // is sent, with no release after it.
    const QPointF at(0, 0);
    QMouseEvent press(QEvent::MouseButtonPress, at, homePageLink_->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(homePageLink_, &press);
}
