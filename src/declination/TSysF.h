#pragma once

#include "declination/DeclinationList.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TRegSave;
class TSaNumEdit;

// "偏角の設定": the declination dialog. HCB holds the list of places ("place/angle"),
// Edit2's text is the declination in effect. Everything done here counts at once; the
// list is written to Henkaku.dat in the program folder whenever the dialog closes.
class TSysF : public QDialog {
    Q_OBJECT
public:
    explicit TSysF(QWidget* parent = nullptr);
    ~TSysF() override;

    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* HCB = nullptr;
    QLineEdit* Edit1 = nullptr;
    TSaNumEdit* Edit2 = nullptr;
    QPushButton* AddBtn = nullptr;
    QPushButton* DelBtn = nullptr;
    TRegSave* RegSave1 = nullptr;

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
