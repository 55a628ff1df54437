/*
 * Shows the marks in a single-selection table through MarkTableModel and ties its current row to
 * the highlight in MarkCommands in both directions. A row the user picks maps through the model's
 * rows to a mark index. A highlight change, a data change or a reset of the model reselects
 * whichever row now holds that mark. The selecting_ flag keeps that reselection from coming back
 * as a user's pick.
 */
#include "app/MarksPanel.h"

#include "app/MarkCommands.h"
#include "reading/MarkTableModel.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScopedValueRollback>
#include <QTableView>

MarksPanel::MarksPanel(const WorkModel& work, MarkCommands& marks, QWidget* parent)
    : QDockWidget(QStringLiteral("方位一覧"), parent), marks_(marks) {
    setObjectName(QStringLiteral("marksPanel"));
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
    model_ = new MarkTableModel(work, this);
    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("marksTable"));
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 4);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setStretchLastSection(true);
    setWidget(table_);
    // The dock's own show/hide action gets a name and wording so that it can go in a menu and be
    // found by object name.
    toggleViewAction()->setObjectName(QStringLiteral("marksPanelAction"));
    toggleViewAction()->setText(QStringLiteral("方位一覧(&L)"));
    toggleViewAction()->setStatusTip(QStringLiteral("部屋の印の方位と距離の一覧を表示する"));

    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // Row changes made by showHighlight itself stop here, so they do not call
                // setHighlighted again.
                if (selecting_)
                    return;
                // A row is mapped to its mark because the row order differs from the mark order.
                // No current row, or a row outside the model's rows, gives -1.
                const int r = current.isValid() ? current.row() : -1;
                marks_.setHighlighted(r >= 0 && r < model_->rows().size() ? model_->rows()[r].mark
                                                                          : -1);
            });
    connect(&marks_, &MarkCommands::highlightChanged, this, &MarksPanel::showHighlight);
    // The rows sort again as angles change: the selection follows the mark, not the row.
    connect(model_, &QAbstractItemModel::dataChanged, this, &MarksPanel::showHighlight);
    connect(model_, &QAbstractItemModel::modelReset, this, &MarksPanel::showHighlight);
}

void MarksPanel::showHighlight() {
    // The rollback sets selecting_ for this call and restores it on every return.
    const QScopedValueRollback<bool> guard(selecting_, true);
    const int row = model_->rowOfMark(marks_.highlighted());
    QItemSelectionModel* selection = table_->selectionModel();
    // When no row holds the highlighted mark, or no mark is highlighted, the selection is cleared.
    if (row < 0) {
        selection->clear();
        return;
    }
    const QModelIndex index = model_->index(row, 0);
    // If the row is already current and selected, the selection is left alone, so a data change
    // that keeps the row in place does nothing here.
    if (selection->currentIndex().row() == row && selection->isRowSelected(row))
        return;
    // ClearAndSelect with Rows selects the whole row and drops any other selection.
    selection->setCurrentIndex(index,
                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}
