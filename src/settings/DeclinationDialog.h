#pragma once

#include <QDialog>

class CoordinateDeclinationDialog;
struct DeclinationOrigin;
class FormStateSaver;
class NumericEdit;
class PlaceList;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class WorkModel;

// "偏角の設定": the declination dialog. Its drop-down holds the user's list of places
// ("place/angle", PlaceList); the entry shown and the angle field are the work's place and
// declination, and every edit here counts at once. The list is written to Henkaku.dat in the
// data folder whenever the dialog closes, and the entry selected is kept in the settings
// store, which a new work starts from (Preferences).
class DeclinationDialog : public QDialog {
    Q_OBJECT
public:
    DeclinationDialog(WorkModel& work, PlaceList& places, QWidget* parent = nullptr);
    ~DeclinationDialog() override;

    QString declinationText() const;
    void setDeclinationText(const QString& text);
    // The place of the entry last shown or typed.
    QString placeName() const;
    // The entries of the list.
    QStringList places() const;

public slots:
    // Makes the entry at index (-1: none) the selected one and shows its place and angle.
    void selectPlace(int index);
    // Copies the combo box's current text into the place and angle fields.
    void showSelectedPlace();
    void addPlace();
    void deletePlace();
    // "座標から求める…": the declination from coordinates and a date.
    void showCoordinateDialog();
    // A computed value becomes the angle in effect, as a typed one would, and the work keeps
    // where it came from.
    void useComputedValue(const QString& text, const DeclinationOrigin& origin);
    // Appends the entry name/text to the list and writes the list at once: the form may have
    // been opened from the toolbar, without this dialog ever closing.
    void addComputedPlace(const QString& name, const QString& text);

signals:
    // The declination in effect may have changed: the drawing should follow.
    void drawingChanged();

protected:
    void done(int result) override;

private:
    // The drop-down lists the places; the entry shown stays the work's.
    void showPlaces();
    // The list follows the drop-down.
    void updatePlaces();
    void saveList();
    void storeSelection();
    // The work follows the fields, and the fields the work.
    void updateWork();
    void showWork();

    WorkModel& work_;
    PlaceList& places_;
    QComboBox* placeCombo_ = nullptr;
    bool updatingWork_ = false;
    bool updatingPlaces_ = false;

    QGroupBox* declinationBox_ = nullptr;
    QLabel* listCaption_ = nullptr;      // "偏角"
    QLabel* placeNameCaption_ = nullptr; // "場所"
    QLabel* angleCaption_ = nullptr;     // "角度"
    QLineEdit* placeNameEdit_ = nullptr;
    NumericEdit* declinationEdit_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    QPushButton* coordinateButton_ = nullptr;
    CoordinateDeclinationDialog* coordinateDialog_ = nullptr;
    FormStateSaver* stateSaver_ = nullptr;
};
