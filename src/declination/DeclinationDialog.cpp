/*
 * Builds the fixed-layout declination dialog. At creation it loads the place list from Henkaku.dat
 * in the program folder into an editable combo box, then restores the saved form state and copies
 * the current entry into the place and angle fields. Adding, deleting and selecting entries change
 * only the combo box and the fields; the list goes back to the file in done(), for both OK and
 * cancel. The form state is saved in the destructor, and only when the list may be written. Each
 * change to the angle in effect emits drawingChanged.
 */
#include "declination/DeclinationDialog.h"

#include "controls/FormStateSaver.h"
#include "controls/NumericEdit.h"
#include "platform/AppInfo.h"
#include "platform/Feedback.h"
#include "platform/Fonts.h"
#include "platform/SettingsStore.h"
#include "platform/Texts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

DeclinationDialog::DeclinationDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SysF"));
    setWindowTitle(QStringLiteral("偏角の設定"));
    setFont(Fonts::pixelFont(Fonts::PGothic, 12));
    setFixedSize(185, 91);

    GroupBox1 = new QGroupBox(QStringLiteral("偏角の設定"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(4, 0, 177, 87);

    auto label = [this](const QString& name, const QString& text, int y) {
        auto* l = new QLabel(text, GroupBox1);
        l->setObjectName(name);
        l->setGeometry(8, y, 28, 20);
        return l;
    };
    Label1 = label(QStringLiteral("Label1"), QStringLiteral("偏角"), 16);
    placeCombo = new QComboBox(GroupBox1);
    placeCombo->setObjectName(QStringLiteral("HCB"));
    placeCombo->setEditable(true);
    placeCombo->setInsertPolicy(QComboBox::NoInsert);
    placeCombo->setGeometry(36, 16, 133, 20);

    Label2 = label(QStringLiteral("Label2"), QStringLiteral("場所"), 40);
    Edit1 = new QLineEdit(GroupBox1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(36, 40, 72, 20);

    Label3 = label(QStringLiteral("Label3"), QStringLiteral("角度"), 62);
    Edit2 = new NumericEdit(GroupBox1);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setText(QStringLiteral("0.0"));
    // The angle field is for numbers only, so input-method composition is turned off.
    Edit2->setAttribute(Qt::WA_InputMethodEnabled, false);
    Edit2->setGeometry(36, 62, 72, 20);

    AddBtn = new QPushButton(QStringLiteral("追加"), GroupBox1);
    AddBtn->setObjectName(QStringLiteral("AddBtn"));
    AddBtn->setGeometry(114, 40, 55, 20);
    // Without auto-default, pressing Enter in a field does not press 追加 or 削除.
    AddBtn->setAutoDefault(false);
    DelBtn = new QPushButton(QStringLiteral("削除"), GroupBox1);
    DelBtn->setObjectName(QStringLiteral("DelBtn"));
    DelBtn->setGeometry(114, 62, 55, 20);
    DelBtn->setAutoDefault(false);

    RegSave1 = new FormStateSaver(this);
    RegSave1->setObjectName(QStringLiteral("RegSave1"));

    connect(placeCombo, &QComboBox::currentTextChanged, this, &DeclinationDialog::HCBChange);
    connect(AddBtn, &QPushButton::clicked, this, &DeclinationDialog::AddBtnClick);
    connect(DelBtn, &QPushButton::clicked, this, &DeclinationDialog::DelBtnClick);
    // Typing in the angle field updates the drawing directly, without going through the combo box.
    connect(Edit2, &NumericEdit::changed, this, &DeclinationDialog::drawingChanged);

    FormCreate();
}

DeclinationDialog::~DeclinationDialog() {
    FormDestroy();
}

QString DeclinationDialog::henkakuPath() {
    return AppInfo::programFolder() + QStringLiteral("Henkaku.dat");
}

QString DeclinationDialog::declinationText() const {
    return Edit2->text();
}

void DeclinationDialog::setDeclinationText(const QString& text) {
    Edit2->setText(text);
}

void DeclinationDialog::FormCreate() {
    QString error;
    // A missing file counts as a failure here too: it is reported and nothing is restored, though
    // saving can later create it.
    if (list_.load(henkakuPath(), &error) != DeclinationList::LoadStatus::Ok) {
        // The list stays empty and nothing is restored; Edit2 keeps "0.0".
        Feedback::instance().error(this, error);
        return;
    }
    {
        // The combo box would make its first item current on its own; the list starts with
        // nothing selected until the saved selection says otherwise.
        const QSignalBlocker blocker(placeCombo);
        placeCombo->clear();
        placeCombo->addItems(list_.entries);
        placeCombo->setCurrentIndex(-1);
        placeCombo->setEditText(QString());
    }
    FormStateSaver::setKeyName(SettingsStore::appKey());
    // Called after the items are in the box, so a restored selection has entries to point at.
    RegSave1->LoadState();
    // Called explicitly, since the fill above ran with signals blocked. With nothing selected the
    // current text is empty, which clears both fields.
    HCBChange();
}

void DeclinationDialog::HCBChange() {
    // "Tokyo/7.5" gives place "Tokyo" and angle "7.5", while "7.5" alone gives an empty place. The
    // box is editable, so typed text is split the same way as it is typed.
    const DeclinationList::Parts parts = DeclinationList::split(placeCombo->currentText());
    Edit1->setText(parts.place);
    Edit2->setText(parts.angle);
    emit drawingChanged();
}

void DeclinationDialog::AddBtnClick() {
    const QString entry = DeclinationList::join(Edit1->text(), Edit2->text());
    {
        const QSignalBlocker blocker(placeCombo);
        // Duplicates are added as they are.
        placeCombo->addItem(entry);
        QStringList items;
        for (int i = 0; i < placeCombo->count(); ++i)
            items << placeCombo->itemText(i);
        // The first entry matching without regard to case becomes current. If an earlier entry
        // differs only in case, that one is selected, not the new one.
        placeCombo->setCurrentIndex(Texts::indexOfCaseless(items, entry));
    }
    // The new entry shows as selected, but until one is picked again the angle in effect is
    // the empty text, which the drawing reads as 0.
    Edit1->clear();
    Edit2->setText(QString());
    emit drawingChanged();
}

void DeclinationDialog::DelBtnClick() {
    // The first entry cannot be deleted. The fields keep the deleted entry's values until
    // the combo box changes again.
    const QSignalBlocker blocker(placeCombo);
    const int index = placeCombo->currentIndex();
    // Index 0 (the first entry) and -1 (nothing selected) remove nothing.
    if (index > 0)
        placeCombo->removeItem(index);
    // Set under the blocker, so the fields are not refreshed and no drawingChanged is sent.
    placeCombo->setCurrentIndex(placeCombo->count() > 0 ? 0 : -1);
}

void DeclinationDialog::done(int result) {
    // Runs before QDialog::done, so the list is written whether the dialog is accepted or
    // rejected.
    FormClose();
    QDialog::done(result);
}

void DeclinationDialog::FormClose() {
    // The file is rebuilt from the combo box's items in their order, replacing what was loaded.
    list_.entries.clear();
    for (int i = 0; i < placeCombo->count(); ++i)
        list_.entries << placeCombo->itemText(i);
    QString error;
    if (!list_.save(henkakuPath(), &error))
        Feedback::instance().error(this, error);
    // Sent even when the save failed.
    emit drawingChanged();
}

void DeclinationDialog::FormDestroy() {
    // A list that could not be read was never shown: its saved selection stays for the day
    // the file can be read again.
    if (!list_.mayWrite(henkakuPath()))
        return;
    // The key name is set through a static call, so it is set again right before saving.
    FormStateSaver::setKeyName(SettingsStore::appKey());
    RegSave1->SaveState();
}
