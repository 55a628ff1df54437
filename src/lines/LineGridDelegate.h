#pragma once

#include <QStyledItemDelegate>

#include <functional>

class StringGrid;

// Draws the cells of the table grid (blue rows after the end of the table, colour swatches,
// yellow selection) and edits them in place. The editor refuses commas, line breaks and
// characters that code page 932 cannot hold, which the table file cannot hold, and hands
// every keystroke to the table at once.
class LineGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    LineGridDelegate(const StringGrid* grid, QObject* parent = nullptr);

    // Runs after each change of a cell's text by in-place editing.
    std::function<void(int row, int col)> onEditText;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    const StringGrid* grid_;
};
