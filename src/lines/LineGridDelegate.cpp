#include "lines/LineGridDelegate.h"

#include "controls/CodePageValidator.h"
#include "lines/LineGridRules.h"
#include "lines/StringGrid.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

namespace {

// The refused comma stays with the editor: passed on, the grid would take it for typing.
class CellEditor : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        QLineEdit::keyPressEvent(event);
        if (event->text() == QStringLiteral(","))
            event->accept();
    }
};

} // namespace

LineGridDelegate::LineGridDelegate(const StringGrid* grid, QObject* parent)
    : QStyledItemDelegate(parent), grid_(grid) {}

void LineGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const bool selected = option.state & QStyle::State_Selected;
    const LineGridRules::CellLook look =
        LineGridRules::cellLook(*grid_, index.row(), index.column(), selected);
    painter->save();
    painter->fillRect(option.rect, look.background);
    painter->setPen(look.textColor);
    painter->setFont(option.font);
    painter->drawText(option.rect.adjusted(2, 0, -2, 0), int(look.alignment) | Qt::TextSingleLine,
                      look.text);
    painter->restore();
}

QWidget* LineGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex&) const {
    auto* editor = new CellEditor(parent);
    editor->setFrame(false);
    // The table file separates cells with commas and rows with line ends, without escapes.
    CodePageValidator::guard(editor, QStringLiteral(",\r\n"));
    connect(editor, &QLineEdit::textEdited, this,
            [this, editor] { emit const_cast<LineGridDelegate*>(this)->commitData(editor); });
    return editor;
}

bool LineGridDelegate::eventFilter(QObject* object, QEvent* event) {
    // The message about a refused character takes the focus for a moment; the edit goes on
    // when it closes.
    if (event->type() == QEvent::FocusOut && CodePageValidator::reporting())
        return false;
    return QStyledItemDelegate::eventFilter(object, event);
}

void LineGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* edit = static_cast<QLineEdit*>(editor);
    const QString text = index.data(Qt::EditRole).toString();
    // Called again after every keystroke's commit: leave the caret alone when nothing changed.
    if (edit->text() != text)
        edit->setText(text);
}

void LineGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const {
    auto* edit = static_cast<QLineEdit*>(editor);
    if (index.data(Qt::EditRole).toString() != edit->text())
        model->setData(index, edit->text(), Qt::EditRole);
    else
        return;
    if (onEditText)
        onEditText(index.row(), index.column());
    const QString now = index.data(Qt::EditRole).toString();
    if (now != edit->text())
        edit->setText(now);
}
