/*
 * Holds small text helpers shared by windows: caseless list lookup, menu ampersand escaping,
 * picking a hint's status part and the unsavable-character message.
 */
#include "platform/Texts.h"

namespace Texts {

int indexOfCaseless(const QStringList& list, const QString& text) {
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i).compare(text, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

QString menuEscaped(const QString& text) {
    QString out = text;
    out.replace(u'&', QStringLiteral("&&"));
    return out;
}

QString statusHint(const QString& hint) {
    const qsizetype bar = hint.indexOf(u'|');
    // Splits at the first bar only: `"a|b|c"` gives `"b|c"`.
    return bar < 0 ? hint : hint.mid(bar + 1);
}

QString unsavableCharacter(const QString& character) {
    return QStringLiteral("「%1」は保存できない文字です。").arg(character);
}

} // namespace Texts
