/*
 * Presents the rows MarkTable::of builds from a WorkModel as a flat Qt table. The constructor
 * subscribes refresh to workChanged and calls it once, so rows_ is filled before any view asks.
 * Each later change reads the whole table again and either signals changed cells or resets the
 * model. It also sends the distance header again when the scale's usable flag flips.
 */
#include "reading/MarkTableModel.h"

#include "work/WorkModel.h"

MarkTableModel::MarkTableModel(const WorkModel& work, QObject* parent)
    : QAbstractTableModel(parent), work_(work) {
    connect(&work_, &WorkModel::workChanged, this, &MarkTableModel::refresh);
    refresh();
}

int MarkTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int MarkTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : MarkTable::ColumnCount;
}

QVariant MarkTableModel::data(const QModelIndex& index, int role) const {
    // A row past the end gives an empty value, and a column past the cells gives one too through
    // value().
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    if (role == Qt::DisplayRole)
        return MarkTable::cells(rows_[index.row()]).value(index.column());
    if (role == Qt::TextAlignmentRole && index.column() >= MarkTable::AngleColumn)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant MarkTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return MarkTable::headers(work_.scale().usable()).value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

int MarkTableModel::rowOfMark(int mark) const {
    for (int r = 0; r < rows_.size(); ++r)
        if (rows_[r].mark == mark)
            return r;
    return -1;
}

void MarkTableModel::refresh() {
    QVector<MarkRow> rows = MarkTable::of(work_);
    // The distance's unit follows the scale.
    if (metres_ != work_.scale().usable()) {
        metres_ = work_.scale().usable();
        emit headerDataChanged(Qt::Horizontal, MarkTable::DistanceColumn,
                               MarkTable::DistanceColumn);
    }
    // A moved centre changes every cell but rarely the number of rows: the view keeps its
    // scroll and selection through a change of data.
    if (rows.size() == rows_.size()) {
        rows_ = std::move(rows);
        if (!rows_.isEmpty())
            emit dataChanged(index(0, 0), index(int(rows_.size()) - 1, MarkTable::ColumnCount - 1));
        return;
    }
    // A different row count resets the model, so views drop their selection and scroll.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}
