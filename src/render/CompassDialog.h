#pragma once

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollBar;

// "コンパスの設定": the compass settings dialog. northOffsetBar's position is the north offset
// (-89..89), compassSizeCombo the compass size. The main window follows both controls while
// the dialog is open. The controls are the stored compass state; the dialog lives for the
// whole run and is not saved between runs.
class CompassDialog : public QDialog {
    Q_OBJECT
public:
    explicit CompassDialog(QWidget* parent = nullptr);

    QScrollBar* northOffsetBar = nullptr;
    QComboBox* compassSizeCombo = nullptr;

    int northOffset() const;
    // The size chosen in compassSizeCombo, in pixels (80 until the user picks another).
    int compassSize() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showNorthOffset();

    QGroupBox* northBox_ = nullptr;
    QLabel* offsetLabel_ = nullptr;
    QLabel* sizeCaption_ = nullptr;
    QPushButton* okButton_ = nullptr;
};
