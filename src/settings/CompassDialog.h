#pragma once

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollBar;
class WorkModel;

// "コンパスの設定": the compass settings dialog. The scroll bar edits the work's north offset
// (-89..89) and the drop-down its compass size, at once: the picture follows while the dialog
// is open. The dialog lives for the whole run and is not saved between runs.
class CompassDialog : public QDialog {
    Q_OBJECT
public:
    explicit CompassDialog(WorkModel& work, QWidget* parent = nullptr);

    int northOffset() const;
    // The size chosen, in pixels (80 until the user picks another).
    int compassSize() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showNorthOffset();
    // The controls show what the work holds.
    void showWork();

    WorkModel& work_;
    QScrollBar* northOffsetBar_ = nullptr;
    QComboBox* compassSizeCombo_ = nullptr;

    QGroupBox* northBox_ = nullptr;
    QLabel* offsetLabel_ = nullptr;
    QLabel* sizeCaption_ = nullptr;
    QPushButton* okButton_ = nullptr;
};
