/*
 * Holds the ten-by-four tool cells and converts them to and from the comma-terminated text kept in
 * the settings store. text() writes each cell followed by a comma, and parse() reads that back
 * unchanged as long as no cell holds a comma. add() and remove() keep the tools packed from row 0
 * with no gaps, which menuTitles() relies on when it stops at the first empty title. Reads outside
 * the table return an empty string, and writes outside it are dropped.
 */
#include "tools/ToolTable.h"

QString ToolTable::defaultText() {
    return QStringLiteral(
        "電卓,calc.exe,,,Readme,Notepad.exe,Readme.txt,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,");
}

QString ToolTable::cell(int row, int column) const {
    if (row < 0 || row >= Rows || column < 0 || column >= Columns)
        return {};
    return cells_[row][column];
}

void ToolTable::setCell(int row, int column, const QString& text) {
    if (row < 0 || row >= Rows || column < 0 || column >= Columns)
        return;
    cells_[row][column] = text;
}

void ToolTable::parse(const QString& text) {
    qsizetype from = 0;
    for (auto& row : cells_) {
        for (QString& cell : row) {
            // Each cell takes the text from the current position up to the next comma. For "a,b",
            // row 0 column 0 gets "a"; the search from position 2 finds no comma, so that cell and
            // every later one are cleared, and "b" is lost.
            const qsizetype comma = text.indexOf(u',', from);
            if (comma < 0) {
                cell.clear();
                continue;
            }
            cell = text.mid(from, comma - from);
            from = comma + 1;
        }
    }
}

QString ToolTable::text() const {
    QString out;
    for (const auto& row : cells_) {
        for (const QString& cell : row)
            out += cell + u',';
    }
    return out;
}

QStringList ToolTable::menuTitles() const {
    QStringList out;
    // This stops at the first row without a title, so a tool placed after a gap would get no menu
    // entry.
    for (int row = 0; row < Rows && isTool(row); ++row)
        out << cell(row, Title);
    return out;
}

bool ToolTable::add(const QStringList& fields) {
    if (fields.value(Title).isEmpty())
        return false;
    for (int row = 0; row < Rows; ++row) {
        if (isTool(row))
            continue;
        // fields.value() returns an empty string for a missing index, so a list shorter than four
        // fields leaves the remaining cells blank.
        for (int column = 0; column < Columns; ++column)
            cells_[row][column] = fields.value(column);
        return true;
    }
    return false;
}

void ToolTable::remove(int row) {
    if (row < 0 || row >= Rows)
        return;
    int last = row; // the last row moved from; the removed row itself when nothing moves
    for (int from = row + 1; from < Rows; ++from) {
        cells_[from - 1] = cells_[from];
        last = from;
        // This tests the original contents of row "from", which are still there after the copy.
        // With tools in rows 0 to 2, remove(1) moves row 2 up, then moves the empty row 3 up and
        // stops; last is 3, so row 3 is cleared. For row 9 the loop never runs, and row 9 itself
        // is cleared.
        if (!isTool(from))
            break;
    }
    cells_[last].fill(QString());
}

QString ToolTable::commandLine(int row) const {
    // The blank is added even when the file cell is empty, which leaves a trailing space.
    return cell(row, Program) + u' ' + cell(row, File);
}
