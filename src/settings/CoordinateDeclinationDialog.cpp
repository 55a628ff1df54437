#include "settings/CoordinateDeclinationDialog.h"

#include "controls/CodePageValidator.h"
#include "platform/Cp932.h"
#include "platform/Feedback.h"
#include "platform/Fonts.h"
#include "platform/Texts.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using DeclinationModels::Model;

CoordinateDeclinationDialog::CoordinateDeclinationDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("coordinateDeclinationDialog"));
    setWindowTitle(QStringLiteral("座標から求める偏角"));
    setFont(Fonts::pixelFont(Fonts::PGothic, 12));

    auto* form = new QGridLayout;
    auto label = [this](const QString& name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        return l;
    };
    coordinateEdit_ = new QLineEdit(this);
    coordinateEdit_->setObjectName(QStringLiteral("coordinateEdit"));
    coordinateEdit_->setPlaceholderText(QStringLiteral("35.6812, 139.7671"));
    coordinateEdit_->setMinimumWidth(260);
    dateEdit_ = new QLineEdit(QDate::currentDate().toString(Qt::ISODate), this);
    dateEdit_->setObjectName(QStringLiteral("dateEdit"));
    form->addWidget(label(QStringLiteral("coordinateCaption"), QStringLiteral("緯度, 経度")), 0, 0);
    form->addWidget(coordinateEdit_, 0, 1);
    form->addWidget(label(QStringLiteral("dateCaption"), QStringLiteral("日付")), 1, 0);
    form->addWidget(dateEdit_, 1, 1);
    inputMessage_ = label(QStringLiteral("inputMessage"), QString());
    inputMessage_->setWordWrap(true);
    form->addWidget(inputMessage_, 2, 0, 1, 2);

    gsiChoice_ = new QRadioButton(DeclinationModels::caption(Model::Gsi2020), this);
    gsiChoice_->setObjectName(QStringLiteral("gsiChoice"));
    wmmChoice_ = new QRadioButton(DeclinationModels::caption(Model::Wmm2025), this);
    wmmChoice_->setObjectName(QStringLiteral("wmmChoice"));
    gsiChoice_->setChecked(true);
    gsiValue_ = label(QStringLiteral("gsiValue"), QString());
    wmmValue_ = label(QStringLiteral("wmmValue"), QString());
    gsiValue_->setWordWrap(true);
    wmmValue_->setWordWrap(true);
    form->addWidget(gsiChoice_, 3, 0);
    form->addWidget(gsiValue_, 3, 1);
    form->addWidget(wmmChoice_, 4, 0);
    form->addWidget(wmmValue_, 4, 1);
    form->addWidget(label(QStringLiteral("signCaption"),
                          QStringLiteral("偏角は西偏を正とします（角度の欄と同じ）。")),
                    5, 0, 1, 2);

    placeNameEdit_ = new QLineEdit(this);
    placeNameEdit_->setObjectName(QStringLiteral("placeNameEdit"));
    placeNameEdit_->setPlaceholderText(QStringLiteral("場所の名前"));
    // Henkaku.dat is code page 932 text, and a slash would end the place name.
    CodePageValidator::guard(placeNameEdit_, QStringLiteral("/"));

    useButton_ = new QPushButton(QStringLiteral("この値を使う"), this);
    useButton_->setObjectName(QStringLiteral("useButton"));
    addButton_ = new QPushButton(QStringLiteral("一覧に追加"), this);
    addButton_->setObjectName(QStringLiteral("addButton"));
    closeButton_ = new QPushButton(QStringLiteral("閉じる"), this);
    closeButton_->setObjectName(QStringLiteral("closeButton"));
    for (QPushButton* b : {useButton_, addButton_, closeButton_})
        b->setAutoDefault(false);

    auto* listRow = new QHBoxLayout;
    listRow->addWidget(placeNameEdit_, 1);
    listRow->addWidget(addButton_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(useButton_);
    buttons->addWidget(closeButton_);
    auto* top = new QVBoxLayout(this);
    top->addLayout(form);
    top->addLayout(listRow);
    top->addLayout(buttons);

    connect(coordinateEdit_, &QLineEdit::textChanged, this,
            &CoordinateDeclinationDialog::recompute);
    connect(dateEdit_, &QLineEdit::textChanged, this, &CoordinateDeclinationDialog::recompute);
    connect(useButton_, &QPushButton::clicked, this, &CoordinateDeclinationDialog::useValue);
    connect(addButton_, &QPushButton::clicked, this, &CoordinateDeclinationDialog::addToList);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);
    recompute();
}

Model CoordinateDeclinationDialog::chosenModel() const {
    return wmmChoice_->isChecked() ? Model::Wmm2025 : Model::Gsi2020;
}

void CoordinateDeclinationDialog::recompute() {
    lookup_ = DeclinationModels::lookup(coordinateEdit_->text(), dateEdit_->text());
    // Nothing typed yet is not yet a mistake.
    inputMessage_->setText(coordinateEdit_->text().trimmed().isEmpty() ? QString()
                                                                       : lookup_.inputError);
    gsiValue_->setText(lookup_.point ? DeclinationModels::resultText(lookup_.gsi) : QString());
    wmmValue_->setText(lookup_.point ? DeclinationModels::resultText(lookup_.wmm) : QString());
    // A new place starts on the model made for it.
    if (lookup_.point && lookup_.point != shownPoint_) {
        (DeclinationModels::defaultModel(*lookup_.point) == Model::Gsi2020 ? gsiChoice_
                                                                           : wmmChoice_)
            ->setChecked(true);
    }
    shownPoint_ = lookup_.point;
}

std::optional<QString> CoordinateDeclinationDialog::chosenText() {
    recompute();
    QString reason = lookup_.inputError;
    if (reason.isEmpty())
        reason = DeclinationModels::unusableReason(chosenModel(), lookup_.result(chosenModel()));
    if (!reason.isEmpty()) {
        Feedback::instance().beep();
        Feedback::instance().message(this, reason);
        return std::nullopt;
    }
    return DeclinationModels::degreesText(lookup_.result(chosenModel()).west);
}

void CoordinateDeclinationDialog::useValue() {
    const std::optional<QString> text = chosenText();
    if (!text)
        return;
    emit valueChosen(*text,
                     DeclinationOrigin{true, *lookup_.point, DeclinationModels::name(chosenModel()),
                                       lookup_.date});
    accept();
}

void CoordinateDeclinationDialog::addToList() {
    const QString name = placeNameEdit_->text().trimmed();
    QString reason;
    if (name.isEmpty())
        reason = QStringLiteral("一覧に加える場所の名前を入力してください。");
    else if (name.contains(u'/'))
        reason = QStringLiteral("場所の名前に「/」は使えません。");
    else if (!Cp932::canEncode(name))
        reason = Texts::unsavableCharacter(Cp932::firstUnencodable(name));
    if (!reason.isEmpty()) {
        Feedback::instance().beep();
        Feedback::instance().message(this, reason);
        return;
    }
    const std::optional<QString> text = chosenText();
    if (!text)
        return;
    emit placeAdded(name, *text);
    placeNameEdit_->clear();
}
