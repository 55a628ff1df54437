#pragma once

#include <QString>

class QWidget;
class StringGrid;

// Checks of typed numbers and of the line table. A failed check beeps once, shows at most
// one message and changes nothing.

// True if the text is a number from min to max, both included.
bool checkFloatRange(const QString& text, long double max, long double min,
                     QWidget* parent = nullptr);

// True if the text is a 32-bit integer not below min and, unless max is 0, not above max.
// Messages are shown only when verbosity is greater than 0; the beep sounds regardless.
bool checkIntRange(const QString& text, qint32 max, qint32 min, int verbosity,
                   QWidget* parent = nullptr);

enum class LineTableVerdict {
    Passed,
    Refused,             // the reason has been shown; the caller goes on as it sees fit
    FirstAngleNotNumber, // reported as a conversion error; the caller abandons its operation
};

// Whether the table may be saved: the angles of rows 2 to the last row lie in 0..360, there
// are at least two rows, and row 1 is 0 or not below the last row.
LineTableVerdict checkLineTable(const StringGrid& grid, QWidget* parent = nullptr);
// True only when the table passed.
bool lineTablePasses(const StringGrid& grid, QWidget* parent = nullptr);
