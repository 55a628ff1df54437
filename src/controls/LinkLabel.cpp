/*
 * Makes a label act as a link. Entering swaps the caption colour for the link colour and remembers
 * the old one. The first mouse move shows a separate tool-tip window with the link text, placed at
 * an offset from the pointer, and leaving restores the colour and hides that window. A left press
 * opens target() through Feedback, after mouseDown has been emitted for the press. Every property
 * setter ignores an unchanged value and schedules a repaint otherwise.
 */
#include "controls/LinkLabel.h"

#include "platform/ColorRef.h"
#include "platform/Feedback.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QMouseEvent>

// The link colour starts red, the caption blue, and the hint background takes the system
// info-background colour.
LinkLabel::LinkLabel(QWidget* parent)
    : QLabel(parent), linkColor_(Qt::red), hintColor_(ColorRef::toQColor(ColorRef::infoBackground)),
      hintFont_(QApplication::font()) {
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
    setAutoFillBackground(true);
    setTextColor(Qt::blue);

    // A window of its own, without a parent so that it never joins the label's window;
    // destroyed with the label.
    hintWindow_ = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint |
                                          Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    hintWindow_->setObjectName(QStringLiteral("HintForm"));
    // Showing the hint must not take activation from the label's window.
    hintWindow_->setAttribute(Qt::WA_ShowWithoutActivating);
    hintWindow_->setTextFormat(Qt::PlainText);
    hintWindow_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    hintWindow_->setContentsMargins(2, 2, 0, 0);
    hintWindow_->setAutoFillBackground(true);
    hintWindow_->hide();
}

LinkLabel::~LinkLabel() {
    // Needed because the hint window has no parent that would delete it.
    delete hintWindow_;
}

void LinkLabel::setLinkType(LinkType type) {
    if (type != linkType_) {
        linkType_ = type;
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

void LinkLabel::setHintEnabled(bool on) {
    if (on != hintEnabled_) {
        hintEnabled_ = on;
        update();
    }
}

void LinkLabel::setHintColor(const QColor& color) {
    if (color != hintColor_) {
        hintColor_ = color;
        update();
    }
}

void LinkLabel::setHintFont(const QFont& font) {
    if (font != hintFont_) {
        hintFont_ = font;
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

QColor LinkLabel::textColor() const {
    return palette().color(QPalette::WindowText);
}

void LinkLabel::setTextColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

QColor LinkLabel::backgroundColor() const {
    return palette().color(QPalette::Window);
}

void LinkLabel::setBackgroundColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
}

void LinkLabel::setTransparent(bool on) {
    if (on == transparent_)
        return;
    transparent_ = on;
    // A transparent label stops filling its background, so whatever lies behind it shows through.
    setAutoFillBackground(!on);
    update();
}

QString LinkLabel::target() const {
    // For example, a link x of type Mail gives mailto:x, while type Url passes x unchanged.
    return linkType_ == LinkType::Mail ? QStringLiteral("mailto:") + link_ : link_;
}

void LinkLabel::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    // Saved on each entry, so leaving restores the colour in use at that moment, even one set
    // while the mouse was away.
    savedTextColor_ = textColor();
    setTextColor(linkColor_);
    // repaint rather than update, so the colour change shows at once.
    repaint();
}

void LinkLabel::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    setTextColor(savedTextColor_);
    repaint();
    hideHint();
}

void LinkLabel::mouseMoveEvent(QMouseEvent* event) {
    // The label's own move handling replaces the base's.
    showHint(event->globalPosition().toPoint());
}

void LinkLabel::showHint(QPoint globalPos) {
    // Once the hint is shown, later moves do nothing, so the window stays put; hintShown_ is reset
    // only in hideHint.
    if (!hintEnabled_ || hintShown_)
        return;
    QPalette p = hintWindow_->palette();
    p.setColor(QPalette::Window, hintColor_);
    p.setColor(QPalette::WindowText, Qt::black);
    hintWindow_->setPalette(p);
    hintWindow_->setFont(hintFont_);
    hintWindow_->setText(link_);
    const QFontMetrics metrics(hintFont_);
    // Sized to the text's advance and line height, plus a few pixels that cover the margins set in
    // the constructor.
    hintWindow_->setFixedSize(metrics.horizontalAdvance(link_) + 6, metrics.height() + 3);
    // It stays where it appeared until the mouse leaves or the label is clicked.
    hintWindow_->move(globalPos.x() + hintOffsetX_, globalPos.y() + hintOffsetY_);
    hintWindow_->show();
    hintShown_ = true;
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
    repaint();
    QLabel::mousePressEvent(event);
    // The signal carries the local position and fires for every button, before the left-button
    // check.
    emit mouseDown(event->button(), event->modifiers(), event->position().toPoint());
    if (event->button() != Qt::LeftButton)
        return;
    // The outcome is the shell's concern.
    Feedback::instance().openUrl(target());
    // The hint closes after the link has been handed over.
    hideHint();
}

void LinkLabel::hideHint() {
    if (!hintShown_)
        return;
    hintWindow_->hide();
    hintShown_ = false;
}
