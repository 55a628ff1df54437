#pragma once

#include <QDialog>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;

// Asks the real distance between the two points picked on the plan: a number with the unit
// chosen beside it, or typed after it ("3.64m", "12尺").
class ScaleDialog : public QDialog {
    Q_OBJECT
public:
    explicit ScaleDialog(QWidget* parent = nullptr);

    // Starts from the distance in pixels between the points.
    void ask(double pixels);
    void setLength(const QString& text, int unitIndex = 0);
    // The length in millimetres; none with the message when the text is no length.
    std::optional<long double> millimetres(QString* error = nullptr) const;

private:
    QLabel* pixelsLabel_ = nullptr;
    QLineEdit* lengthEdit_ = nullptr;
    QComboBox* unitCombo_ = nullptr;
};
