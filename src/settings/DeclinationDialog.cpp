#include "settings/DeclinationDialog.h"

#include "controls/CodePageValidator.h"
#include "controls/FormStateSaver.h"
#include "controls/NumericEdit.h"
#include "declination/DeclinationList.h"
#include "declination/PlaceList.h"
#include "platform/Feedback.h"
#include "platform/Fonts.h"
#include "platform/SettingsStore.h"
#include "platform/StoredNames.h"
#include "platform/Texts.h"
#include "settings/CoordinateDeclinationDialog.h"
#include "work/WorkEdits.h"
#include "work/WorkModel.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>

DeclinationDialog::DeclinationDialog(WorkModel& work, PlaceList& places, QWidget* parent)
    : QDialog(parent), work_(work), places_(places) {
    setObjectName(StoredNames::declinationForm);
    setWindowTitle(QStringLiteral("偏角の設定"));
    setFont(Fonts::pixelFont(Fonts::PGothic, 12));
    // Below the list, room for the button that computes a declination from coordinates.
    setFixedSize(185, 117);

    declinationBox_ = new QGroupBox(QStringLiteral("偏角の設定"), this);
    declinationBox_->setObjectName(QStringLiteral("declinationBox"));
    declinationBox_->setGeometry(4, 0, 177, 87);

    auto caption = [this](const QString& name, const QString& text, int y) {
        auto* l = new QLabel(text, declinationBox_);
        l->setObjectName(name);
        l->setGeometry(8, y, 28, 20);
        return l;
    };
    listCaption_ = caption(QStringLiteral("listCaption"), QStringLiteral("偏角"), 16);
    placeCombo_ = new QComboBox(declinationBox_);
    placeCombo_->setObjectName(StoredNames::placeCombo);
    placeCombo_->setEditable(true);
    placeCombo_->setInsertPolicy(QComboBox::NoInsert);
    placeCombo_->setGeometry(36, 16, 133, 20);
    // Henkaku.dat is code page 932 text.
    CodePageValidator::guard(placeCombo_->lineEdit());

    placeNameCaption_ = caption(QStringLiteral("placeNameCaption"), QStringLiteral("場所"), 40);
    placeNameEdit_ = new QLineEdit(declinationBox_);
    placeNameEdit_->setObjectName(StoredNames::placeName);
    placeNameEdit_->setGeometry(36, 40, 72, 20);
    CodePageValidator::guard(placeNameEdit_);

    angleCaption_ = caption(QStringLiteral("angleCaption"), QStringLiteral("角度"), 62);
    declinationEdit_ = new NumericEdit(declinationBox_);
    declinationEdit_->setObjectName(QStringLiteral("declinationEdit"));
    declinationEdit_->setText(QStringLiteral("0.0"));
    declinationEdit_->setAttribute(Qt::WA_InputMethodEnabled, false);
    declinationEdit_->setGeometry(36, 62, 72, 20);

    addButton_ = new QPushButton(QStringLiteral("追加"), declinationBox_);
    addButton_->setObjectName(QStringLiteral("addButton"));
    addButton_->setGeometry(114, 40, 55, 20);
    addButton_->setAutoDefault(false);
    deleteButton_ = new QPushButton(QStringLiteral("削除"), declinationBox_);
    deleteButton_->setObjectName(QStringLiteral("deleteButton"));
    deleteButton_->setGeometry(114, 62, 55, 20);
    deleteButton_->setAutoDefault(false);

    coordinateButton_ = new QPushButton(QStringLiteral("座標から求める…"), this);
    coordinateButton_->setObjectName(QStringLiteral("coordinateButton"));
    coordinateButton_->setGeometry(8, 91, 169, 22);
    coordinateButton_->setAutoDefault(false);

    stateSaver_ = new FormStateSaver(this);

    connect(placeCombo_, &QComboBox::currentTextChanged, this,
            &DeclinationDialog::showSelectedPlace);
    connect(addButton_, &QPushButton::clicked, this, &DeclinationDialog::addPlace);
    connect(deleteButton_, &QPushButton::clicked, this, &DeclinationDialog::deletePlace);
    connect(coordinateButton_, &QPushButton::clicked, this,
            &DeclinationDialog::showCoordinateDialog);
    connect(declinationEdit_, &NumericEdit::changed, this, [this] {
        updateWork();
        emit drawingChanged();
    });
    connect(&work_, &WorkModel::declinationChanged, this, &DeclinationDialog::showWork);
    connect(&places_, &PlaceList::changed, this, &DeclinationDialog::showPlaces);

    showPlaces();
    showWork();
}

void DeclinationDialog::updateWork() {
    const QScopedValueRollback<bool> guard(updatingWork_, true);
    work_.setDeclinationText(declinationEdit_->text());
    work_.setPlaceEntry(placeCombo_->currentText());
}

void DeclinationDialog::showWork() {
    if (updatingWork_)
        return;
    if (declinationEdit_->text() != work_.declinationText())
        declinationEdit_->setText(work_.declinationText());
    if (placeCombo_->currentText() == work_.placeEntry())
        return;
    const QSignalBlocker blocker(placeCombo_);
    const int index = placeCombo_->findText(work_.placeEntry());
    placeCombo_->setCurrentIndex(index);
    if (index < 0)
        placeCombo_->setEditText(work_.placeEntry());
    else
        placeNameEdit_->setText(DeclinationList::split(work_.placeEntry()).place);
}

QStringList DeclinationDialog::places() const {
    QStringList items;
    for (int i = 0; i < placeCombo_->count(); ++i)
        items << placeCombo_->itemText(i);
    return items;
}

void DeclinationDialog::showPlaces() {
    if (updatingPlaces_ || places() == places_.entries())
        return;
    {
        // The combo box would make its first item current on its own; the entry shown stays
        // the work's.
        const QSignalBlocker blocker(placeCombo_);
        placeCombo_->clear();
        placeCombo_->addItems(places_.entries());
        placeCombo_->setCurrentIndex(-1);
        placeCombo_->setEditText(QString());
    }
    showWork();
}

void DeclinationDialog::updatePlaces() {
    const QScopedValueRollback<bool> guard(updatingPlaces_, true);
    places_.setEntries(places());
}

DeclinationDialog::~DeclinationDialog() {
    storeSelection();
}

QString DeclinationDialog::declinationText() const {
    return declinationEdit_->text();
}

void DeclinationDialog::setDeclinationText(const QString& text) {
    declinationEdit_->setText(text);
    updateWork();
    // While the dialog is open the user may be typing into the field.
    if (!isVisible())
        WorkEdits::settleDeclination(work_);
}

QString DeclinationDialog::placeName() const {
    return placeNameEdit_->text();
}

void DeclinationDialog::selectPlace(int index) {
    {
        const QSignalBlocker blocker(placeCombo_);
        placeCombo_->setCurrentIndex(index);
    }
    showSelectedPlace();
}

void DeclinationDialog::showSelectedPlace() {
    const DeclinationList::Parts parts = DeclinationList::split(placeCombo_->currentText());
    placeNameEdit_->setText(parts.place);
    declinationEdit_->setText(parts.angle);
    updateWork();
    emit drawingChanged();
}

void DeclinationDialog::addPlace() {
    const QString entry = DeclinationList::join(placeNameEdit_->text(), declinationEdit_->text());
    {
        const QSignalBlocker blocker(placeCombo_);
        placeCombo_->addItem(entry);
        placeCombo_->setCurrentIndex(Texts::indexOfCaseless(places(), entry));
    }
    updatePlaces();
    // The new entry shows as selected, but until one is picked again the angle in effect is
    // the empty text, which the drawing reads as 0.
    placeNameEdit_->clear();
    declinationEdit_->setText(QString());
    updateWork();
    emit drawingChanged();
}

void DeclinationDialog::deletePlace() {
    // The first entry cannot be deleted. The fields keep the deleted entry's values until
    // the combo box changes again.
    const QSignalBlocker blocker(placeCombo_);
    const int index = placeCombo_->currentIndex();
    if (index > 0)
        placeCombo_->removeItem(index);
    updatePlaces();
    placeCombo_->setCurrentIndex(placeCombo_->count() > 0 ? 0 : -1);
    work_.setPlaceEntry(placeCombo_->currentText());
}

void DeclinationDialog::showCoordinateDialog() {
    if (!coordinateDialog_) {
        coordinateDialog_ = new CoordinateDeclinationDialog(this);
        connect(coordinateDialog_, &CoordinateDeclinationDialog::valueChosen, this,
                &DeclinationDialog::useComputedValue);
        connect(coordinateDialog_, &CoordinateDeclinationDialog::placeAdded, this,
                &DeclinationDialog::addComputedPlace);
    }
    Feedback::instance().execDialog(coordinateDialog_);
}

void DeclinationDialog::useComputedValue(const QString& text, const DeclinationOrigin& origin) {
    WorkEdits::takeComputedDeclination(work_, text, origin);
    emit drawingChanged();
}

void DeclinationDialog::addComputedPlace(const QString& name, const QString& text) {
    {
        const QSignalBlocker blocker(placeCombo_);
        // The list grows; what is selected, and the angle in effect, stay.
        const int index = placeCombo_->currentIndex();
        const QString shown = placeCombo_->currentText();
        placeCombo_->addItem(DeclinationList::join(name, text));
        placeCombo_->setCurrentIndex(index);
        if (index < 0)
            placeCombo_->setEditText(shown);
    }
    saveList();
}

void DeclinationDialog::done(int result) {
    // Left empty (after 追加, say), the declination in effect is 0.0; it is not written while
    // the dialog is open, where the user may be typing into the field.
    updateWork();
    WorkEdits::settleDeclination(work_);
    saveList();
    QDialog::done(result);
}

void DeclinationDialog::saveList() {
    updatePlaces();
    places_.save(this);
    emit drawingChanged();
}

void DeclinationDialog::storeSelection() {
    // A list that could not be read was never shown: its saved selection stays for the day
    // the file can be read again.
    if (!places_.mayWrite())
        return;
    FormStateSaver::setKeyName(SettingsStore::appKey());
    stateSaver_->saveState();
}
