#pragma once

#include <QString>
#include <QStringList>

// Small text rules that several windows share.
namespace Texts {

// The first entry equal to the text without regard to case, or -1.
int indexOfCaseless(const QStringList& list, const QString& text);

// A name shown as a menu caption: its own "&" shows as itself instead of marking the
// keyboard accelerator.
QString menuEscaped(const QString& text);

// A hint is "short|long": the status bar shows the long part, or the whole without "|".
QString statusHint(const QString& hint);

// What the user is told about a character that code page 932 cannot hold, typed or met in a
// save: "「€」は保存できない文字です。"
QString unsavableCharacter(const QString& character);

} // namespace Texts
