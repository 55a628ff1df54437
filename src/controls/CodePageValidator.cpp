/*
 * Refuses text-field input that holds a reserved character or a character Cp932::firstUnencodable
 * reports, and answers each refusal. validate keeps the offending code-page character in
 * lastUnsavable_. The inputRejected connection made by guard then beeps and, for such a character,
 * shows a message naming it. A file-wide flag marks that message as up, so reporting() can tell
 * callers, and a further refusal meanwhile gets the beep alone.
 */
#include "controls/CodePageValidator.h"

#include "platform/Cp932.h"
#include "platform/Feedback.h"
#include "platform/Texts.h"

#include <QLineEdit>

namespace {

// Shared by every validator and true only around the Feedback::message call, so at most one such
// message is up at a time.
bool reportingNow = false;

} // namespace

CodePageValidator::CodePageValidator(const QString& reserved, QObject* parent)
    : QValidator(parent), reserved_(reserved) {}

QValidator::State CodePageValidator::validate(QString& input, int&) const {
    // Cleared first, so a reserved-character refusal leaves nothing to name and reportRefusal
    // beeps only.
    lastUnsavable_.clear();
    for (const QChar c : input)
        if (reserved_.contains(c))
            return Invalid;
    lastUnsavable_ = Cp932::firstUnencodable(input);
    return lastUnsavable_.isEmpty() ? Acceptable : Invalid;
}

CodePageValidator* CodePageValidator::guard(QLineEdit* edit, const QString& reserved) {
    // Parented to the edit, so it is deleted with it.
    auto* validator = new CodePageValidator(reserved, edit);
    edit->setValidator(validator);
    // The validator is the context object, so the connection ends when either it or the edit is
    // destroyed.
    connect(edit, &QLineEdit::inputRejected, validator,
            [validator, edit] { validator->reportRefusal(edit); });
    return validator;
}

bool CodePageValidator::reporting() {
    return reportingNow;
}

void CodePageValidator::reportRefusal(QLineEdit* edit) {
    Feedback::instance().beep(Feedback::Beep::Default);
    const QString character = lastUnsavable_;
    // An empty character means a reserved character caused the refusal; a refusal while a message
    // is up also stops here, after the beep.
    if (character.isEmpty() || reportingNow)
        return;
    reportingNow = true;
    Feedback::instance().message(edit->window(), Texts::unsavableCharacter(character));
    reportingNow = false;
}
