#pragma once

#include <QString>

#include <optional>

// The one reading of number texts: table cells, typed fields, stored settings and command
// options all go through here, so that a text means the same number wherever it appears.
// "." is the decimal point whatever the user's locale, so a table written on one machine
// reads the same on another. Blanks (spaces and tabs) around the number are ignored.
namespace NumberText {

// The text without the blanks around it: the same trimming for every number text.
QString trimmed(const QString& text);

// A decimal floating-point number: an optional sign, digits with an optional point, an
// optional exponent. Infinities, NaN and values beyond the range of long double (in either
// direction) are not numbers.
std::optional<long double> toFloat(const QString& text);

// A 32-bit signed integer: an optional sign, then decimal digits or "$" (or "0x") followed
// by hexadecimal digits. A hexadecimal text is a 32-bit pattern, so "$FFFFFFFF" is -1.
std::optional<qint32> toInt(const QString& text);

} // namespace NumberText
