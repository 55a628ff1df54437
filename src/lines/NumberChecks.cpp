/*
 * Validates typed numbers and the line table's angle column, each failure going through refuse,
 * which beeps and shows at most one message before returning false. checkLineTable first scans
 * angles from row 2 down to the first empty cell, then checks row 1 against the last filled row;
 * lineTablePasses reduces its verdict to a bool.
 */
#include "lines/NumberChecks.h"

#include "lines/MessageTexts.h"
#include "platform/NumberText.h"
#include "lines/StringGrid.h"
#include "platform/Feedback.h"

namespace {

constexpr int AngleColumn = 1;

// Returns false so a check can return this call directly; show false keeps the beep but drops the
// message.
bool refuse(QWidget* parent, const QString& message, bool show = true) {
    Feedback::instance().beep(Feedback::Beep::Default);
    if (show)
        Feedback::instance().message(parent, message);
    return false;
}

} // namespace

bool checkFloatRange(const QString& text, long double max, long double min, QWidget* parent) {
    const std::optional<long double> value = NumberText::toFloat(text);
    if (!value)
        return refuse(parent, text + MessageTexts[5]);
    if (*value < min)
        return refuse(parent, text + MessageTexts[6]);
    if (*value > max)
        return refuse(parent, text + MessageTexts[7]);
    return true;
}

bool checkIntRange(const QString& text, qint32 max, qint32 min, int verbosity, QWidget* parent) {
    const bool show = verbosity > 0;
    const std::optional<qint32> value = NumberText::toInt(text);
    if (!value)
        return refuse(parent, text + MessageTexts[5], show);
    if (*value < min)
        return refuse(parent, text + MessageTexts[6], show);
    // A max of 0 means no upper bound: with max 0, "99999" passes.
    if (max != 0 && *value > max)
        return refuse(parent, text + MessageTexts[7], show);
    return true;
}

LineTableVerdict checkLineTable(const StringGrid& grid, QWidget* parent) {
    const int lastDataRow = grid.rowCount() - 1;
    int lastRow = lastDataRow;
    // Row 0 holds the column names and row 1 is checked separately below. With angles in rows 2 to
    // 4 and row 5 empty, lastRow becomes 4.
    for (int row = 2; row <= lastDataRow; ++row) {
        const QString angle = grid.cell(row, AngleColumn);
        if (angle.isEmpty()) {
            lastRow = row - 1;
            break;
        }
        if (!checkFloatRange(angle, 360, 0, parent))
            return LineTableVerdict::Refused;
    }
    // An empty row 2 leaves lastRow at 1, which is refused.
    if (lastRow < 2) {
        refuse(parent, QStringLiteral("２行以上の指定が必要です。"));
        return LineTableVerdict::Refused;
    }

    // Row 1 either starts the circle at 0 or is the line just before north, whose angle
    // then must not lie below the last line's.
    const QString firstText = grid.cell(1, AngleColumn);
    const std::optional<long double> first = NumberText::toFloat(firstText);
    if (!first) {
        Feedback::instance().beep(Feedback::Beep::Error);
        Feedback::instance().error(
            parent,
            firstText.isEmpty()
                ? QStringLiteral("１行目の角度が入力されていません。")
                : QStringLiteral("１行目の角度「%1」は数値ではありません。").arg(firstText));
        return LineTableVerdict::FirstAngleNotNumber;
    }
    if (*first == 0)
        return LineTableVerdict::Passed;
    const std::optional<long double> last = NumberText::toFloat(grid.cell(lastRow, AngleColumn));
    // Example: first 350 and last 300 pass; first 10 and last 300 are refused.
    if (last && *first >= *last)
        return LineTableVerdict::Passed;
    refuse(parent,
           QStringLiteral("１行目の数値は、0 もしくは、最終行より大きい数値ではありません。"));
    return LineTableVerdict::Refused;
}

bool lineTablePasses(const StringGrid& grid, QWidget* parent) {
    return checkLineTable(grid, parent) == LineTableVerdict::Passed;
}
