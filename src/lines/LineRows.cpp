/*
 * Shifts, clears and numbers the rows of a StringGrid in place, leaving row 0 and column 0 to the
 * header and row numbers.
 */
#include "lines/LineRows.h"

#include "lines/StringGrid.h"

#include <QStringList>

namespace {

void copyRow(StringGrid& grid, int from, int to) {
    for (int c = 0; c < grid.columnCount(); ++c)
        grid.setCell(to, c, grid.cell(from, c));
}

void clearRow(StringGrid& grid, int row) {
    for (int c = 0; c < grid.columnCount(); ++c)
        grid.setCell(row, c, QString());
}

// Row 0 and any row beyond the grid are refused, so the operations below do nothing for them.
bool isDataRow(const StringGrid& grid, int row) {
    return row >= 1 && row < grid.rowCount();
}

} // namespace

namespace LineRows {

void insertRow(StringGrid& grid, int row) {
    if (!isDataRow(grid, row))
        return;
    // Copies from the bottom up so no row is overwritten before it moves. Inserting at 3 in a
    // 100-row grid moves rows 3 to 98 down to 4 to 99 and drops row 99's old contents.
    for (int i = grid.rowCount() - 1; i > row; --i)
        copyRow(grid, i - 1, i);
    clearRow(grid, row);
    numberRows(grid);
}

void deleteRow(StringGrid& grid, int row) {
    if (!isDataRow(grid, row))
        return;
    const int last = grid.rowCount() - 1;
    // Copies top-down, each row taking the next one's contents, so the last row ends up duplicated
    // until it is cleared below.
    for (int i = row; i < last; ++i)
        copyRow(grid, i + 1, i);
    clearRow(grid, last);
    numberRows(grid);
}

void numberRows(StringGrid& grid) {
    for (int row = 1; row < grid.rowCount(); ++row)
        grid.setCell(row, 0, QString::number(row));
}

void setHeader(StringGrid& grid, const QString& names) {
    // Names beyond the column count are ignored.
    const QStringList items = names.split(u',');
    for (int c = 0; c < grid.columnCount(); ++c)
        grid.setCell(0, c, c < items.size() ? items.at(c) : QString());
}

} // namespace LineRows
