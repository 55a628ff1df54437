#pragma once

#include <QDockWidget>

class MarkTableModel;
class MarkCommands;
class QTableView;
class WorkModel;

// The 方位一覧 dock: each mark with the labels of its sector, its angle and its distance
// from the centre, sorted by angle and read again at every change of the work. Selecting a
// row highlights the mark on the plan, and a mark taken on the plan selects its row.
class MarksPanel : public QDockWidget {
    Q_OBJECT
public:
    MarksPanel(const WorkModel& work, MarkCommands& marks, QWidget* parent);

    MarkTableModel* model() const { return model_; }
    QTableView* table() const { return table_; }

private:
    // Selects the row of the highlighted mark, or none.
    void showHighlight();

    MarkCommands& marks_;
    MarkTableModel* model_ = nullptr;
    QTableView* table_ = nullptr;
    bool selecting_ = false;
};
