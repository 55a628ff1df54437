/*
 * Builds a fixed-border dialog with an editable list of common room names and OK, キャンセル and 削除
 * buttons. Callers call ask before each run: it switches the title and the delete button between a
 * new mark and an existing one, and loads the start name. After exec, name reads the trimmed text.
 * 削除 closes the dialog with DeleteResult, which callers tell apart from Accepted and Rejected.
 */
#include "app/MarkNameDialog.h"

#include "controls/CodePageValidator.h"
#include "controls/DialogButtons.h"
#include "platform/DialogFlags.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

MarkNameDialog::MarkNameDialog(QWidget* parent) : QDialog(parent, DialogFlags::fixedBorder) {
    setObjectName(QStringLiteral("markNameDialog"));
    setWindowTitle(QStringLiteral("印の名前"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("名前(&N):"), this);
    layout->addWidget(label);
    nameCombo_ = new QComboBox(this);
    nameCombo_->setObjectName(QStringLiteral("markNameCombo"));
    nameCombo_->setEditable(true);
    // NoInsert keeps typed names out of the list, so across uses the list offers only the common
    // names.
    nameCombo_->setInsertPolicy(QComboBox::NoInsert);
    nameCombo_->addItems(commonNames());
    nameCombo_->setMinimumWidth(180);
    // The guard sits on the combo's line edit, because that is where the typing happens.
    CodePageValidator::guard(nameCombo_->lineEdit());
    label->setBuddy(nameCombo_);
    layout->addWidget(nameCombo_);

    auto* buttons = DialogButtons::okCancel(this);
    deleteButton_ =
        buttons->addButton(QStringLiteral("削除(&D)"), QDialogButtonBox::DestructiveRole);
    deleteButton_->setObjectName(QStringLiteral("deleteMarkButton"));
    // done(DeleteResult) ends exec with 2, which differs from Accepted (1) and Rejected (0).
    connect(deleteButton_, &QPushButton::clicked, this, [this] { done(DeleteResult); });
    layout->addWidget(buttons);
    // The OK button is enabled only for a name.
    connect(nameCombo_, &QComboBox::editTextChanged, this, [this, buttons] {
        buttons->button(QDialogButtonBox::Ok)->setEnabled(!name().isEmpty());
    });
}

QStringList MarkNameDialog::commonNames() {
    return {
        QStringLiteral("玄関"),   QStringLiteral("勝手口"), QStringLiteral("台所"),
        QStringLiteral("トイレ"), QStringLiteral("浴室"),   QStringLiteral("洗面所"),
        QStringLiteral("居間"),   QStringLiteral("寝室"),   QStringLiteral("子供部屋"),
        QStringLiteral("階段"),   QStringLiteral("納戸"),   QStringLiteral("神棚"),
        QStringLiteral("仏壇"),   QStringLiteral("吹抜け"), QStringLiteral("車庫"),
    };
}

void MarkNameDialog::ask(const QString& name, bool existing) {
    setWindowTitle(existing ? QStringLiteral("印の名前の変更") : QStringLiteral("印の名前"));
    deleteButton_->setVisible(existing);
    setName(name);
    // Focus and select-all let the first keystroke replace the start name.
    nameCombo_->setFocus();
    nameCombo_->lineEdit()->selectAll();
}

QString MarkNameDialog::name() const {
    return nameCombo_->currentText().trimmed();
}

void MarkNameDialog::setName(const QString& name) {
    nameCombo_->setEditText(name);
}
