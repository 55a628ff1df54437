#include "app/AboutDialog.h"

#include "app/ImageList.h"
#include "app/MakerLink.h"
#include "controls/LinkLabel.h"
#include "platform/AppInfo.h"
#include "platform/ColorRef.h"
#include "platform/Fonts.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {

void setTextColor(QWidget* w, qint32 ref) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, ColorRef::toQColor(ref));
    w->setPalette(p);
}

} // namespace

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("バージョン情報"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(298, 127);
    setFont(Fonts::pixelFont(Fonts::PGothic, 12));

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 8, 281, 89);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(2);
    Panel1->setAutoFillBackground(true);
    QPalette pp = Panel1->palette();
    pp.setColor(QPalette::Window, ColorRef::toQColor(ColorRef::navy));
    Panel1->setPalette(pp);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(8, 8, 57, 57);
    ProgramIcon->setScaledContents(true);
    ProgramIcon->setPixmap(ImageList::programIcon(64));

    ProductName = new QLabel(Panel1);
    ProductName->setObjectName(QStringLiteral("ProductName"));
    ProductName->move(88, 40);
    ProductName->setFont(Fonts::pixelFont(Fonts::PMincho, 19, true, true));
    setTextColor(ProductName, ColorRef::white);

    CopyR = new QLabel(Panel1);
    CopyR->setObjectName(QStringLiteral("CopyR"));
    CopyR->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    CopyR->setFont(Fonts::pixelFont(Fonts::TimesNewRoman, 13, true, true));
    setTextColor(CopyR, ColorRef::white);

    URLLink = new LinkLabel(Panel1);
    URLLink->setObjectName(QStringLiteral("URLLink"));
    MakerLink::setUp(URLLink);
    URLLink->move(96, 16);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(103, 100, 75, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    FormCreate();

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void AboutDialog::FormCreate() {
    ProductName->setText(AppInfo::title() + u' ');
    ProductName->adjustSize();
    CopyR->setText(AppInfo::creditLine());
    const int h = CopyR->sizeHint().height();
    CopyR->setGeometry(2, Panel1->height() - h - 4, Panel1->width() - 4, h);
}
