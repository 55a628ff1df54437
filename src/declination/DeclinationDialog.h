#pragma once

#include "declination/DeclinationList.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class FormStateSaver;
class NumericEdit;

// "偏角の設定": the declination dialog. placeCombo holds the list of places ("place/angle"),
// Edit2's text is the declination in effect. Everything done here counts at once; the
// list is written to Henkaku.dat in the program folder whenever the dialog closes.
class DeclinationDialog : public QDialog {
    Q_OBJECT
public:
    explicit DeclinationDialog(QWidget* parent = nullptr);
    ~DeclinationDialog() override;

    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* placeCombo = nullptr;
    QLineEdit* Edit1 = nullptr;
    NumericEdit* Edit2 = nullptr;
    QPushButton* AddBtn = nullptr;
    QPushButton* DelBtn = nullptr;
    FormStateSaver* RegSave1 = nullptr;

    QString declinationText() const;
    void setDeclinationText(const QString& text);

    static QString henkakuPath();

public slots:
    // Copies the combo box's current text into the place and angle fields.
    void HCBChange();
    void AddBtnClick();
    void DelBtnClick();

signals:
    // The declination in effect may have changed: the drawing should follow.
    void drawingChanged();

protected:
    void done(int result) override;

private:
    void FormCreate();
    void FormClose();
    void FormDestroy();

    DeclinationList list_;
};
