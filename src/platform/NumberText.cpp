/*
 * Parses number texts by hand, with no locale. trimmed strips spaces and tabs only. toFloat checks
 * the exact shape of the text, copies it into an ASCII buffer and passes that buffer to
 * std::from_chars. toInt adds up decimal or hexadecimal digits in a 64-bit magnitude, checking the
 * range after every digit.
 */
#include "platform/NumberText.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

int hexValue(QChar c) {
    if (isDigit(c))
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

} // namespace

namespace NumberText {

QString trimmed(const QString& text) {
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && isBlank(text.at(from)))
        ++from;
    while (to > from && isBlank(text.at(to - 1)))
        --to;
    return text.mid(from, to - from);
}

std::optional<long double> toFloat(const QString& input) {
    const QString text = trimmed(input);
    qsizetype i = 0;
    const qsizetype end = text.size();

    // Check the shape by hand: the converter below would also take "inf" and "nan".
    std::string ascii;
    bool negative = false;
    if (i < end && (text.at(i) == u'+' || text.at(i) == u'-')) {
        // The sign is kept apart and applied at the end, so the buffer given to from_chars never
        // carries one; from_chars would refuse a leading '+'.
        negative = text.at(i) == u'-';
        ++i;
    }
    int mantissaDigits = 0;
    while (i < end && isDigit(text.at(i))) {
        ascii += char(text.at(i).unicode());
        ++i;
        ++mantissaDigits;
    }
    if (i < end && text.at(i) == u'.') {
        ascii += '.';
        ++i;
        while (i < end && isDigit(text.at(i))) {
            ascii += char(text.at(i).unicode());
            ++i;
            ++mantissaDigits;
        }
    }
    // A digit is needed on at least one side of the point: "5." and ".5" pass, while "." and "e5"
    // fail here.
    if (mantissaDigits == 0)
        return std::nullopt;
    if (i < end && (text.at(i) == u'e' || text.at(i) == u'E')) {
        ascii += 'e';
        ++i;
        if (i < end && (text.at(i) == u'+' || text.at(i) == u'-')) {
            ascii += char(text.at(i).unicode());
            ++i;
        }
        int exponentDigits = 0;
        while (i < end && isDigit(text.at(i))) {
            ascii += char(text.at(i).unicode());
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return std::nullopt;
    }
    // Any character left over makes the whole text invalid: "1.2.3" stops at the second point, and
    // "12abc" stops at the letters.
    if (i != end)
        return std::nullopt;

    long double value = 0;
    const auto [ptr, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (ptr != ascii.data() + ascii.size())
        return std::nullopt;
    // Beyond the range of long double either way (1e±4932) is no usable number either.
    if (ec != std::errc())
        return std::nullopt;
    if (!std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<qint32> toInt(const QString& input) {
    const QString text = trimmed(input);
    const qsizetype n = text.size();
    qsizetype i = 0;
    bool negative = false;
    if (i < n && (text.at(i) == u'+' || text.at(i) == u'-')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    // "$" as the forms write it, "0x" as hand-edited files sometimes do.
    const bool dollar = i < n && text.at(i) == u'$';
    const bool zeroX = !dollar && i + 1 < n && text.at(i) == u'0' &&
                       (text.at(i + 1) == u'x' || text.at(i + 1) == u'X');
    const bool hex = dollar || zeroX;
    i += dollar ? 1 : zeroX ? 2 : 0;
    // A bare sign or prefix with no digits, such as "-", "$" or "+0x", is rejected here, as is an
    // empty text.
    if (i == n)
        return std::nullopt;

    qint64 magnitude = 0;
    // The hexadecimal limit is the largest 32-bit pattern. The decimal limit is one above the
    // largest qint32 so that "-2147483648" passes; positive decimal texts are checked against
    // 2147483647 further down.
    const qint64 limit = hex ? qint64(0xFFFFFFFF) : qint64(2147483648);
    for (; i < n; ++i) {
        const int digit =
            hex ? hexValue(text.at(i)) : (isDigit(text.at(i)) ? text.at(i).unicode() - u'0' : -1);
        if (digit < 0)
            return std::nullopt;
        magnitude = magnitude * (hex ? 16 : 10) + digit;
        // Checking after each digit keeps the 64-bit magnitude from ever overflowing, however long
        // the text is.
        if (magnitude > limit)
            return std::nullopt;
    }
    if (hex) {
        const auto pattern = qint32(quint32(magnitude));
        // A negative hexadecimal text negates its pattern in unsigned arithmetic: "-$1" gives
        // 0xFFFFFFFF, which is -1.
        return negative ? qint32(0u - quint32(pattern)) : pattern;
    }
    if (negative)
        return qint32(-magnitude);
    if (magnitude > 2147483647)
        return std::nullopt;
    return qint32(magnitude);
}

} // namespace NumberText
