/*
 * Tests a numeric edit model that is kept apart from any widget. The model tells its control what
 * to do through a set of hooks. The Fixture fills those hooks with lambdas that log redraw, caret,
 * height and window requests, count change events and beeps, hold a clipboard as an optional
 * string, and record focus moves. Tests drive the model in three ways: Text writes, scripted key
 * sequences (keyDown first, then keyPress for keys that make a character), and menu commands. They
 * then compare the stored text, the shown text, the selection, the undo entry, the hook log and
 * the layout rectangles computed from the fixed 7-pixel character width.
 */
#include "controls/NumericEditModel.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace {

using M = NumericEditModel;

// A model with fixed metrics (7 pixels a character, "M" 13 pixels high) and a log of what
// it asked its control to do.
struct Fixture {
    M m;
    QStringList log;
    int changes = 0;
    int beeps = 0;
    std::optional<QString> clipboard;
    // Focus moves are recorded only while hasForm is true.
    std::vector<bool> focusMoves; // true: previous
    // When false, moveFocus records nothing and returns false, as a control with no form to move
    // focus in would.
    bool hasForm = true;

    Fixture() {
        // The layout expectations below are each one pixel wider than this measure: "12" measures
        // 14 but its value rectangle is 15 wide.
        m.hooks.measure = [](const QString& s) { return int(s.size()) * 7; };
        m.hooks.invalidate = [this] { log << QStringLiteral("invalidate"); };
        m.hooks.updateCaret = [this] { log << QStringLiteral("caret"); };
        m.hooks.adjustHeight = [this] { log << QStringLiteral("height"); };
        m.hooks.recreateWindow = [this] { log << QStringLiteral("recreate"); };
        m.hooks.changed = [this] {
            ++changes;
            log << QStringLiteral("change");
        };
        m.hooks.beep = [this] { ++beeps; };
        // An empty optional stands for a clipboard with no text on it, which the paste and menu
        // tests depend on.
        m.hooks.clipboardText = [this] { return clipboard; };
        m.hooks.setClipboardText = [this](const QString& s) { clipboard = s; };
        m.hooks.moveFocus = [this](bool previous) {
            if (hasForm)
                focusMoves.push_back(previous);
            return hasForm;
        };
        // Character height 13 and client size 117 x 17 are the metrics that the Layout and width
        // tests compute from.
        m.setCharHeight(13);
        m.setClientSize(QSize(117, 17));
    }

    // Types a script: digits, "." and "-" as characters; B backspace, D delete, A Ctrl+A,
    // X Ctrl+X, V Ctrl+V, Z Ctrl+Z, U undo (menu), E Enter, L Left, ~ the menu's delete.
    void type(const char* script) {
        for (const char* c = script; *c; ++c) {
            switch (*c) {
            case 'B':
                // The character codes passed alongside Ctrl keys, Backspace and Enter are the
                // ASCII control codes those keys produce, for example 1 for Ctrl+A and 13 for
                // Enter.
                key(Qt::Key_Backspace, {}, 8);
                break;
            case 'D':
                key(Qt::Key_Delete, {}, 0);
                break;
            case 'A':
                key(Qt::Key_A, Qt::ControlModifier, 1);
                break;
            case 'X':
                key(Qt::Key_X, Qt::ControlModifier, 24);
                break;
            case 'V':
                key(Qt::Key_V, Qt::ControlModifier, 22);
                break;
            case 'Z':
                key(Qt::Key_Z, Qt::ControlModifier, 26);
                break;
            case 'E':
                key(Qt::Key_Return, {}, 13);
                break;
            case 'L':
                key(Qt::Key_Left, {}, 0);
                break;
            case 'U':
                m.menuCommand(M::UndoItem);
                break;
            case '~':
                m.menuCommand(M::DeleteItem);
                break;
            default:
                // Any other script character is a plain character with no key code. Only keyPress
                // acts on it.
                key(0, {}, char32_t(*c));
                break;
            }
        }
    }
    // The key-down rules, then, for keys that make a character, the character rules.
    void key(int k, Qt::KeyboardModifiers mods, char32_t ch) {
        // keyDown always runs first. keyPress then follows for every key with a nonzero character,
        // whatever keyDown returned, so Ctrl+A also delivers character 1.
        if (m.keyDown(k, mods) && ch == 0)
            return;
        if (ch)
            m.keyPress(ch);
    }
};

TEST(NumericEditModelTest, Defaults) {
    M m;
    EXPECT_EQ(m.alignment(), M::AlignRight);
    EXPECT_EQ(m.vertAlignment(), M::AlignVCenter);
    EXPECT_EQ(m.borderStyle(), M::SingleBorder);
    // The margins total 8, that is 2 on each of the four sides, as the Layout case comments
    // assume.
    EXPECT_EQ(m.options(), 6u);
    EXPECT_EQ(m.integerLength(), 9);
    EXPECT_EQ(m.decimalLength(), 3);
    EXPECT_TRUE(m.autoSelect() && m.autoSize() && m.comma() && m.minus() && m.errorBeep() &&
                m.hideSelection());
    EXPECT_FALSE(m.arrowFocusMove() || m.enterFocusMove() || m.readOnly() || m.imageCopy() ||
                 m.integerFixed() || m.decimalFixed() || m.canUndo());
    EXPECT_EQ(m.topMargin() + m.bottomMargin() + m.leftMargin() + m.rightMargin(), 8);
    EXPECT_EQ(m.text(), QString());
    EXPECT_EQ(m.displayText(), QString());
}

// Text writes: normalising, then trimming leading zeros.
TEST(NumericEditModelTest, TextWriteNormalises) {
    struct Case {
        const char* in;
        const char* out;
        int integerLength = 9, decimalLength = 3;
        bool minus = true;
    };
    // Cases use the defaults of 9 integer digits, 3 decimals and minus allowed unless a case
    // overrides them. For example, "1,234.5678" loses its comma and is cut to three decimals,
    // giving "1234.567". "1234567890" has ten integer digits, so the whole value is dropped.
    // "0012" with an integer length of 3 is dropped because the length is checked before leading
    // zeros are trimmed; with 9 it becomes "12".
    const Case cases[] = {
        {"1,234.5678", "1234.567"},
        {"１２．５", "12.5"},
        {"１，２３４", "1234"},
        {"－５", "-5"},
        {"12abc", "12"},
        {"abc", ""},
        {" 12", ""},
        {"1.2.3", "1.2"},
        {"5-3", "5"},
        {"--5", "-"},
        {",-5", ""},    // a comma still counts as a position: the minus is no longer first
        {"，-5", "-5"}, // a full-width comma is dropped before that
        {"-5", "", 9, 3, false},
        {"1234567890", ""},
        {"123456789", "123456789"},
        {"-123456789.5", "-123456789.5"},
        {"0012", "", 3},
        {"0012", "12"},
        {".", "0."},
        {".5", "0.5", 0},
        // No integer digit allowed: a lone zero is none, other digits drop the value.
        {"0.5", "0.5", 0},
        {"-0.", "-0.", 0},
        {"0", "0", 0},
        {"5.5", "", 0},
        {"00.5", "", 0},
        {"00.5", "", 1},
        {"-.5", "-0.5"},
        {"", ""},
        {"1.5", "1", 9, 0},
        {"007", "7"},
        {"000", "0"},
        {"-0", "-0"},
        {"12３ア4", "123"},  // a full-width letter ends the scan
        {"12ｱ4", "12"},      // so does a half-width katakana
        {"12€4", "12"},      // and a character code page 932 has no code for
        {"12\uFFFD4", "12"}, // and what undecodable bytes became
        {"1.2345", "1.234"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        M m;
        m.setIntegerLength(c.integerLength);
        m.setDecimalLength(c.decimalLength);
        m.setMinus(c.minus);
        // setText runs after the limits are set, so every case is normalised under its own
        // lengths.
        m.setText(QString::fromUtf8(c.in));
        EXPECT_EQ(m.text(), QString::fromUtf8(c.out));
    }
}

// Every value that typing can reach under some lengths comes back unchanged through a Text
// write under the same lengths: all scripts of up to five keys, for each pair of lengths.
TEST(NumericEditModelTest, TypedValuesSurviveATextWrite) {
    // Scripts are built from five keys: digit 0, digit 5, point, minus and Backspace.
    const char keys[] = "05.-B";
    const int keyCount = int(std::strlen(keys));
    for (int integerLength : {0, 1, 2, 9}) {
        for (int decimalLength : {0, 1, 3}) {
            SCOPED_TRACE(testing::Message() << "IntegerLength " << integerLength
                                            << ", DecimalLength " << decimalLength);
            const auto configured = [&](M& m) {
                m.setIntegerLength(integerLength);
                m.setDecimalLength(decimalLength);
            };
            QStringList reached;
            // For each length pair this runs 5 + 25 + 125 + 625 + 3125 = 3905 scripts, each in a
            // fresh Fixture.
            for (int length = 1; length <= 5; ++length) {
                int combinations = 1;
                for (int i = 0; i < length; ++i)
                    combinations *= keyCount;
                for (int n = 0; n < combinations; ++n) {
                    Fixture f;
                    configured(f.m);
                    char script[6] = {};
                    // n is read as base-5 digits, least significant first. For example, n = 7 with
                    // length 2 gives keys[2] then keys[1], the script ".5". The script array is
                    // zero-filled, so it stays terminated.
                    for (int i = 0, rest = n; i < length; ++i, rest /= keyCount)
                        script[i] = keys[rest % keyCount];
                    f.type(script);
                    if (!reached.contains(f.m.text()))
                        reached << f.m.text();
                }
            }
            for (const QString& value : reached) {
                M m;
                configured(m);
                m.setText(value);
                EXPECT_EQ(m.text(), value);
            }
            // With no integer digits allowed, typing can still reach "0.5" and "-0", and the Text
            // writes above must keep both.
            if (integerLength == 0 && decimalLength > 0) {
                EXPECT_TRUE(reached.contains(QStringLiteral("0.5")));
                EXPECT_TRUE(reached.contains(QStringLiteral("-0")));
            }
        }
    }
}

// Changing a limit re-normalises the current text and leaves no undo entry, but does not trim
// leading zeros. A negative integer length leaves "12" as it was.
TEST(NumericEditModelTest, LimitWritersRenormaliseWithoutTrimming) {
    struct Case {
        const char* before;
        std::function<void(M&)> change;
        const char* after;
    };
    const Case cases[] = {
        {"-5", [](M& m) { m.setMinus(false); }, ""},
        {"12.345", [](M& m) { m.setDecimalLength(1); }, "12.3"},
        {"12.345", [](M& m) { m.setDecimalLength(0); }, "12"},
        {"12345", [](M& m) { m.setIntegerLength(4); }, ""},
        {"12", [](M& m) { m.setIntegerLength(-1); }, "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        M m;
        m.setText(QString::fromLatin1(c.before));
        c.change(m);
        EXPECT_EQ(m.text(), QString::fromLatin1(c.after));
        EXPECT_FALSE(m.canUndo());
    }
}

TEST(NumericEditModelTest, TrimsLeadingZeros) {
    const std::pair<const char*, const char*> cases[] = {
        {"007", "7"},    {"000", "0"}, {"00.50", "0.50"}, {".5", "0.5"}, {".", "0."},
        {"-.5", "-0.5"}, {"-0", "-0"}, {"-", "-"},        {"", ""},      {"-007", "-7"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(M::trimLeadingZeros(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

TEST(NumericEditModelTest, InsertsCommas) {
    // Commas go between groups of three digits counted from the right.
    const std::pair<const char*, const char*> cases[] = {
        {"1234567", "1,234,567"},
        {"123456", "123,456"},
        {"123", "123"},
        {"1234", "1,234"},
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(M::insertCommas(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

TEST(NumericEditModelTest, FormatNumberAndMarks) {
    struct Case {
        const char* value;
        bool comma, integerFixed, decimalFixed;
        const char* shown;
    };
    // IntegerFixed shows an empty integer part as "0". DecimalFixed pads the decimals to the
    // default length of 3. "12." keeps its bare point unless the decimals are padded.
    const Case cases[] = {
        {"1234.5", true, false, false, "1,234.5"},
        {"1234.5", true, false, true, "1,234.500"},
        {"1234.5", false, false, false, "1234.5"},
        {"", true, false, false, ""},
        {"", true, true, false, "0"},
        {"", true, false, true, "0.000"},
        {"-", true, false, false, "-"},
        {"-", true, true, false, "-0"},
        {"-", true, false, true, "-0.000"},
        {"12.", true, false, false, "12."},
        {"12.", true, false, true, "12.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        M m;
        m.setComma(c.comma);
        m.setIntegerFixed(c.integerFixed);
        m.setDecimalFixed(c.decimalFixed);
        EXPECT_EQ(m.formatNumber(QString::fromLatin1(c.value)), QString::fromLatin1(c.shown));
    }
    M m;
    m.setLeftMark(QStringLiteral("約"));
    m.setRightMark(QStringLiteral("度"));
    // Marks are only added around a non-empty value.
    EXPECT_EQ(m.formatWithMarks(QString()), QString()); // no marks around nothing
    m.setText(QStringLiteral("5"));
    EXPECT_EQ(m.displayText(), QStringLiteral("約5度"));
}

TEST(NumericEditModelTest, FieldAndMaxText) {
    M m;
    // The widest text is built from the minus, nine integer digits grouped with commas, the point,
    // and three decimal zeros.
    EXPECT_EQ(m.maxText(), QStringLiteral("-000,000,000.000"));
    m.setText(QStringLiteral("12.5"));
    EXPECT_EQ(m.fieldText(), QStringLiteral("12.5"));
    m.setIntegerFixed(true);
    // With IntegerFixed, the integer part of the field text is the widest template, while the
    // typed decimals "5" are kept.
    EXPECT_EQ(m.fieldText(), QStringLiteral("-000,000,000.5"));
    m.setIntegerFixed(false);
    m.setDecimalLength(0);
    m.setDecimalFixed(true);
    // The field text keeps a point even where the shown number has none.
    EXPECT_EQ(m.fieldText(), QStringLiteral("12."));
    EXPECT_EQ(m.displayText(), QStringLiteral("12"));
    m.setMinus(false);
    m.setComma(false);
    // Without minus or commas and with no decimals, the fixed-decimal template is nine zeros
    // followed by a point.
    EXPECT_EQ(m.maxText(), QStringLiteral("000000000."));
}

// Typing: each script starts from a value and ends with a value, a number of change events
// and beeps.
TEST(NumericEditModelTest, TypingSequences) {
    struct Case {
        const char* name;
        const char* start;
        const char* script;
        const char* value;
        int changes, beeps;
        // setup runs before the start value is written, so the start value is normalised under the
        // case's limits.
        std::function<void(M&)> setup = nullptr;
    };
    const auto il1 = [](M& m) { m.setIntegerLength(1); };
    const auto dl0 = [](M& m) { m.setDecimalLength(0); };
    const auto noMinus = [](M& m) { m.setMinus(false); };
    // Each case is a name, a start value, a script, the expected value, and the expected counts of
    // change events and beeps. "limit before zeros are trimmed": with an integer length of 1,
    // typing 5 after "0" would make two integer digits, so it beeps. Under the default 9, the same
    // key yields "5". "minus toggles": two minus keys put the sign on and take it off again,
    // giving two change events.
    const Case cases[] = {
        {"digits", "", "1234", "1234", 4, 0},
        {"limit before zeros are trimmed", "0", "5", "0", 0, 1, il1},
        {"zero on zero at the limit", "0", "0", "0", 0, 1, il1},
        {"digit replaces a zero", "0", "5", "5", 1, 0},
        {"zero on zero", "0", "0", "0", 1, 0},
        {"integer digit limit", "123456789", "1", "123456789", 0, 1},
        {"minus is not a digit", "-12345678", "9", "-123456789", 1, 0},
        {"point on empty", "", ".", "0.", 1, 0},
        {"point after minus", "-", ".", "-0.", 1, 0},
        {"second point", "1.", ".", "1.", 0, 1},
        {"point without decimals", "1", ".", "1", 0, 1, dl0},
        {"decimal limit", "1.234", "5", "1.234", 0, 1},
        {"minus toggles", "12", "--", "12", 2, 0},
        {"minus not allowed", "12", "-", "12", 0, 1, noMinus},
        {"backspace drops a bare point", "1.5", "B", "1", 1, 0},
        {"backspace 0.0", "0.0", "B", "0", 1, 0},
        {"backspace leaves minus", "-5", "B", "-", 1, 0},
        {"backspace minus", "-", "B", "", 1, 0},
        {"backspace on empty", "", "BD", "", 0, 0},
        {"delete key", "12", "D", "1", 1, 0},
        {"typing over a selection", "987", "A5", "5", 1, 0},
        {"point over a selection", "987", "A.", "0.", 1, 0},
        {"minus over a selection", "987", "A-", "-", 1, 0},
        {"backspace on a selection clears silently", "987", "AB", "", 0, 0},
        {"menu delete clears silently", "987", "A~", "", 0, 0},
        {"ctrl+z is no undo", "12", "Z", "12", 0, 1},
        {"enter rejected", "12", "E", "12", 0, 1},
        {"letters and space rejected", "1", "a x", "1", 0, 3},
        {"ctrl keys are silent", "12", "AL", "12", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        if (c.setup)
            c.setup(f.m);
        f.m.setText(QString::fromLatin1(c.start));
        f.type(c.script);
        // Rejected keys beep without raising a change event, and accepted ones raise one each. The
        // counts are therefore checked separately from the value.
        EXPECT_EQ(f.m.text(), QString::fromLatin1(c.value));
        EXPECT_EQ(f.changes, c.changes);
        EXPECT_EQ(f.beeps, c.beeps);
    }
}

TEST(NumericEditModelTest, ErrorBeepOffStillRejects) {
    Fixture f;
    f.m.setErrorBeep(false);
    // The second point and the letter x are still refused while beeps are off.
    f.type("1.2.x");
    EXPECT_EQ(f.m.text(), QStringLiteral("1.2"));
    EXPECT_EQ(f.beeps, 0);
}

TEST(NumericEditModelTest, ReadOnlySwallowsEditsSilently) {
    Fixture f;
    f.m.setText(QStringLiteral("12"));
    f.m.setReadOnly(true);
    f.clipboard = QStringLiteral("9");
    // In read-only mode digits, point, minus, Backspace, Delete, paste, Ctrl+Z and Enter all leave
    // the value unchanged. Unlike the editable case, Ctrl+Z and Enter do not beep here either.
    f.type("5.-BDVZE");
    EXPECT_EQ(f.m.text(), QStringLiteral("12"));
    EXPECT_EQ(f.beeps, 0);
    EXPECT_EQ(f.changes, 0);
    // Cut is an edit; with the text selected it is still refused.
    f.type("AX");
    EXPECT_EQ(f.m.text(), QStringLiteral("12"));
    // The refused cut leaves the Ctrl+A selection in place.
    EXPECT_TRUE(f.m.isSelected());
    // Copy works.
    f.clipboard.reset();
    // Copy is sent as a bare keyDown because this test needs no character for it.
    f.m.keyDown(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(f.clipboard, QStringLiteral("12"));
}

TEST(NumericEditModelTest, RejectedDigitAfterClearingLeavesEmpty) {
    Fixture f;
    f.m.setOptions(f.m.options() | M::bit(M::StopInputAtWidth));
    // Client width 8 leaves no room for any digit under StopInputAtWidth.
    f.m.setClientSize(QSize(8, 17)); // room for nothing
    f.m.setText(QStringLiteral("7"));
    // Ctrl+A selects "7", then typing 5 over the selection clears it. That saves "7" as the undo
    // entry, and the 5 is then refused by the width check. The value ends empty, with one beep and
    // no change event.
    f.type("A5");
    EXPECT_EQ(f.m.text(), QString());
    EXPECT_EQ(f.beeps, 1);
    EXPECT_EQ(f.changes, 0);
    EXPECT_TRUE(f.m.canUndo());
    EXPECT_EQ(f.m.undoText(), QStringLiteral("7"));
}

TEST(NumericEditModelTest, InputStopsAtTheAvailableWidth) {
    // 7 px a character plus 1: "1,234" is 36 wide. Available = client - 2 - 2 - 2 * 2.
    struct Case {
        int clientWidth;
        bool ctl3D;
        const char* value;
    };
    const Case cases[] = {
        {44, true, "1234"},
        {43, true, "123"},
        {42, false, "1234"},
        {41, false, "123"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clientWidth);
        Fixture f;
        f.m.setCtl3D(c.ctl3D);
        // setOptions replaces the whole option set, so only StopInputAtWidth is on here.
        f.m.setOptions(M::bit(M::StopInputAtWidth));
        f.m.setClientSize(QSize(c.clientWidth, 17));
        f.type("12345");
        EXPECT_EQ(f.m.text(), QString::fromLatin1(c.value));
        // Each refused digit beeps once. With Ctl3D, client width 44 leaves exactly the 36 pixels
        // "1,234" needs, while 43 stops at "123". Without Ctl3D the same boundary falls 2 pixels
        // lower, between 42 and 41.
        EXPECT_EQ(f.beeps, 5 - int(qstrlen(c.value)));
    }
    // Without the option the width does not matter.
    Fixture f;
    f.m.setClientSize(QSize(10, 17));
    f.type("12345");
    EXPECT_EQ(f.m.text(), QStringLiteral("12345"));
}

TEST(NumericEditModelTest, UndoSwapsAndSelects) {
    Fixture f;
    // Each typed digit raises a change event, and the entry saved before the last edit holds "1".
    f.type("12");
    f.m.deselect();
    // Undo swaps the current text with the saved one and selects the result. Undoing again brings
    // "12" back, and each undo raises a change event, for four in all.
    f.type("U");
    EXPECT_EQ(f.m.text(), QStringLiteral("1"));
    EXPECT_TRUE(f.m.isSelected());
    f.type("U");
    EXPECT_EQ(f.m.text(), QStringLiteral("12"));
    EXPECT_EQ(f.changes, 4);
    // A Text write neither saves nor removes the undo entry.
    f.m.setText(QStringLiteral("99"));
    EXPECT_TRUE(f.m.canUndo());
    EXPECT_TRUE(f.m.menuItemEnabled(M::UndoItem));
    f.type("U");
    EXPECT_EQ(f.m.text(), QStringLiteral("1"));
    // After the swap the entry holds the value that the Text write put in.
    EXPECT_EQ(f.m.undoText(), QStringLiteral("99"));
}

TEST(NumericEditModelTest, UndoWithoutEntryDoesNothing) {
    Fixture f;
    f.m.setText(QStringLiteral("5"));
    f.type("U");
    EXPECT_EQ(f.m.text(), QStringLiteral("5"));
    EXPECT_EQ(f.changes, 0);
    EXPECT_FALSE(f.m.isSelected());
}

TEST(NumericEditModelTest, SelectAllFollowsTheShownText) {
    M m;
    m.selectAll();
    // With an empty value nothing is shown, so select-all selects nothing.
    EXPECT_FALSE(m.isSelected());
    m.setIntegerFixed(true);
    m.selectAll();
    EXPECT_TRUE(m.isSelected()); // the shown "0"
}

TEST(NumericEditModelTest, Clipboard) {
    struct Case {
        const char* name;
        const char* value;
        bool select;
        const char* clip;
        const char* script;
        const char* valueAfter;
        const char* clipAfter;
        int changes;
    };
    const Case cases[] = {
        {"copy needs a selection", "1234", false, nullptr, "\x03", "1234", nullptr, 0},
        {"cut needs a selection", "1234", false, nullptr, "X", "1234", nullptr, 0},
        {"cut", "1234", true, nullptr, "X", "", "1234", 1},
        {"paste appends", "12", false, "34", "V", "1234", "34", 1},
        {"paste replaces a selection", "12", true, "34", "V", "34", "34", 1},
        {"paste normalises", "", false, "１,２34.56789", "V", "1234.567", nullptr, 1},
        {"paste junk empties", "", false, "abc", "V", "", nullptr, 1},
        {"paste too long empties", "12345678", false, "99", "V", "", nullptr, 1},
        {"paste without text", "12", false, nullptr, "V", "12", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.m.setText(QString::fromLatin1(c.value));
        if (c.select)
            f.m.selectAll();
        if (c.clip)
            f.clipboard = QString::fromUtf8(c.clip);
        if (c.script[0] == '\x03')
            f.m.keyDown(Qt::Key_C, Qt::ControlModifier);
        else
            f.type(c.script);
        EXPECT_EQ(f.m.text(), QString::fromLatin1(c.valueAfter));
        // When a case puts text on the clipboard but expects no particular result, the clipboard
        // is not checked. When it starts empty, it must stay empty.
        if (c.clipAfter) {
            EXPECT_EQ(f.clipboard, QString::fromLatin1(c.clipAfter));
        } else if (!c.clip) {
            EXPECT_FALSE(f.clipboard.has_value());
        }
        EXPECT_EQ(f.changes, c.changes);
        // Every case ends with no beeps and no selection.
        EXPECT_EQ(f.beeps, 0);
        EXPECT_FALSE(f.m.isSelected());
    }
}

TEST(NumericEditModelTest, PasteSavesUndo) {
    Fixture f;
    f.m.setText(QStringLiteral("12345678"));
    f.clipboard = QStringLiteral("99");
    f.type("V");
    EXPECT_EQ(f.m.text(), QString());
    f.type("U");
    EXPECT_EQ(f.m.text(), QStringLiteral("12345678"));
}

TEST(NumericEditModelTest, ImageCopyCopiesTheShownText) {
    Fixture f;
    f.m.setDecimalFixed(true);
    f.m.setRightMark(QStringLiteral("度"));
    f.m.setText(QStringLiteral("1234.5"));
    f.m.selectAll();
    f.m.copyToClipboard();
    // Without ImageCopy the stored value is copied. With it, the shown text is copied, with
    // commas, padded decimals and the right mark.
    EXPECT_EQ(f.clipboard, QStringLiteral("1234.5"));
    f.m.setImageCopy(true);
    f.m.copyToClipboard();
    EXPECT_EQ(f.clipboard, QStringLiteral("1,234.500度"));
}

TEST(NumericEditModelTest, MenuEnabling) {
    struct Case {
        const char* name;
        const char* value;
        bool selected, readOnly, clipboardText, undo;
        // For example, "read-only selected" enables only Copy, and "read-only" without a selection
        // enables only Select All.
        const char* enabled; // U T C P D A for the six commands, "." for disabled
    };
    const Case cases[] = {
        {"value selected", "12", true, false, false, false, ".TC.D."},
        {"value not selected", "12", false, false, false, false, ".....A"},
        {"empty", "", false, false, false, false, "......"},
        {"paste and undo", "12", false, false, true, true, "U..P.A"},
        {"read-only selected", "12", true, true, true, true, "..C..."},
        {"read-only", "12", false, true, true, true, ".....A"},
    };
    const int tags[] = {M::UndoItem,  M::CutItem,    M::CopyItem,
                        M::PasteItem, M::DeleteItem, M::SelectAllItem};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.m.setText(QString::fromLatin1(c.value));
        if (c.undo) {
            // Clearing and then undoing restores the value and leaves an undo entry. Because undo
            // also selects, the value is deselected afterwards.
            f.m.clearValue();
            f.m.undo();
            f.m.deselect();
        }
        if (c.selected)
            f.m.selectAll();
        if (c.clipboardText)
            f.clipboard = QStringLiteral("1");
        f.m.setReadOnly(c.readOnly);
        QString got;
        for (int i = 0; i < 6; ++i)
            got += f.m.menuItemEnabled(tags[i]) ? QChar::fromLatin1("UTCPDA"[i]) : u'.';
        EXPECT_EQ(got, QString::fromLatin1(c.enabled));
    }
}

TEST(NumericEditModelTest, ArrowAndEnterFocusMoves) {
    struct Case {
        const char* name;
        int key;
        bool arrowFocusMove, enterFocusMove, hasForm;
        M::Options options;
        std::vector<bool> moves;
        bool consumed;
        int beeps;
    };
    // Options are replaced by this set or by ArrowDown alone, so no other option bits are on in
    // these cases.
    const unsigned both = M::bit(M::ArrowUp) | M::bit(M::ArrowDown);
    const Case cases[] = {
        {"up only deselects", Qt::Key_Up, false, false, true, both, {}, true, 0},
        {"up moves back", Qt::Key_Up, true, false, true, both, {true}, true, 0},
        {"down moves on", Qt::Key_Down, true, false, true, both, {false}, true, 0},
        {"up without ArrowUp", Qt::Key_Up, true, false, true, M::bit(M::ArrowDown), {}, true, 0},
        {"enter beeps", Qt::Key_Return, false, false, true, both, {}, true, 1},
        {"enter moves on", Qt::Key_Return, false, true, true, both, {false}, true, 0},
        {"enter without a form", Qt::Key_Return, false, true, false, both, {}, false, 0},
        {"up without a form is consumed", Qt::Key_Up, true, false, false, both, {}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.m.setText(QStringLiteral("5"));
        f.m.selectAll();
        f.m.setArrowFocusMove(c.arrowFocusMove);
        f.m.setEnterFocusMove(c.enterFocusMove);
        f.m.setOptions(c.options);
        f.hasForm = c.hasForm;
        bool consumed = f.m.keyDown(c.key, {});
        // Enter reaches keyPress only when keyDown did not consume it, as the Fixture's key()
        // would deliver it.
        if (!consumed && c.key == Qt::Key_Return)
            consumed = f.m.keyPress(13);
        EXPECT_EQ(consumed, c.consumed);
        EXPECT_EQ(f.focusMoves, c.moves);
        EXPECT_EQ(f.beeps, c.beeps);
        // Every arrow case ends with the value deselected.
        if (c.key != Qt::Key_Return) {
            EXPECT_FALSE(f.m.isSelected());
        }
    }
}

TEST(NumericEditModelTest, ShiftStateIsComparedAsAWhole) {
    Fixture f;
    f.m.setText(QStringLiteral("5"));
    // Modifier states are compared whole. Shift+Left selects, while Shift+Ctrl+Left and
    // Ctrl+Shift+A are not consumed and change nothing.
    EXPECT_TRUE(f.m.keyDown(Qt::Key_Left, Qt::ShiftModifier));
    EXPECT_TRUE(f.m.isSelected());
    EXPECT_FALSE(f.m.keyDown(Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier));
    EXPECT_FALSE(f.m.keyDown(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier));
    EXPECT_TRUE(f.m.isSelected());
    // The keypad flag is no shift state.
    EXPECT_TRUE(f.m.keyDown(Qt::Key_Home, Qt::KeypadModifier));
    EXPECT_FALSE(f.m.isSelected());
}

TEST(NumericEditModelTest, LeavingClearsALoneMinus) {
    struct Case {
        const char* value;
        unsigned extraOptions;
        bool hideSelection;
        const char* after;
        bool selectedAfter;
    };
    // On leaving, a lone "-" is cleared unless MinusOnly is set. The selection survives the leave
    // only when HideSelection is off.
    const Case cases[] = {
        {"-", 0, true, "", false},
        {"-", M::bit(M::MinusOnly), true, "-", false},
        {"-5", 0, true, "-5", false},
        {"-5", 0, false, "-5", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Fixture f;
        f.m.setText(QString::fromLatin1(c.value));
        f.m.setOptions(f.m.options() | c.extraOptions);
        f.m.setHideSelection(c.hideSelection);
        f.m.enter(); // AutoSelect
        EXPECT_TRUE(f.m.isSelected());
        f.m.exit();
        EXPECT_EQ(f.m.text(), QString::fromLatin1(c.after));
        EXPECT_EQ(f.m.displayText(), QString::fromLatin1(c.after));
        EXPECT_EQ(f.m.isSelected(), c.selectedAfter);
        // The cleared minus raises no change event and saves no undo entry.
        EXPECT_EQ(f.changes, 0);
        EXPECT_FALSE(f.m.canUndo());
    }
}

TEST(NumericEditModelTest, MouseRules) {
    Fixture f;
    f.m.setText(QStringLiteral("123"));
    f.m.doubleClick();
    EXPECT_TRUE(f.m.isSelected());
    f.m.mouseDown(Qt::LeftButton); // the press of the double-click keeps it
    EXPECT_TRUE(f.m.isSelected());
    f.m.mouseDown(Qt::RightButton);
    EXPECT_TRUE(f.m.isSelected());
    f.m.mouseDown(Qt::LeftButton); // a later click deselects
    EXPECT_FALSE(f.m.isSelected());

    const QRect value(50, 2, 22, 13);
    const std::pair<int, bool> moves[] = {{49, false}, {50, true}, {72, true}, {73, false}};
    // A move with the button held selects only while x lies from 50 to 72. That is the rectangle's
    // left edge through left + width, one past QRect::right().
    for (const auto& [x, selects] : moves) {
        f.m.deselect();
        f.m.mouseMove(x, true, value);
        EXPECT_EQ(f.m.isSelected(), selects) << x;
    }
    f.m.deselect();
    // Without the button held, a move inside the value does not select.
    f.m.mouseMove(60, false, value);
    EXPECT_FALSE(f.m.isSelected());
}

TEST(NumericEditModelTest, Layout) {
    // 7 px a character + 1; client 117 x 17, "M" 13 high, margins 2.
    struct Case {
        const char* name;
        M::Alignment align;
        M::VerticalAlignment valign;
        const char* value;
        const char* leftMark;
        const char* rightMark;
        bool integerFixed;
        QRect left, valueRect, right;
        QPoint caret;
    };
    // Worked numbers: "12" is 15 wide and ends at 117 - 3 = 114, so it starts at 99. Each
    // one-character mark is 8 wide, so "left marks" puts the value at 2 + 8 = 10. The caret sits
    // one pixel left of the value's right edge, for example 10 + 15 - 1 = 24. Empty values give
    // the marks zero width.
    const Case cases[] = {
        // The number ends at client width - 3.
        {"right", M::AlignRight, M::AlignVCenter, "12", "", "", false, QRect(99, 2, 0, 13),
         QRect(99, 2, 15, 13), QRect(114, 2, 0, 13), QPoint(113, 2)},
        {"right empty", M::AlignRight, M::AlignVCenter, "", "", "", false, QRect(114, 2, 0, 13),
         QRect(114, 2, 0, 13), QRect(114, 2, 0, 13), QPoint(113, 2)},
        {"left marks", M::AlignLeft, M::AlignTop, "12", "約", "度", false, QRect(2, 2, 8, 13),
         QRect(10, 2, 15, 13), QRect(25, 2, 8, 13), QPoint(24, 2)},
        {"marks hidden on empty", M::AlignLeft, M::AlignBottom, "", "約", "度", false,
         QRect(2, 2, 0, 13), QRect(2, 2, 0, 13), QRect(2, 2, 0, 13), QPoint(1, 2)},
        // Field "-000,000,000" is 85 wide; the number sits at its right end.
        {"integer fixed", M::AlignLeft, M::AlignVCenter, "5", "", "", true, QRect(2, 2, 0, 13),
         QRect(79, 2, 8, 13), QRect(87, 2, 0, 13), QPoint(86, 2)},
        // T = 15 + 8 + 8 = 31; x0 = 2 + 56 - 15 = 43; right mark at 2 + 56 + 15 - 8 = 65.
        {"center", M::AlignCenter, M::AlignVCenter, "12", "約", "度", false, QRect(43, 2, 8, 13),
         QRect(51, 2, 15, 13), QRect(65, 2, 8, 13), QPoint(65, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.m.setAlignment(c.align);
        f.m.setVertAlignment(c.valign);
        f.m.setLeftMark(QString::fromUtf8(c.leftMark));
        f.m.setRightMark(QString::fromUtf8(c.rightMark));
        f.m.setIntegerFixed(c.integerFixed);
        f.m.setText(QString::fromLatin1(c.value));
        EXPECT_EQ(f.m.leftMarkRect(), c.left);
        EXPECT_EQ(f.m.layoutValueRect(), c.valueRect);
        EXPECT_EQ(f.m.rightMarkRect(), c.right);
        EXPECT_EQ(f.m.caretPos(), c.caret);
    }
}

TEST(NumericEditModelTest, CaretStandsAfterTheTypedDecimals) {
    Fixture f;
    f.m.setDecimalFixed(true);
    f.m.setText(QStringLiteral("1.5"));
    const QRect value = f.m.layoutValueRect(); // "1.500"
    // "1.500" is 5 × 7 + 1 = 36 wide. The caret follows the typed "1.5", which is 3 × 7 + 1 = 22
    // wide.
    EXPECT_EQ(value.width(), 36);
    EXPECT_EQ(f.m.caretPos().x(), value.x() + 22 - 1); // after "1.5"
}

TEST(NumericEditModelTest, VerticalPlacement) {
    const std::pair<M::VerticalAlignment, int> cases[] = {
        {M::AlignTop, 2}, {M::AlignBottom, 30 - 13 - 2}, {M::AlignVCenter, 2 + 6}};
    for (const auto& [align, y] : cases) {
        Fixture f;
        f.m.setClientSize(QSize(117, 30));
        f.m.setVertAlignment(align);
        EXPECT_EQ(f.m.layoutValueRect().y(), y) << align;
    }
}

TEST(NumericEditModelTest, WritersOrderTheirEffects) {
    struct Case {
        const char* name;
        std::function<void(M&)> change;
        const char* log;
    };
    // A writer given its current value logs nothing, and a negative margin is refused without any
    // effect. Border changes log a window recreate before the height, redraw and caret requests.
    // ReadOnly and Options request no redraw.
    const Case cases[] = {
        {"alignment", [](M& m) { m.setAlignment(M::AlignCenter); }, "invalidate caret"},
        {"same alignment", [](M& m) { m.setAlignment(M::AlignRight); }, ""},
        {"auto select", [](M& m) { m.setAutoSelect(false); }, "invalidate"},
        {"auto size", [](M& m) { m.setAutoSize(false); }, "height invalidate caret"},
        {"border", [](M& m) { m.setBorderStyle(M::NoBorder); }, "recreate height invalidate caret"},
        {"top margin", [](M& m) { m.setTopMargin(4); }, "height invalidate caret"},
        {"negative margin", [](M& m) { m.setBottomMargin(-1); }, ""},
        {"left margin", [](M& m) { m.setLeftMargin(0); }, "invalidate caret"},
        {"decimal length", [](M& m) { m.setDecimalLength(1); }, "invalidate caret"},
        {"comma", [](M& m) { m.setComma(false); }, "invalidate caret"},
        {"read only", [](M& m) { m.setReadOnly(true); }, ""},
        {"options", [](M& m) { m.setOptions(0); }, ""},
        {"text", [](M& m) { m.setText(QStringLiteral("7")); }, "invalidate caret"},
        {"same text", [](M& m) { m.setText(QStringLiteral("1.25")); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.m.setText(QStringLiteral("1.25"));
        f.log.clear();
        c.change(f.m);
        EXPECT_EQ(f.log.join(u' '), QString::fromLatin1(c.log));
        // No writer raises a change event.
        EXPECT_EQ(f.changes, 0);
    }
    Fixture f;
    f.m.setText(QStringLiteral("1.25"));
    f.m.setComma(false);
    f.m.setDecimalLength(1);
    // Lowering the decimal length cuts "1.25" to "1.2" rather than rounding it.
    EXPECT_EQ(f.m.displayText(), QStringLiteral("1.2"));
}

TEST(NumericEditModelTest, CopiesTextIntoABuffer) {
    M m;
    m.setText(QStringLiteral("12345"));
    const struct {
        int size;
        int result;
        const char* text;
    } cases[] = {{4, 3, "123"}, {6, 5, "12345"}, {20, 5, "12345"}, {1, 0, ""}};
    for (const auto& c : cases) {
        char buffer[21];
        // The buffer is pre-filled with 'x' so that any write at or past buffer[size] shows up.
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(m.textToBuffer(buffer, c.size), c.result) << c.size;
        EXPECT_STREQ(buffer, c.text);
        EXPECT_EQ(buffer[c.size], 'x') << "wrote beyond the buffer";
    }
    char untouched = 'x';
    // A size of zero writes nothing at all, not even a terminator.
    EXPECT_EQ(m.textToBuffer(&untouched, 0), 0);
    EXPECT_EQ(untouched, 'x');
}

TEST(NumericEditModelTest, ImeCharacters) {
    const std::pair<char32_t, char32_t> cases[] = {
        {U'１', U'1'}, {U'０', U'0'},  {U'９', U'9'},  {U'－', U'-'},
        {U'．', U'.'}, {U'Ａ', U'Ａ'}, {U'，', U'，'}, {U'5', U'5'},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(M::mapImeChar(in), out) << uint(in);
    Fixture f;
    f.m.keyPress(M::mapImeChar(U'１'));
    // The unmapped full-width A is refused with one beep, leaving "1".
    f.m.keyPress(M::mapImeChar(U'Ａ'));
    EXPECT_EQ(f.m.text(), QStringLiteral("1"));
    EXPECT_EQ(f.beeps, 1);
}

} // namespace
