#pragma once

#include <QString>

class StringGrid;

// Row operations on the direction-line grid. Row 0 is the header row and column 0 holds
// the row numbers; the data rows are 1 and below.
namespace LineRows {

// The column names the grid's header row starts with.
inline const QString columnNames = QStringLiteral("No,角度,文字１,文字２,色");

// Opens an empty row at row (a data row) and renumbers; the last row's contents are lost.
void insertRow(StringGrid& grid, int row);
// Removes row (a data row), empties the last row and renumbers.
void deleteRow(StringGrid& grid, int row);
// Writes 1, 2, ... into column 0 of the data rows.
void numberRows(StringGrid& grid);
// Fills row 0 from the comma-separated names; missing names leave empty cells.
void setHeader(StringGrid& grid, const QString& names);

} // namespace LineRows
