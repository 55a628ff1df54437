#pragma once

#include "declination/DeclinationList.h"

#include <QDialog>

class FormStateSaver;
class NumericEdit;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "偏角の設定": the declination dialog. placeCombo holds the list of places ("place/angle"),
// the declination edit's text is the declination in effect. Everything done here counts at
// once; the list is written to Henkaku.dat in the data folder (DataFolder) whenever the dialog
// closes.
class DeclinationDialog : public QDialog {
    Q_OBJECT
public:
    explicit DeclinationDialog(QWidget* parent = nullptr);
    ~DeclinationDialog() override;

    QComboBox* placeCombo = nullptr;

    QString declinationText() const;
    void setDeclinationText(const QString& text);
    // The place of the entry last shown or typed.
    QString placeName() const;

    // Henkaku.dat in the data folder.
    static QString listFilePath();

public slots:
    // Makes the entry at index (-1: none) the selected one and shows its place and angle.
    void selectPlace(int index);
    // Copies the combo box's current text into the place and angle fields.
    void showSelectedPlace();
    void addPlace();
    void deletePlace();

signals:
    // The declination in effect may have changed: the drawing should follow.
    void drawingChanged();

protected:
    void done(int result) override;

private:
    void loadList();
    void saveList();
    void storeSelection();

    QGroupBox* declinationBox_ = nullptr;
    QLabel* listCaption_ = nullptr;      // "偏角"
    QLabel* placeNameCaption_ = nullptr; // "場所"
    QLabel* angleCaption_ = nullptr;     // "角度"
    QLineEdit* placeNameEdit_ = nullptr;
    NumericEdit* declinationEdit_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    FormStateSaver* stateSaver_ = nullptr;
    DeclinationList list_;
};
