#pragma once

#include <QString>

#include <optional>

// Conversions of the number texts held in the line table and typed into the dialogs. They
// use "." as the decimal point whatever the user's locale, so a table written on one
// machine reads the same on another.
namespace NumberText {

// A decimal floating-point number: blanks around it, an optional sign, digits with an
// optional point, an optional exponent. Infinities, NaN and values beyond the range of
// long double (in either direction) are not numbers.
std::optional<long double> toFloat(const QString& text);

// A 32-bit signed integer: leading blanks, an optional sign, then decimal digits or "$"
// (or "0x") followed by hexadecimal digits. A hexadecimal text is a 32-bit pattern, so "$FFFFFFFF"
// is -1. Nothing may follow the digits.
std::optional<qint32> toInt(const QString& text);

} // namespace NumberText
