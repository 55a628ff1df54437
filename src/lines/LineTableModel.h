#pragma once

#include "lines/StringGrid.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

// The direction-line table: 100 rows by 5 columns of texts. Row 0 holds the column names
// and column 0 the row numbers; they are cells like any other, so a view shows them as
// data and hides its own headers. Numbers stay texts; readers parse them where used.
class LineTableModel : public QAbstractTableModel, public StringGrid {
    Q_OBJECT
public:
    static constexpr int Rows = 100;
    static constexpr int Columns = 5;
    enum Column {
        NumberColumn = 0,
        AngleColumn = 1,
        Label1Column = 2,
        Label2Column = 3,
        ColorColumn = 4
    };

    explicit LineTableModel(QObject* parent = nullptr);

    // StringGrid
    int rowCount() const override { return Rows; }
    int columnCount() const override { return Columns; }
    QString cell(int row, int col) const override;
    void setCell(int row, int col, const QString& text) override;
    // Every cell at once, row by row (Rows × Columns texts; anything else is ignored), as one
    // reset rather than a change per cell.
    void setCells(const std::vector<QString>& cells);

    // QAbstractItemModel; no default argument here so that rowCount() above stays unambiguous.
    int rowCount(const QModelIndex& parent) const override;
    int columnCount(const QModelIndex& parent) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // True for the header row and the number column, which are not edited in place.
    static bool isFixed(int row, int col) { return row == 0 || col == NumberColumn; }

private:
    std::vector<QString> cells_; // row-major
};
