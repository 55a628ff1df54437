#pragma once

#include <QDialog>
#include <QImage>
#include <QPoint>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollBar;

// "コンパスの設定": the compass settings dialog. northOffsetBar's position is the north offset
// (-89..89), compassSizeCombo the compass size. The controls are the stored compass state; the dialog
// lives for the whole run and is not saved between runs.
class CompassDialog : public QDialog {
    Q_OBJECT
public:
    explicit CompassDialog(QWidget* parent = nullptr);

    QGroupBox* GB1 = nullptr;
    QScrollBar* northOffsetBar = nullptr;
    QLabel* Kaku = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* compassSizeCombo = nullptr;
    QPushButton* OKBtn = nullptr;

    int northOffset() const;
    // The size chosen in compassSizeCombo, in pixels (80 until the user picks another).
    int compassSize() const;

    // Draws the rose at its current size and north offset with its top left at topLeft.
    void DrawCompass(QImage& target, QPoint topLeft) const;

public slots:
    // Shared by northOffsetBar and compassSizeCombo: sizes the compass box, shows the offset and asks for a
    // repaint so the rose and the lines follow the scroll bar while the dialog is open.
    void CB1Change();

signals:
    void compassSizeChanged(int size);
    void changed();

protected:
    void showEvent(QShowEvent* event) override;
};
