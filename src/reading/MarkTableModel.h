#pragma once

#include "reading/MarkTable.h"

#include <QAbstractTableModel>

class WorkModel;

// The 方位一覧 of a work as a table for a view: read again whenever the work changes, so
// that a move of the centre, north, the declination, the line set or a mark shows at once.
class MarkTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit MarkTableModel(const WorkModel& work, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const QVector<MarkRow>& rows() const { return rows_; }
    // The row that shows the mark, or -1.
    int rowOfMark(int mark) const;
    // Reads the work again.
    void refresh();

private:
    const WorkModel& work_;
    QVector<MarkRow> rows_;
    bool metres_ = false;
};
