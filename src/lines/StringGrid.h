#pragma once

#include <QString>

// A grid of texts addressed by row and column, the shape the line-table operations work
// on. Row 0 is the header row and column 0 the number column; both are ordinary cells.
class StringGrid {
public:
    virtual ~StringGrid() = default;

    virtual int rowCount() const = 0;
    virtual int columnCount() const = 0;
    // Out-of-range cells read as empty texts.
    virtual QString cell(int row, int col) const = 0;
    // Writes to out-of-range cells are ignored.
    virtual void setCell(int row, int col, const QString& text) = 0;
};
