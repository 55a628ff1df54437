#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPoint>
#include <QString>

enum class LinkType { Url = 0, Mail = 1 };

// A label that behaves like a link: while the mouse is over it the caption takes the link
// colour and a small window beside the mouse shows the address; a left press hands the
// address to the shell. It does all of this in its own mouse handling.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(QWidget* parent = nullptr);
    ~LinkLabel() override;

    LinkType linkType() const { return linkType_; }
    void setLinkType(LinkType type);
    QString link() const { return link_; }
    void setLink(const QString& link);
    QColor linkColor() const { return linkColor_; }
    void setLinkColor(const QColor& color);
    bool hintEnabled() const { return hintEnabled_; }
    void setHintEnabled(bool on);
    QColor hintColor() const { return hintColor_; }
    void setHintColor(const QColor& color);
    QFont hintFont() const { return hintFont_; }
    void setHintFont(const QFont& font);
    int hintOffsetX() const { return hintOffsetX_; }
    void setHintOffsetX(int x);
    int hintOffsetY() const { return hintOffsetY_; }
    void setHintOffsetY(int y);

    // The caption's colour (what the font colour is on the forms).
    QColor textColor() const;
    void setTextColor(const QColor& color);
    // Background.
    QColor backgroundColor() const;
    void setBackgroundColor(const QColor& color);
    bool isTransparent() const { return transparent_; }
    void setTransparent(bool on);

    // What the shell receives: the link, with "mailto:" in front for an e-mail address.
    QString target() const;

    // The address window and whether it is up.
    QWidget* hintWindow() const { return hintWindow_; }
    bool isHintShown() const { return hintShown_; }

signals:
    // Raised for every button press, before the link is opened.
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void showHint(QPoint globalPos);
    void hideHint();

    LinkType linkType_ = LinkType::Url;
    QString link_ = QStringLiteral("http://");
    QColor linkColor_;
    bool hintEnabled_ = true;
    QColor hintColor_;
    QFont hintFont_;
    int hintOffsetX_ = 15;
    int hintOffsetY_ = 15;
    bool transparent_ = false;

    QLabel* hintWindow_;
    bool hintShown_ = false;
    QColor savedTextColor_;
};
