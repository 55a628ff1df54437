#pragma once

#include <QDialog>
#include <QSizeF>

#include <optional>

class QComboBox;
class QLineEdit;

// Asks the real proportions of the paper whose corners were picked: A4 or A3, upright or
// lying, or a width and height.
class StraightenDialog : public QDialog {
    Q_OBJECT
public:
    explicit StraightenDialog(QWidget* parent = nullptr);

    // The paper's index in PaperStraightener::papers(), or its count for a size typed.
    void setPaper(int index);
    void setSize(const QString& width, const QString& height);
    // Width × height; none with the message when the size typed is no size.
    std::optional<QSizeF> proportions(QString* error = nullptr) const;

private:
    // The size fields are for a size typed; a paper fills them with its own.
    void followPaper(int index);

    QComboBox* paperCombo_ = nullptr;
    QLineEdit* widthEdit_ = nullptr;
    QLineEdit* heightEdit_ = nullptr;
};
