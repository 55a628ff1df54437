#pragma once

#include <QTableView>

class StringGrid;

// The table grid of the settings dialog: the current cell only goes where the table rules
// allow, the fixed header row and number column are never current, and every mouse press
// is reported with the cell under the pointer.
class LineGridView : public QTableView {
    Q_OBJECT
public:
    explicit LineGridView(QWidget* parent = nullptr);

    // The cell under the mouse pointer, -1 when the pointer is over no cell.
    int mouseCol() const { return mouseCol_; }
    int mouseRow() const { return mouseRow_; }

signals:
    void cellMouseDown(Qt::MouseButton button);

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    const StringGrid* grid() const;
    bool mayBeCurrent(const QModelIndex& index) const;
    void trackMouse(const QPoint& pos);

    int mouseCol_ = -1;
    int mouseRow_ = -1;
};
