#pragma once

#include <QString>
#include <QValidator>

class QLineEdit;

// Keeps out of a text field what the program could not save: any character that code page
// 932 cannot hold, and the characters the field's own file format reserves (a comma in a
// comma-separated table, say). Typing or pasting one is refused as a whole.
class CodePageValidator : public QValidator {
public:
    // reserved: further characters to refuse, with the beep alone.
    explicit CodePageValidator(const QString& reserved = {}, QObject* parent = nullptr);

    State validate(QString& input, int& pos) const override;

    // Puts a validator on the edit and answers each refused input with the default beep, and
    // for a character that the code page cannot hold, a message that names it.
    static CodePageValidator* guard(QLineEdit* edit, const QString& reserved = {});
    // True while that message is up: an item view keeps its cell editor open meanwhile.
    static bool reporting();

private:
    void reportRefusal(QLineEdit* edit);

    QString reserved_;
    // The character that made the last refusal, when the code page cannot hold it.
    mutable QString lastUnsavable_;
};
