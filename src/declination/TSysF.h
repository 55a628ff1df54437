#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;

// "偏角の設定": the declination dialog. HCB holds the list of places ("place/angle"),
// Edit2's text is the declination in effect.
class TSysF : public QDialog {
    Q_OBJECT
public:
    explicit TSysF(QWidget* parent = nullptr);

    QComboBox* HCB = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;

    QString declinationText() const;
    void setDeclinationText(const QString& text);
};
