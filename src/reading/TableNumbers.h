#pragma once

#include <QString>

// The numbers of the direction-line table and the declination as the reading takes them, and
// what is said about a text that is none.
class TableNumbers {
public:
    // A decimal text with "." as the decimal point whatever the locale; surrounding blanks are
    // allowed. False when the text is not a number.
    static bool parseReal(const QString& text, long double& value);
    // A whole number (decimal, or hexadecimal with "$" or "0x") within 32 bits.
    static bool parseInteger(const QString& text, int& value);

    static QString notRealMessage(const QString& text);
    static QString notIntegerMessage(const QString& text);
    // A number beyond the range of a double: the bearing it gives cannot be drawn.
    static QString overflowMessage(const QString& text);
};
