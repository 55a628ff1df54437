#pragma once

#include "declination/DeclinationModels.h"
#include "work/WorkModel.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "座標から求める偏角": the declination where the house stands, on a date, by the GSI 2020.0
// quadratic and by WMM2025 side by side. The user picks one and puts it into the angle field
// (この値を使う) or adds it to the list of places under a name (一覧に追加). Both results
// follow every keystroke; bad input is said beside the fields, and in a message when a
// button is pressed, and then nothing changes.
class CoordinateDeclinationDialog : public QDialog {
    Q_OBJECT
public:
    explicit CoordinateDeclinationDialog(QWidget* parent = nullptr);

    // The model whose value the buttons take.
    DeclinationModels::Model chosenModel() const;
    const DeclinationModels::Lookup& lookup() const { return lookup_; }

public slots:
    void recompute();
    void useValue();
    void addToList();

signals:
    // The value for the angle field (one decimal, west positive) and where it came from.
    void valueChosen(const QString& text, const DeclinationOrigin& origin);
    // A new entry for the list of places.
    void placeAdded(const QString& name, const QString& text);

private:
    // The chosen value's text, or none after telling the user why not.
    std::optional<QString> chosenText();

    DeclinationModels::Lookup lookup_;
    std::optional<GeoPoint> shownPoint_;
    QLineEdit* coordinateEdit_ = nullptr;
    QLineEdit* dateEdit_ = nullptr;
    QLabel* inputMessage_ = nullptr;
    QRadioButton* gsiChoice_ = nullptr;
    QRadioButton* wmmChoice_ = nullptr;
    QLabel* gsiValue_ = nullptr;
    QLabel* wmmValue_ = nullptr;
    QLineEdit* placeNameEdit_ = nullptr;
    QPushButton* useButton_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};
