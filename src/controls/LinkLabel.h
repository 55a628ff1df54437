#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPoint>
#include <QString>

enum class LinkType { tpURL = 0, tpMAIL = 1 };

// A label that behaves like a link: while the mouse is over it the caption takes the link
// colour and a small window beside the mouse shows the address; a left press hands the
// address to the shell. It does all of this in its own mouse handling.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(QWidget* parent = nullptr);
    ~LinkLabel() override;

    LinkType URLType() const { return urlType_; }
    void setURLType(LinkType type);
    QString Link() const { return link_; }
    void setLink(const QString& link);
    QColor LinkColor() const { return linkColor_; }
    void setLinkColor(const QColor& color);
    bool EnableShowHint() const { return enableShowHint_; }
    void setEnableShowHint(bool on);
    QColor HintFormColor() const { return hintFormColor_; }
    void setHintFormColor(const QColor& color);
    QFont HintFormFont() const { return hintFormFont_; }
    void setHintFormFont(const QFont& font);
    int HintOffsetX() const { return hintOffsetX_; }
    void setHintOffsetX(int x);
    int HintOffsetY() const { return hintOffsetY_; }
    void setHintOffsetY(int y);

    QString Caption() const { return text(); }
    void setCaption(const QString& caption);
    // The caption's colour (what the font colour is on the forms).
    QColor FontColor() const;
    void setFontColor(const QColor& color);
    // Background.
    QColor Color() const;
    void setColor(const QColor& color);
    bool Transparent() const { return transparent_; }
    void setTransparent(bool on);

    // What the shell receives: Link, with "mailto:" in front for an e-mail address.
    QString target() const;

    // The address window and whether it is up.
    QWidget* HintForm() const { return hintForm_; }
    bool HintShown() const { return hintShown_; }

signals:
    // Raised for every button press, before the link is opened.
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void MouseMove(QPoint globalPos);
    void hideHint();

    LinkType urlType_ = LinkType::tpURL;
    QString link_ = QStringLiteral("http://");
    QColor linkColor_;
    bool enableShowHint_ = true;
    QColor hintFormColor_;
    QFont hintFormFont_;
    int hintOffsetX_ = 15;
    int hintOffsetY_ = 15;
    bool transparent_ = false;

    QLabel* hintForm_;
    bool hintShown_ = false;
    QColor savedFontColor_;
};
