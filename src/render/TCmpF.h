#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QScrollBar;

// "コンパスの設定": the compass settings dialog. SBar's position is the north offset
// (-89..89), CB1 the compass size.
class TCmpF : public QDialog {
    Q_OBJECT
public:
    explicit TCmpF(QWidget* parent = nullptr);

    QScrollBar* SBar = nullptr;
    QLabel* Kaku = nullptr;
    QComboBox* CB1 = nullptr;

    int northOffset() const;
};
