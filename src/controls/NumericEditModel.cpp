/*
 * Keeps the value of a one-number edit as plain text ("-1234.5") and derives everything else from
 * it: normalizeText and trimLeadingZeros clean any incoming text, formatNumber and formatWithMarks
 * build the shown text, and the rect functions lay out the marks, field, value and caret. Every
 * change to valueText_ is followed by recomputeDisplay, so displayText_ always matches it, and by
 * refresh, which reports back through the hooks callbacks (invalidate, updateCaret, changed, beep
 * and others). The selection is all-or-nothing: selectedLength_ is either 0 or the whole display
 * length, and the caret always stands after the typed number. Undo holds one step: commit,
 * clearValue and paste save the old value in undoText_, and undo swaps the two.
 */
#include "controls/NumericEditModel.h"

#include "platform/Cp932.h"

#include <cstring>

namespace {

// Two-byte code page 932 codes of the full-width characters a number may be typed with.
constexpr int kFullDigitZero = 0x824F;
constexpr int kFullDigitNine = 0x8258;
// Subtracting this from a code in the full-width digit range gives the plain digit, so
// kFullDigitZero becomes '0' and kFullDigitNine becomes '9'; normalizeText and mapImeChar both
// rely on it.
constexpr int kFullDigitOffset = 0x821F;
constexpr int kFullMinus = 0x817C;
constexpr int kFullStop = 0x8144;
constexpr int kFullComma = 0x8143;

// The code page 932 code of one character: a byte (0..0xFF), a two-byte code, or -1 when
// the character has no code there.
int cp932Code(const QString& ch) {
    // Some converters map the full-width minus to U+2212 and others to U+FF0D; take both.
    if (ch == QStringView(u"\u2212") || ch == QStringView(u"\uFF0D"))
        return kFullMinus;
    // Encode reports through unencodable; if it is still -1 afterwards the character is taken as
    // fully encoded, and any other value makes it codeless.
    qsizetype unencodable = -1;
    const QByteArray bytes = Cp932::encode(ch, &unencodable);
    if (unencodable >= 0)
        return -1;
    if (bytes.size() == 1)
        return static_cast<unsigned char>(bytes.at(0));
    // A two-byte code is packed high byte first, so the bytes 0x82 0x4F give 0x824F,
    // kFullDigitZero; two bytes without a lead byte count as codeless.
    if (bytes.size() == 2 && Cp932::isLeadByte(static_cast<unsigned char>(bytes.at(0))))
        return (static_cast<unsigned char>(bytes.at(0)) << 8) |
               static_cast<unsigned char>(bytes.at(1));
    return -1;
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

// The display is built even for an empty value, because with IntegerFixed or DecimalFixed an empty
// number is shown as "0" with its fill zeros.
NumericEditModel::NumericEditModel() {
    displayText_ = formatWithMarks(QString());
}

// ---------------------------------------------------------------------------------------
// Text

void NumericEditModel::setText(const QString& text) {
    // The check is against the raw text, so a text that only normalizes to the current value is
    // still normalized and refreshed. A Text write records no undo step and fires no changed hook.
    if (text == valueText_)
        return;
    // Normalizing comes before trimming: "007.50" stays whole through normalizeText when
    // integerLength is at least 3, and trimming then makes it "7.50"; ".5" becomes "0.5".
    valueText_ = trimLeadingZeros(normalizeText(text));
    recomputeDisplay();
    refresh();
}

int NumericEditModel::textToBuffer(char* buffer, int size) const {
    if (!buffer || size <= 0)
        return 0;
    const QByteArray bytes = valueText_.toLatin1(); // a value text is plain ASCII
    // The count is clamped to leave room for the NUL: with size 1 only the NUL is written and 0 is
    // returned.
    const int n = std::min(int(bytes.size()), size - 1);
    std::memcpy(buffer, bytes.constData(), size_t(n));
    buffer[n] = '\0';
    return n;
}

// ---------------------------------------------------------------------------------------
// Property writers: each does nothing when the value is unchanged.

void NumericEditModel::refresh() {
    fire(hooks.invalidate);
    fire(hooks.updateCaret);
}

void NumericEditModel::recomputeDisplay() {
    displayText_ = formatWithMarks(valueText_);
}

// Used when a limit or the minus flag changes. The value is only cut: "12.3" becomes "12" when
// decimalLength drops to 0, and becomes "" when integerLength drops to 1.
void NumericEditModel::renormalize() {
    // No trimming here: the limits only cut the value.
    valueText_ = normalizeText(valueText_);
    recomputeDisplay();
    refresh();
}

void NumericEditModel::setAlignment(Alignment value) {
    if (value == alignment_)
        return;
    alignment_ = value;
    refresh();
}

void NumericEditModel::setVertAlignment(VerticalAlignment value) {
    if (value == vertAlignment_)
        return;
    vertAlignment_ = value;
    refresh();
}

void NumericEditModel::setAutoSelect(bool value) {
    if (value == autoSelect_)
        return;
    autoSelect_ = value;
    fire(hooks.invalidate);
}

void NumericEditModel::setAutoSize(bool value) {
    if (value == autoSize_)
        return;
    autoSize_ = value;
    fire(hooks.adjustHeight);
    refresh();
}

void NumericEditModel::setBorderStyle(BorderStyle value) {
    if (value == borderStyle_)
        return;
    borderStyle_ = value;
    fire(hooks.recreateWindow);
    fire(hooks.adjustHeight);
    refresh();
}

void NumericEditModel::setCtl3D(bool value) {
    if (value == ctl3D_)
        return;
    ctl3D_ = value;
    // Ctl3D only changes the frame of a single border (availableWidth uses the wider frame only
    // for that case), so only then is the window rebuilt.
    if (borderStyle_ == SingleBorder)
        fire(hooks.recreateWindow);
    fire(hooks.adjustHeight);
    refresh();
}

void NumericEditModel::setTopMargin(int value) {
    // A negative margin is ignored without any notice; the same holds for the other margins and
    // for both lengths.
    if (value < 0 || value == topMargin_)
        return;
    topMargin_ = value;
    fire(hooks.adjustHeight);
    refresh();
}

void NumericEditModel::setBottomMargin(int value) {
    if (value < 0 || value == bottomMargin_)
        return;
    bottomMargin_ = value;
    fire(hooks.adjustHeight);
    refresh();
}

void NumericEditModel::setLeftMargin(int value) {
    if (value < 0 || value == leftMargin_)
        return;
    leftMargin_ = value;
    refresh();
}

void NumericEditModel::setRightMargin(int value) {
    if (value < 0 || value == rightMargin_)
        return;
    rightMargin_ = value;
    refresh();
}

void NumericEditModel::setIntegerLength(int value) {
    if (value < 0 || value == integerLength_)
        return;
    integerLength_ = value;
    renormalize();
}

void NumericEditModel::setDecimalLength(int value) {
    if (value < 0 || value == decimalLength_)
        return;
    decimalLength_ = value;
    renormalize();
}

void NumericEditModel::setMinus(bool value) {
    if (value == minus_)
        return;
    minus_ = value;
    renormalize();
}

void NumericEditModel::setComma(bool value) {
    if (value == comma_)
        return;
    comma_ = value;
    // Commas, fill zeros and marks change only the shown text, so the value itself stays
    // untouched.
    recomputeDisplay();
    refresh();
}

void NumericEditModel::setIntegerFixed(bool value) {
    if (value == integerFixed_)
        return;
    integerFixed_ = value;
    recomputeDisplay();
    refresh();
}

void NumericEditModel::setDecimalFixed(bool value) {
    if (value == decimalFixed_)
        return;
    decimalFixed_ = value;
    recomputeDisplay();
    refresh();
}

void NumericEditModel::setLeftMark(const QString& value) {
    if (value == leftMark_)
        return;
    leftMark_ = value;
    recomputeDisplay();
    refresh();
}

void NumericEditModel::setRightMark(const QString& value) {
    if (value == rightMark_)
        return;
    rightMark_ = value;
    recomputeDisplay();
    refresh();
}

// ---------------------------------------------------------------------------------------
// Formatting

QString NumericEditModel::normalizeText(const QString& s) const {
    // 1. Full-width digits, minus and full stop become their plain forms and full-width
    //    commas drop out; any other double-byte character, or one without a code, ends it.
    QString t;
    for (qsizetype i = 0; i < s.size();) {
        // A surrogate pair is taken as one character so that cp932Code sees the whole code point.
        const qsizetype len = (s.at(i).isHighSurrogate() && i + 1 < s.size()) ? 2 : 1;
        const QString ch = s.mid(i, len);
        i += len;
        // ASCII passes through unchanged here; step 2 decides which of it is kept.
        if (ch.at(0).unicode() < 0x80) {
            t += ch;
            continue;
        }
        const int code = cp932Code(ch);
        // The first character without a code ends the scan, and everything after it is dropped.
        if (code < 0)
            break;
        if (code <= 0xFF) {
            t += ch; // a single-byte character; no number character, so the next step ends
            continue;
        }
        if (code >= kFullDigitZero && code <= kFullDigitNine)
            t += QChar(char16_t(code - kFullDigitOffset));
        else if (code == kFullMinus)
            t += u'-';
        else if (code == kFullStop)
            t += u'.';
        else if (code == kFullComma)
            continue;
        else
            break;
    }

    // 2. The longest beginning made of digits, at most one point, a minus only in front,
    //    with commas skipped.
    QString u;
    bool pointTaken = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        // p is the 1-based position in t, so a minus is kept only as the very first character;
        // with minus_ off, "-5" ends at once and gives "".
        const qsizetype p = i + 1;
        // Commas are skipped anywhere, so "1,2,34" gives "1234".
        if (c == u',')
            continue;
        if (c == u'.') {
            // With no decimals allowed, "12.5" stops at the point and gives "12"; a second point
            // also ends the scan, so "1.2.3" gives "1.2".
            if (decimalLength_ == 0 || pointTaken)
                break;
            pointTaken = true;
            u += c;
        } else if (c == u'-') {
            if (!minus_ || p > 1)
                break;
            u += c;
        } else if (isDigit(c)) {
            u += c;
        } else {
            break;
        }
    }

    // 3. Extra decimals are cut off; too many integer digits drop the whole value.
    if (!u.isEmpty()) {
        const qsizetype point = u.indexOf(u'.');
        // With decimalLength 2, "3.14159" is cut to "3.14".
        if (point >= 0 && u.size() - point - 1 > decimalLength_)
            u.truncate(point + 1 + decimalLength_);
        const qsizetype sign = u.startsWith(u'-') ? 1 : 0;
        const QStringView integer =
            QStringView(u).mid(sign, (point >= 0 ? point : u.size()) - sign);
        // A lone zero is no digit: it is what ".5" and "." become, and what Backspace leaves
        // of "0.5", so that every value of the edit comes back through a Text write even when
        // no integer digit is allowed. Leading zeros in front of others still count.
        const qsizetype digits = integer == u"0" ? 0 : integer.size();
        // The sign does not count as a digit: with integerLength 3, "-012" stays and "1234"
        // becomes "". A lone "-" has no integer digits and passes.
        if (digits > integerLength_)
            u.clear();
    }
    return u;
}

QString NumericEditModel::trimLeadingZeros(const QString& s) {
    const bool negative = s.startsWith(u'-');
    QString body = negative ? s.mid(1) : s;
    qsizetype zeros = 0;
    while (zeros < body.size() && body.at(zeros) == u'0')
        ++zeros;
    body.remove(0, zeros);
    // Examples: "-007" gives "-7", "000" gives "0", "." gives "0.", and "" or "-" come back as
    // they are.
    if (zeros > 0 && body.isEmpty())
        body = QStringLiteral("0");
    if (body.startsWith(u'.'))
        body.prepend(u'0');
    return negative ? u'-' + body : body;
}

NumericEditModel::Parts NumericEditModel::splitNumber(const QString& s) {
    Parts p;
    QString rest = s;
    // Only a minus in front is taken as the sign; the rest is split at its first point.
    if (rest.startsWith(u'-')) {
        p.sign = QStringLiteral("-");
        rest.remove(0, 1);
    }
    const qsizetype point = rest.indexOf(u'.');
    if (point >= 0) {
        p.integer = rest.left(point);
        p.point = QStringLiteral(".");
        p.decimals = rest.mid(point + 1);
    } else {
        p.integer = rest;
    }
    return p;
}

QString NumericEditModel::joinNumber(const Parts& p) {
    return p.sign + p.integer + p.point + p.decimals;
}

QString NumericEditModel::insertCommas(const QString& digits) {
    QString out;
    const qsizetype n = digits.size();
    out.reserve(n + n / 3);
    for (qsizetype i = 0; i < n; ++i) {
        out += digits.at(i);
        const qsizetype right = n - 1 - i;
        // right counts the digits still to come, so a comma follows every third one from the end:
        // "1234567" gives "1,234,567". The input is expected to hold digits only.
        if (right > 0 && right % 3 == 0)
            out += u',';
    }
    return out;
}

QString NumericEditModel::formatNumber(const QString& s) const {
    Parts p = splitNumber(s);
    if (comma_)
        p.integer = insertCommas(p.integer);
    if (decimalFixed_) {
        // The decimals are padded or cut to exactly decimalLength: "5" with length 2 gives "50".
        // With length 0 no point is added.
        p.decimals = (p.decimals + QString(decimalLength_, u'0')).left(decimalLength_);
        if (decimalLength_ > 0)
            p.point = QStringLiteral(".");
    }
    // An empty number with a fixed part shows a "0" integer, so "" with decimalFixed and length 2
    // shows "0.00" and "-" shows "-0.00"; without fixed parts "" stays empty.
    if ((integerFixed_ || decimalFixed_) && p.integer.isEmpty())
        p.integer = QStringLiteral("0");
    return joinNumber(p);
}

QString NumericEditModel::formatWithMarks(const QString& s) const {
    const QString number = formatNumber(s);
    // An empty number hides both marks as well.
    return number.isEmpty() ? QString() : leftMark_ + number + rightMark_;
}

QString NumericEditModel::fieldText() const {
    Parts p = splitNumber(valueText_);
    // The value's own integer digits are replaced by a full set of zeros plus a sign slot, so the
    // field's text depends only on the settings: integerLength 4, decimalLength 2, both fixed,
    // comma and minus give "-0,000.00".
    if (integerFixed_) {
        p.integer = QString(integerLength_, u'0');
        if (minus_)
            p.sign = QStringLiteral("-");
    }
    if ((integerFixed_ || decimalFixed_) && p.integer.isEmpty())
        p.integer = QStringLiteral("0");
    if (decimalFixed_) {
        p.point = QStringLiteral(".");
        p.decimals = QString(decimalLength_, u'0');
    }
    if (comma_)
        p.integer = insertCommas(p.integer);
    return joinNumber(p);
}

QString NumericEditModel::maxText() const {
    QString integer(integerLength_, u'0');
    if (comma_)
        integer = insertCommas(integer);
    // The point is always present, even with decimalLength 0: integerLength 3 without minus gives
    // "000.".
    return (minus_ ? QStringLiteral("-") : QString()) + integer + u'.' +
           QString(decimalLength_, u'0');
}

// Maps a single code point in the same way as step 1 of normalizeText; anything else comes back
// unchanged, and keyPress then rejects it.
char32_t NumericEditModel::mapImeChar(char32_t code) {
    if (code < 0x80)
        return code;
    const int cp = cp932Code(QString::fromUcs4(&code, 1));
    if (cp >= kFullDigitZero && cp <= kFullDigitNine)
        return char32_t(cp - kFullDigitOffset);
    if (cp == kFullMinus)
        return U'-';
    if (cp == kFullStop)
        return U'.';
    return code;
}

// ---------------------------------------------------------------------------------------
// Measurements and layout

int NumericEditModel::textWidth(const QString& s) const {
    if (s.isEmpty())
        return 0;
    // One pixel is added to every non-empty width; without a measure hook the character count is
    // used, so "12" measures 3.
    return (hooks.measure ? hooks.measure(s) : int(s.size())) + 1;
}

int NumericEditModel::caretOffset() const {
    // Built like formatNumber but without decimal padding, so the caret follows the typed digits:
    // value "1.5" with decimalFixed 2 shows "1.50" but is measured as "1.5".
    Parts p = splitNumber(valueText_);
    if (comma_)
        p.integer = insertCommas(p.integer);
    if ((integerFixed_ || decimalFixed_) && p.integer.isEmpty())
        p.integer = QStringLiteral("0");
    return textWidth(joinNumber(p));
}

int NumericEditModel::availableWidth() const {
    // k is the frame allowance on each side, 2 only for a single 3D border.
    const int k = (borderStyle_ == SingleBorder && ctl3D_) ? 2 : 1;
    return clientSize_.width() - leftMargin_ - rightMargin_ - 2 * k;
}

namespace {

// half(x): division by 2 truncating toward zero.
int half(int x) {
    // Truncation toward zero: half(-3) is -1, so centring can be off by one pixel for odd sizes.
    return x / 2;
}

} // namespace

QRect NumericEditModel::leftMarkRect() const {
    // Marks take space only when something is shown, matching formatWithMarks.
    const bool marks = !valueText_.isEmpty() || integerFixed_ || decimalFixed_;
    const int lw = marks ? textWidth(leftMark_) : 0;
    const int rw = marks ? textWidth(rightMark_) : 0;
    const int f = fieldWidth();
    const int t = f + lw + rw;
    const int cw = clientSize_.width();
    const int ch = clientSize_.height();
    int x0 = leftMargin_;
    if (alignment_ == AlignRight)
        x0 = cw - rightMargin_ - 1 - t;
    else if (alignment_ == AlignCenter)
        x0 = leftMargin_ + half(cw - leftMargin_ - rightMargin_) - half(t);
    int y = topMargin_;
    if (vertAlignment_ == AlignBottom)
        y = ch - charHeight_ - bottomMargin_;
    else if (vertAlignment_ == AlignVCenter)
        y = topMargin_ + half(ch - charHeight_ - topMargin_ - bottomMargin_);
    return QRect(x0, y, lw, charHeight_);
}

QRect NumericEditModel::fieldRect() const {
    const QRect l = leftMarkRect();
    return QRect(l.x() + l.width(), l.y(), fieldWidth(), charHeight_);
}

QRect NumericEditModel::layoutValueRect() const {
    const QRect f = fieldRect();
    const int v = textWidth(formatNumber(valueText_));
    // The value is placed flush right in the field, ending at the field's right edge.
    return QRect(f.x() + f.width() - v, f.y(), v, charHeight_);
}

QRect NumericEditModel::rightMarkRect() const {
    const QRect f = fieldRect();
    const bool marks = !valueText_.isEmpty() || integerFixed_ || decimalFixed_;
    const int rw = marks ? textWidth(rightMark_) : 0;
    int x = f.x() + f.width();
    if (alignment_ == AlignCenter) {
        const int lw = marks ? textWidth(leftMark_) : 0;
        const int t = f.width() + lw + rw;
        // For centring, the right mark is placed from the centre instead of the field end; because
        // each half truncates on its own, the two can differ by a pixel: width 100, t 41 gives 70
        // - rw here against 71 - rw at the field end.
        x = leftMargin_ + half(clientSize_.width() - leftMargin_ - rightMargin_) + half(t) - rw;
    }
    return QRect(x, f.y(), rw, charHeight_);
}

QPoint NumericEditModel::caretPos() const {
    const QRect r = layoutValueRect();
    // The caret stands on the last pixel of the typed text, which is why the extra pixel from
    // textWidth is taken back.
    return QPoint(r.x() + caretOffset() - 1, r.y());
}

// ---------------------------------------------------------------------------------------
// Edit operations

void NumericEditModel::commit(const QString& n) {
    // Each commit overwrites the single undo step and fires changed only after the redraw.
    undoText_ = valueText_;
    canUndo_ = true;
    valueText_ = n;
    recomputeDisplay();
    refresh();
    fire(hooks.changed);
}

void NumericEditModel::reject() {
    if (errorBeep_)
        fire(hooks.beep);
}

void NumericEditModel::inputDigit(QChar c) {
    if (readOnly_)
        return;
    // A selected value is cleared first, so typing replaces it.
    if (isSelected())
        clearValue();
    const QString v = valueText_;
    const qsizetype point = v.indexOf(u'.');
    bool accept;
    // In the decimals the digits after the point are counted against decimalLength; otherwise all
    // characters except the minus are counted against integerLength: "-12" with integerLength 3
    // counts 2 and accepts.
    if (point >= 0)
        accept = v.size() - point - 1 < decimalLength_;
    else
        accept = v.size() - (v.contains(u'-') ? 1 : 0) < integerLength_;
    if (!accept)
        return reject();
    // Trimming drops a leading zero as soon as a digit follows it: "0" then "7" gives "7".
    const QString n = trimLeadingZeros(v + c);
    if (hasOption(StopInputAtWidth) && !fitsWidth(n))
        return reject();
    commit(n);
}

void NumericEditModel::inputPoint() {
    if (readOnly_)
        return;
    if (decimalLength_ == 0)
        return reject();
    if (isSelected())
        clearValue();
    if (valueText_.contains(u'.'))
        return reject();
    const QString n = valueText_ + u'.';
    if (hasOption(StopInputAtWidth) && !fitsWidth(n))
        return reject();
    // Trimming turns "." into "0." and "-." into "-0.".
    commit(trimLeadingZeros(n));
}

void NumericEditModel::inputMinus() {
    if (readOnly_)
        return;
    if (!minus_)
        return reject();
    if (isSelected())
        clearValue();
    // A second minus press removes the sign; removing it is never checked against the width.
    if (valueText_.contains(u'-')) {
        QString n = valueText_;
        n.remove(u'-');
        return commit(n);
    }
    const QString n = u'-' + valueText_;
    if (hasOption(StopInputAtWidth) && !fitsWidth(n))
        return reject();
    commit(n);
}

void NumericEditModel::deleteLastChar() {
    if (readOnly_ || valueText_.isEmpty())
        return;
    if (isSelected()) {
        clearValue();
        return;
    }
    QString n = valueText_;
    n.chop(1);
    // A point left bare goes too: "1.5" becomes "1", and "0.5" becomes "0".
    if (n.endsWith(u'.'))
        n.chop(1);
    commit(n);
}

void NumericEditModel::clearValue() {
    // Clearing records an undo step but fires no changed hook; callers that count as user edits,
    // such as cutToClipboard, fire it themselves.
    undoText_ = valueText_;
    canUndo_ = true;
    valueText_.clear();
    recomputeDisplay();
    deselect();
    refresh();
}

void NumericEditModel::undo() {
    if (!canUndo_)
        return;
    // Swapping means a second undo restores the undone value; canUndo_ stays set.
    std::swap(valueText_, undoText_);
    recomputeDisplay();
    selectAll();
    refresh();
    fire(hooks.changed);
}

void NumericEditModel::selectAll() {
    // An empty display gives a length of 0, so nothing ends up selected.
    selectedLength_ = int(displayText_.size());
    fire(hooks.invalidate);
}

void NumericEditModel::deselect() {
    selectedLength_ = 0;
    fire(hooks.invalidate);
}

void NumericEditModel::copyToClipboard() {
    if (!isSelected() || !hooks.setClipboardText)
        return;
    // imageCopy copies the shown text with commas, fill zeros and marks; otherwise the plain value
    // is copied.
    hooks.setClipboardText(imageCopy_ ? displayText_ : valueText_);
}

void NumericEditModel::cutToClipboard() {
    if (!isSelected())
        return;
    copyToClipboard();
    clearValue();
    fire(hooks.changed);
}

void NumericEditModel::pasteFromClipboard() {
    const std::optional<QString> s = hooks.clipboardText ? hooks.clipboardText() : std::nullopt;
    if (!s)
        return;
    undoText_ = valueText_;
    canUndo_ = true;
    // The caret is at the end, so without a selection the paste appends.
    valueText_ = normalizeText(isSelected() ? *s : valueText_ + *s);
    valueText_ = trimLeadingZeros(valueText_);
    recomputeDisplay();
    deselect();
    refresh();
    fire(hooks.changed);
}

// ---------------------------------------------------------------------------------------
// Keyboard, focus, mouse

bool NumericEditModel::keyDown(int key, Qt::KeyboardModifiers modifiers) {
    // Only Shift, Ctrl and Alt count, and each rule needs an exact combination: Ctrl+Shift+A
    // matches none of them.
    const Qt::KeyboardModifiers state =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool shift = state == Qt::ShiftModifier;
    const bool ctrl = state == Qt::ControlModifier;
    const bool none = state == Qt::NoModifier;

    // Since the selection is all-or-nothing, Shift+arrow can only select everything.
    if (shift && (key == Qt::Key_Left || key == Qt::Key_Right)) {
        selectAll();
        return true;
    }
    if (ctrl && key == Qt::Key_A) {
        selectAll();
        return true;
    }
    if (ctrl && key == Qt::Key_C) {
        copyToClipboard();
        return true;
    }
    // The caret never moves, so navigation keys only drop the selection.
    if (none && (key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_End ||
                 key == Qt::Key_Home || key == Qt::Key_Left || key == Qt::Key_Right)) {
        deselect();
        return true;
    }
    if (none && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        deselect();
        const bool up = key == Qt::Key_Up;
        if (arrowFocusMove_ && hasOption(up ? ArrowUp : ArrowDown) && hooks.moveFocus)
            hooks.moveFocus(up);
        // Up and Down are taken even when no focus move happens.
        return true;
    }
    // Read-only ends the handling here: selecting and copying still work, editing keys are left to
    // the caller.
    if (readOnly_)
        return false;
    if (ctrl && key == Qt::Key_V) {
        pasteFromClipboard();
        return true;
    }
    if (ctrl && key == Qt::Key_X) {
        cutToClipboard();
        return true;
    }
    if (none && (key == Qt::Key_Backspace || key == Qt::Key_Delete)) {
        deleteLastChar();
        return true;
    }
    return false;
}

bool NumericEditModel::keyPress(char32_t code) {
    // Read-only takes every character without effect, including the enterFocusMove path.
    if (readOnly_)
        return true;
    switch (code) {
    case 1:
    case 3:
    case 8:
    case 22:
    case 24:
        return true; // the key-down rules did the work
    case 13:
        if (enterFocusMove_)
            return hooks.moveFocus && hooks.moveFocus(false);
        reject();
        return true;
    case U'.':
        inputPoint();
        return true;
    case U'-':
        inputMinus();
        return true;
    default:
        if (code >= U'0' && code <= U'9')
            inputDigit(QChar(char16_t(code)));
        else
            reject();
        return true;
    }
}

void NumericEditModel::enter() {
    if (autoSelect_)
        selectAll();
}

void NumericEditModel::exit() {
    // A lone "-" is dropped on exit unless MinusOnly allows it; this records no undo step and
    // fires no changed hook.
    if (valueText_ == QStringLiteral("-") && !hasOption(MinusOnly)) {
        valueText_.clear();
        recomputeDisplay();
        fire(hooks.invalidate);
    }
    if (hideSelection_)
        deselect();
}

void NumericEditModel::mouseDown(Qt::MouseButton button) {
    // The first press after a double click keeps the selection that the double click made.
    if (button == Qt::LeftButton && !afterDblClick_)
        deselect();
    afterDblClick_ = false;
}

void NumericEditModel::doubleClick() {
    selectAll();
    fire(hooks.invalidate);
    afterDblClick_ = true;
}

void NumericEditModel::mouseMove(int x, bool leftHeld, const QRect& valueRect) {
    // Dragging with the left button held anywhere over the value's x range, both ends included,
    // selects everything.
    if (leftHeld && x >= valueRect.x() && x <= valueRect.x() + valueRect.width()) {
        selectAll();
        fire(hooks.invalidate);
    }
}

// ---------------------------------------------------------------------------------------
// Edit menu

bool NumericEditModel::menuItemEnabled(int tag) const {
    switch (tag) {
    case UndoItem:
        return canUndo_ && !readOnly_;
    case CutItem:
        return isSelected() && !readOnly_;
    case CopyItem:
        return isSelected();
    case PasteItem:
        // The clipboard is read each time the state is asked for.
        return !readOnly_ && hooks.clipboardText && hooks.clipboardText().has_value();
    case DeleteItem:
        return isSelected() && !readOnly_;
    case SelectAllItem:
        // Select All is offered only when there is a value and it is not yet selected; unknown
        // tags count as enabled.
        return !isSelected() && !valueText_.isEmpty();
    default:
        return true;
    }
}

void NumericEditModel::menuCommand(int tag) {
    switch (tag) {
    case UndoItem:
        undo();
        break;
    case CutItem:
        cutToClipboard();
        break;
    case CopyItem:
        copyToClipboard();
        break;
    case PasteItem:
        pasteFromClipboard();
        break;
    case DeleteItem:
        // Delete clears through clearValue, so it records an undo step but fires no changed hook.
        clearValue();
        break;
    case SelectAllItem:
        selectAll();
        break;
    default:
        break;
    }
}
