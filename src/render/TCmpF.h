#pragma once

#include <QDialog>
#include <QImage>
#include <QPoint>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollBar;

// "コンパスの設定": the compass settings dialog. SBar's position is the north offset
// (-89..89), CB1 the compass size. The controls are the stored compass state; the dialog
// lives for the whole run and is not saved between runs.
class TCmpF : public QDialog {
    Q_OBJECT
public:
    explicit TCmpF(QWidget* parent = nullptr);

    QGroupBox* GB1 = nullptr;
    QScrollBar* SBar = nullptr;
    QLabel* Kaku = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* CB1 = nullptr;
    QPushButton* OKBtn = nullptr;

    int northOffset() const;
    // The size chosen in CB1, in pixels (80 until the user picks another).
    int compassSize() const;

    // Draws the rose at its current size and north offset with its top left at topLeft.
    void DrawCompass(QImage& target, QPoint topLeft) const;

public slots:
    // Shared by SBar and CB1: sizes the compass box, shows the offset and asks for a
    // repaint so the rose and the lines follow the scroll bar while the dialog is open.
    void CB1Change();

signals:
    void compassSizeChanged(int size);
    void changed();

protected:
    void showEvent(QShowEvent* event) override;
};
