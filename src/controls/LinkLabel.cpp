#include "controls/LinkLabel.h"

#include "platform/ColorRef.h"
#include "platform/Feedback.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QMouseEvent>

LinkLabel::LinkLabel(QWidget* parent)
    : QLabel(parent), linkColor_(Qt::red), hintFormColor_(ColorRef::toQColor(ColorRef::clInfoBk)),
      hintFormFont_(QApplication::font()) {
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
    setAutoFillBackground(true);
    setFontColor(Qt::blue);

    // A window of its own, without a parent so that it never joins the label's window;
    // destroyed with the label.
    hintForm_ = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint |
                                        Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    hintForm_->setObjectName(QStringLiteral("HintForm"));
    hintForm_->setAttribute(Qt::WA_ShowWithoutActivating);
    hintForm_->setTextFormat(Qt::PlainText);
    hintForm_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    hintForm_->setContentsMargins(2, 2, 0, 0);
    hintForm_->setAutoFillBackground(true);
    hintForm_->hide();
}

LinkLabel::~LinkLabel() {
    delete hintForm_;
}

void LinkLabel::setURLType(LinkType type) {
    if (type != urlType_) {
        urlType_ = type;
        update();
    }
}

void LinkLabel::setLink(const QString& link) {
    if (link != link_) {
        link_ = link;
        update();
    }
}

void LinkLabel::setLinkColor(const QColor& color) {
    if (color != linkColor_) {
        linkColor_ = color;
        update();
    }
}

void LinkLabel::setEnableShowHint(bool on) {
    if (on != enableShowHint_) {
        enableShowHint_ = on;
        update();
    }
}

void LinkLabel::setHintFormColor(const QColor& color) {
    if (color != hintFormColor_) {
        hintFormColor_ = color;
        update();
    }
}

void LinkLabel::setHintFormFont(const QFont& font) {
    if (font != hintFormFont_) {
        hintFormFont_ = font;
        update();
    }
}

void LinkLabel::setHintOffsetX(int x) {
    if (x != hintOffsetX_) {
        hintOffsetX_ = x;
        update();
    }
}

void LinkLabel::setHintOffsetY(int y) {
    if (y != hintOffsetY_) {
        hintOffsetY_ = y;
        update();
    }
}

void LinkLabel::setCaption(const QString& caption) {
    setText(caption);
}

QColor LinkLabel::FontColor() const {
    return palette().color(QPalette::WindowText);
}

void LinkLabel::setFontColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

QColor LinkLabel::Color() const {
    return palette().color(QPalette::Window);
}

void LinkLabel::setColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
}

void LinkLabel::setTransparent(bool on) {
    if (on == transparent_)
        return;
    transparent_ = on;
    setAutoFillBackground(!on);
    update();
}

QString LinkLabel::target() const {
    return urlType_ == LinkType::tpMAIL ? QStringLiteral("mailto:") + link_ : link_;
}

void LinkLabel::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    savedFontColor_ = FontColor();
    setFontColor(linkColor_);
    repaint();
}

void LinkLabel::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    setFontColor(savedFontColor_);
    repaint();
    hideHint();
}

void LinkLabel::mouseMoveEvent(QMouseEvent* event) {
    // The label's own move handling replaces the base's.
    MouseMove(event->globalPosition().toPoint());
}

void LinkLabel::MouseMove(QPoint globalPos) {
    if (!enableShowHint_ || hintShown_)
        return;
    QPalette p = hintForm_->palette();
    p.setColor(QPalette::Window, hintFormColor_);
    p.setColor(QPalette::WindowText, Qt::black);
    hintForm_->setPalette(p);
    hintForm_->setFont(hintFormFont_);
    hintForm_->setText(link_);
    const QFontMetrics metrics(hintFormFont_);
    hintForm_->setFixedSize(metrics.horizontalAdvance(link_) + 6, metrics.height() + 3);
    // It stays where it appeared until the mouse leaves or the label is clicked.
    hintForm_->move(globalPos.x() + hintOffsetX_, globalPos.y() + hintOffsetY_);
    hintForm_->show();
    hintShown_ = true;
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
    repaint();
    QLabel::mousePressEvent(event);
    emit mouseDown(event->button(), event->modifiers(), event->position().toPoint());
    if (event->button() != Qt::LeftButton)
        return;
    // The outcome is the shell's concern.
    Feedback::instance().openUrl(target());
    hideHint();
}

void LinkLabel::hideHint() {
    if (!hintShown_)
        return;
    hintForm_->hide();
    hintShown_ = false;
}
