/*
 * Provides a table view that vetoes every way the current cell could reach a forbidden cell.
 * Keyboard moves, presses, drags and double clicks all consult the same mayBeCurrent test. The
 * view also records the cell under the pointer on each move and press, switching to a pointing
 * hand over the colour column. It signals each press only after recording, so a handler can read
 * mouseCol and mouseRow.
 */
#include "lines/LineGridView.h"

#include "lines/LineGridRules.h"
#include "lines/LineTableModel.h"

#include <QMouseEvent>

LineGridView::LineGridView(QWidget* parent) : QTableView(parent) {
    // Move events then arrive with no button held as well, so the recorded cell and the cursor
    // shape follow the pointer.
    setMouseTracking(true);
}

const StringGrid* LineGridView::grid() const {
    return dynamic_cast<const StringGrid*>(model());
}

bool LineGridView::mayBeCurrent(const QModelIndex& index) const {
    const StringGrid* g = grid();
    // No valid index, no StringGrid model, or a fixed header or number cell: each of these refuses
    // the cell before the table rules are asked.
    if (!index.isValid() || !g || LineTableModel::isFixed(index.row(), index.column()))
        return false;
    return LineGridRules::mayBeCurrent(*g, index.column(), index.row());
}

QModelIndex LineGridView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    const QModelIndex next = QTableView::moveCursor(cursorAction, modifiers);
    // A move the rules refuse returns the present index, leaving the current cell where it is.
    if (next == currentIndex() || mayBeCurrent(next))
        return next;
    return currentIndex();
}

void LineGridView::trackMouse(const QPoint& pos) {
    const QModelIndex at = indexAt(pos);
    mouseCol_ = at.isValid() ? at.column() : -1;
    // Both stay -1 together when the pointer is over no cell.
    mouseRow_ = at.isValid() ? at.row() : -1;
    viewport()->setCursor(mouseCol_ == LineTableModel::ColorColumn ? Qt::PointingHandCursor
                                                                   : Qt::ArrowCursor);
}

void LineGridView::mousePressEvent(QMouseEvent* event) {
    trackMouse(event->position().toPoint());
    // A refused cell or a non-left button swallows the press so the selection does not change, but
    // the signal below is still emitted.
    if (event->button() == Qt::LeftButton && mayBeCurrent(indexAt(event->position().toPoint())))
        QTableView::mousePressEvent(event);
    else
        event->accept();
    emit cellMouseDown(event->button());
}

void LineGridView::mouseMoveEvent(QMouseEvent* event) {
    trackMouse(event->position().toPoint());
    // A drag does not carry the current cell past the end of the table.
    if (event->buttons() != Qt::NoButton && !mayBeCurrent(indexAt(event->position().toPoint()))) {
        event->accept();
        return;
    }
    QTableView::mouseMoveEvent(event);
}

void LineGridView::mouseDoubleClickEvent(QMouseEvent* event) {
    // Swallowing the double click keeps an editor from opening on a refused cell.
    if (!mayBeCurrent(indexAt(event->position().toPoint()))) {
        event->accept();
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}
