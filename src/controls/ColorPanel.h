#pragma once

#include <QFrame>
#include <QtGlobal>

// A panel showing a colour: the stand-in for the forms' coloured panels. The colour is kept
// as a stored colour value (0x00BBGGRR, system colours negative).
class ColorPanel : public QFrame {
    Q_OBJECT
public:
    explicit ColorPanel(QWidget* parent = nullptr);

    qint32 colorRef() const { return colorRef_; }
    void setColorRef(qint32 ref);
    QColor color() const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    qint32 colorRef_;
};
