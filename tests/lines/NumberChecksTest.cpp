/*
 * Checks the number checks used for the line table. Each check returns pass or fail; on a failure,
 * ScriptedFeedback records one beep and, unless the check is quiet, a message made of the text
 * followed by a fixed reason. The table check builds on these: it needs two filled rows,
 * range-checks the later rows, and compares row 1 with the last row. A German default locale is
 * set around each test, so a reading that depended on the locale's decimal comma would show up.
 */
#include "lines/NumberChecks.h"
#include "lines/LineTableModel.h"
#include "platform/NumberText.h"
#include "support/ScriptedFeedback.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <limits>

namespace {

// Each reason is appended to the offending text, so for an empty text the message is the reason
// alone, leading blank included.
const QString NotANumber = QStringLiteral(" は設定可能な数値ではありません");
const QString BelowMin = QStringLiteral(" は設定可能最小値より小さな値です");
const QString AboveMax = QStringLiteral(" は設定可能最大値より大きな値です");

// Number texts must read the same under a locale whose decimal mark is a comma.
class Checks : public testing::Test {
protected:
    ScriptedFeedback feedback;
    // Captured when the fixture is built, before SetUp changes the default, so TearDown can put
    // the previous locale back.
    QLocale savedLocale;

    void SetUp() override { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void TearDown() override { QLocale::setDefault(savedLocale); }

    // Exactly one beep and the given message (or none) for a failure, nothing for a pass.
    void expectOutcome(bool ok, bool expectedOk, const QString& message) {
        EXPECT_EQ(ok, expectedOk);
        // A failure gives exactly one beep even when no message is shown.
        EXPECT_EQ(feedback.beeps.size(), expectedOk ? 0u : 1u);
        EXPECT_EQ(feedback.messages(), message.isEmpty() ? QStringList() : QStringList{message});
    }
};

// Arguments run max, then min. Blanks around the number, a sign, a missing integer part and an
// exponent are accepted. A comma, infinity, NaN, full-width digits and an exponent too large to
// hold are not numbers.
TEST_F(Checks, FloatRange) {
    const struct {
        QString text;
        long double max, min;
        bool ok;
        QString message;
    } cases[] = {
        {"0", 360, 0, true, {}},
        {"360", 360, 0, true, {}},
        {"22.5", 360, 0, true, {}},
        {" 22.5 ", 360, 0, true, {}},
        {"+90", 360, 0, true, {}},
        {".5", 360, 0, true, {}},
        {"3.6e2", 360, 0, true, {}},
        {"-0", 360, 0, true, {}},
        {"360.0001", 360, 0, false, "360.0001" + AboveMax},
        {"-0.5", 360, 0, false, "-0.5" + BelowMin},
        {"12a", 360, 0, false, "12a" + NotANumber},
        {"22,5", 360, 0, false, "22,5" + NotANumber},
        {"", 360, 0, false, NotANumber},
        {"1e", 360, 0, false, "1e" + NotANumber},
        {".", 360, 0, false, "." + NotANumber},
        {"inf", 360, 0, false, "inf" + NotANumber},
        {"nan", 360, 0, false, "nan" + NotANumber},
        {"1e99999", 360, 0, false, "1e99999" + NotANumber},
        {"１２", 360, 0, false, "１２" + NotANumber},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        feedback.clear();
        expectOutcome(checkFloatRange(c.text, c.max, c.min), c.ok, c.message);
    }
}

// Values must fit a signed 32-bit integer: 2147483647 passes and 2147483648 is not a number.
// Hexadecimal after $ or 0x is read as signed bits, so $FFFFFFFF is -1 and falls below a minimum
// of 0, while $100000000 needs 33 bits and is not a number.
TEST_F(Checks, IntRange) {
    constexpr qint32 IntMin = std::numeric_limits<qint32>::min();
    const struct {
        QString text;
        qint32 max, min;
        int verbosity;
        bool ok;
        QString message;
    } cases[] = {
        {"16777215", 0, 0, 1, true, {}},
        {"2147483647", 0, 0, 1, true, {}},
        {"2147483648", 0, 0, 1, false, "2147483648" + NotANumber},
        {"-2147483648", 0, IntMin, 1, true, {}},
        {"-2147483649", 0, IntMin, 1, false, "-2147483649" + NotANumber},
        {"+7", 0, 0, 1, true, {}},
        {" 12", 0, 0, 1, true, {}},
        {"12 ", 0, 0, 1, true, {}}, // blanks around a number are ignored everywhere
        {"$FF", 255, 0, 1, true, {}},
        {"$ff", 255, 0, 1, true, {}},
        {"$100", 255, 0, 1, false, "$100" + AboveMax},
        {"$FFFFFFFF", 0, 0, 1, false, "$FFFFFFFF" + BelowMin}, // the pattern of -1
        {"$100000000", 0, 0, 1, false, "$100000000" + NotANumber},
        {"$", 0, 0, 1, false, "$" + NotANumber},
        {"0x1F", 255, 0, 1, true, {}},
        {"0x", 0, 0, 1, false, "0x" + NotANumber},
        {"-1", 0, 0, 1, false, "-1" + BelowMin},
        {"-1", 0, 0, 0, false, {}}, // quiet: the beep alone
        {"-", 0, 0, 0, false, {}},
        {"12a", 0, 0, 1, false, "12a" + NotANumber},
        {"1.5", 0, 0, 1, false, "1.5" + NotANumber},
        {"", 0, 0, 1, false, NotANumber},
        {"5", 4, 0, 1, false, "5" + AboveMax},
        {"5", 4, 0, 0, false, {}},
        {"4", 4, 0, 1, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " verbosity " + std::to_string(c.verbosity));
        feedback.clear();
        expectOutcome(checkIntRange(c.text, c.max, c.min, c.verbosity), c.ok, c.message);
    }
}

// A sign may come before the $ prefix: -$10 gives -16.
TEST(NumberText, HexadecimalAndSignedValues) {
    EXPECT_EQ(NumberText::toInt(QStringLiteral("$FFFFFFFF")), -1);
    EXPECT_EQ(NumberText::toInt(QStringLiteral("-$10")), -16);
    EXPECT_EQ(NumberText::toInt(QStringLiteral("-2147483648")), std::numeric_limits<qint32>::min());
    EXPECT_EQ(NumberText::toFloat(QStringLiteral("-22.5")), -22.5L);
}

const QString TwoRowsNeeded = QStringLiteral("２行以上の指定が必要です。");
const QString RowOneWrong =
    QStringLiteral("１行目の数値は、0 もしくは、最終行より大きい数値ではありません。");

class TableCheck : public Checks {
protected:
    LineTableModel grid;

    // Angles go into column 1 from row 1 on, and every row past the list is cleared, so each case
    // starts from a table of exactly its own rows.
    void setAngles(const QStringList& angles) {
        for (int r = 1; r < grid.rowCount(); ++r)
            grid.setCell(r, 1, r - 1 < angles.size() ? angles.at(r - 1) : QString());
    }
};

// Fewer than two filled rows is refused before anything else. Rows from 2 up to the first empty
// row are range-checked, and the check stops at the first bad one. Row 1 passes when it is 0 or at
// least the last row's angle. Row 1 is not range-checked itself.
TEST_F(TableCheck, Verdicts) {
    using V = LineTableVerdict;
    const struct {
        const char* name;
        QStringList angles;
        V verdict;
        QString message;
    } cases[] = {
        {"row 1 is 0", {"0", "90", "180", "270"}, V::Passed, {}},
        {"row 1 above the last", {"360", "270", "180", "90"}, V::Passed, {}},
        {"row 1 equals the last", {"270", "90", "180", "270"}, V::Passed, {}},
        {"row 1 below the last", {"10", "90", "180", "270"}, V::Refused, RowOneWrong},
        {"row 1 is not range-checked", {"500", "90", "270"}, V::Passed, {}},
        {"only row 1", {"90"}, V::Refused, TwoRowsNeeded},
        {"nothing", {}, V::Refused, TwoRowsNeeded},
        {"too few rows wins over a bad row 1", {"abc"}, V::Refused, TwoRowsNeeded},
        {"out of range stops the check", {"0", "90", "400", "-5"}, V::Refused, "400" + AboveMax},
        {"below range", {"0", "-1", "90"}, V::Refused, "-1" + BelowMin},
        {"not a number in a later row", {"0", "9x"}, V::Refused, "9x" + NotANumber},
        {"rows after a gap are not looked at", {"0", "90", "180", "270", "", "abc"}, V::Passed, {}},
        {"a gap ends the table before row 1 is compared",
         {"200", "90", "180", "", "300"},
         V::Passed,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        feedback.clear();
        setAngles(c.angles);
        EXPECT_EQ(checkLineTable(grid), c.verdict);
        EXPECT_EQ(feedback.beeps.size(), c.verdict == V::Passed ? 0u : 1u);
        EXPECT_EQ(feedback.messages(),
                  c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }
}

// Row 99 is the last row a full table can have. A row 1 of 297 equals its angle and passes, while
// 296.5 falls short by half a degree and is refused.
TEST_F(TableCheck, FullTableComparesRowOneWithTheLastRow) {
    QStringList angles{QString()};
    for (int r = 2; r <= 99; ++r)
        angles << QString::number(r * 3); // row 99 holds 297
    for (auto [first, verdict] :
         {std::pair{"297", LineTableVerdict::Passed}, {"296.5", LineTableVerdict::Refused}}) {
        SCOPED_TRACE(first);
        feedback.clear();
        angles[0] = QString::fromLatin1(first);
        setAngles(angles);
        EXPECT_EQ(checkLineTable(grid), verdict);
    }
    // Feedback is cleared at the start of each iteration, so only the 296.5 run's message remains
    // here.
    EXPECT_EQ(feedback.messages(), QStringList{RowOneWrong});
}

TEST_F(TableCheck, RowOneThatIsNoNumberAbandonsTheCaller) {
    for (const QString& first : {QStringLiteral(""), QStringLiteral("北")}) {
        SCOPED_TRACE(first.toStdString());
        feedback.clear();
        setAngles({first, "90", "180"});
        // An empty or non-numeric row 1 gets its own verdict. It records two entries counted as
        // error and none as message, and lineTablePasses reports false.
        EXPECT_EQ(checkLineTable(grid), LineTableVerdict::FirstAngleNotNumber);
        EXPECT_FALSE(lineTablePasses(grid));
        EXPECT_EQ(feedback.count(QStringLiteral("error")), 2);
        EXPECT_EQ(feedback.count(QStringLiteral("message")), 0);
    }
}

} // namespace
