/*
 * Stores the table's texts in one row-major vector and serves them both to StringGrid callers and
 * to Qt views. Edits from a view arrive through setData and take the setCell path, which signals
 * one cell; setCells replaces everything as one model reset.
 */
#include "lines/LineTableModel.h"

LineTableModel::LineTableModel(QObject* parent)
    : QAbstractTableModel(parent), cells_(std::size_t(Rows) * Columns) {}

QString LineTableModel::cell(int row, int col) const {
    if (row < 0 || row >= Rows || col < 0 || col >= Columns)
        return {};
    // Row-major: row 2, column 3 is element 2 × 5 + 3 = 13.
    return cells_[std::size_t(row) * Columns + col];
}

void LineTableModel::setCell(int row, int col, const QString& text) {
    if (row < 0 || row >= Rows || col < 0 || col >= Columns)
        return;
    QString& target = cells_[std::size_t(row) * Columns + col];
    // An unchanged text emits nothing, so views are not told of non-changes.
    if (target == text)
        return;
    target = text;
    const QModelIndex at = index(row, col);
    emit dataChanged(at, at, {Qt::DisplayRole, Qt::EditRole});
}

void LineTableModel::setCells(const std::vector<QString>& cells) {
    // A vector of the wrong size, or one equal to the current cells, leaves the model untouched.
    if (cells.size() != cells_.size() || cells == cells_)
        return;
    beginResetModel();
    cells_ = cells;
    endResetModel();
}

int LineTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Rows;
}

int LineTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Columns;
}

QVariant LineTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return cell(index.row(), index.column());
    default:
        return {};
    }
}

bool LineTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    setCell(index.row(), index.column(), value.toString());
    return true;
}

Qt::ItemFlags LineTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // The header row and number column are shown but cannot be selected or edited.
    if (isFixed(index.row(), index.column()))
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}
