// The numeric edit's value model under any sequence of edits. The first three bytes fix
// the lengths, the sign and the formatting; every following byte is one operation, some
// taking the next bytes as their text. After every operation the value has the value form,
// a Text write of it under the same settings gives it back, and the shown text follows.

#include "FuzzSupport.h"
#include "controls/NumericEditModel.h"

#include <QRegularExpression>

#include <cstdint>

namespace {

using M = NumericEditModel;

struct Settings {
    int integerLength, decimalLength;
    bool minus, comma, integerFixed, decimalFixed;
};

void configure(M& m, const Settings& s) {
    m.setIntegerLength(s.integerLength);
    m.setDecimalLength(s.decimalLength);
    m.setMinus(s.minus);
    m.setComma(s.comma);
    m.setIntegerFixed(s.integerFixed);
    m.setDecimalFixed(s.decimalFixed);
}

// Empty, a lone minus, or sign, integer digits without leading zeros and decimals within
// the limits.
bool hasValueForm(const QString& v, const Settings& s) {
    if (v.isEmpty() || (v == u"-" && s.minus))
        return true;
    static const QRegularExpression form(QStringLiteral("^(-?)(0|[1-9][0-9]*)(\\.([0-9]*))?$"));
    const QRegularExpressionMatch m = form.match(v);
    if (!m.hasMatch() || (!m.captured(1).isEmpty() && !s.minus))
        return false;
    if (m.capturedLength(3) > 0 && (s.decimalLength == 0 || m.capturedLength(4) > s.decimalLength))
        return false;
    return m.captured(2) == u"0" || m.capturedLength(2) <= s.integerLength;
}

QString takeText(const uint8_t*& p, const uint8_t* end) {
    if (p == end)
        return {};
    const size_t n = std::min<size_t>(*p % 16, size_t(end - p - 1));
    const QString s = QString::fromUtf8(reinterpret_cast<const char*>(p + 1), qsizetype(n));
    p += 1 + n;
    return s;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzSupport::startQt(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3)
        return -1;
    const Settings s{data[0] % 12,       data[1] % 6,        (data[2] & 1) != 0,
                     (data[2] & 2) != 0, (data[2] & 4) != 0, (data[2] & 8) != 0};
    M m;
    std::optional<QString> clipboard;
    m.hooks.measure = [](const QString& t) { return int(t.size()) * 7; };
    m.hooks.clipboardText = [&] { return clipboard; };
    m.hooks.setClipboardText = [&](const QString& t) { clipboard = t; };
    m.hooks.moveFocus = [](bool) { return true; };
    m.setCharHeight(13);
    if (data[2] & 16)
        m.setOptions(m.options() | M::bit(M::StopInputAtWidth));
    configure(m, s);

    const uint8_t* p = data + 3;
    const uint8_t* const end = data + size;
    while (p < end) {
        const uint8_t op = *p++;
        switch (op % 16) {
        case 0:
            m.keyPress(U'.');
            break;
        case 1:
            m.keyPress(U'-');
            break;
        case 2:
            m.keyDown(Qt::Key_Backspace, {});
            m.keyPress(8);
            break;
        case 3:
            m.selectAll();
            break;
        case 4:
            m.deselect();
            break;
        case 5:
            m.undo();
            break;
        case 6:
            m.clearValue();
            break;
        case 7:
            clipboard = takeText(p, end);
            m.pasteFromClipboard();
            break;
        case 8:
            m.cutToClipboard();
            break;
        case 9:
            m.setText(takeText(p, end));
            break;
        case 10:
            m.enter();
            m.exit();
            break;
        case 11:
            m.keyPress(M::mapImeChar(char32_t(0xFF10 + op / 16))); // full-width digits
            break;
        default:
            m.keyPress(char32_t(u'0' + op / 16 % 10));
            break;
        }
        const QString value = m.text();
        FuzzSupport::require(hasValueForm(value, s));
        M again;
        configure(again, s);
        again.setText(value);
        FuzzSupport::require(again.text() == value);
        FuzzSupport::require(m.displayText() == m.formatWithMarks(value));
    }
    return 0;
}
