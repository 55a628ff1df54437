/*
 * Keeps the selection in itemIndex_ rather than in the buttons: the button group is not exclusive,
 * and every path that changes the index or the items (a click, setItemIndex, setItems, setColumns)
 * ends in applyIndex, which checks only the button whose id equals the index. rebuild gives each
 * item's button its list position as id, so ids and indices are the same numbers.
 */
#include "controls/RadioGroup.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

RadioGroup::RadioGroup(QWidget* parent) : QGroupBox(parent) {
    buttons_ = new QButtonGroup(this);
    // Exclusivity is kept by applyIndex so that "nothing selected" stays possible.
    buttons_->setExclusive(false);
    grid_ = new QGridLayout(this);
    connect(buttons_, &QButtonGroup::idClicked, this, [this](int id) {
        // In a non-exclusive group, clicking the selected button unchecks it. applyIndex checks it
        // again, and in that case only clicked is emitted.
        const bool changed = id != itemIndex_;
        itemIndex_ = id;
        applyIndex();
        if (changed)
            emit itemIndexChanged(itemIndex_);
        emit clicked();
    });
}

RadioGroup::RadioGroup(const QString& title, const QStringList& items, QWidget* parent)
    : RadioGroup(parent) {
    setTitle(title);
    setItems(items);
}

void RadioGroup::setItems(const QStringList& items) {
    items_ = items;
    // An index past the end of the new list falls back to -1, and no itemIndexChanged is emitted.
    if (itemIndex_ >= items_.size())
        itemIndex_ = -1;
    rebuild();
}

void RadioGroup::setColumns(int columns) {
    // At least one column, since rebuild divides by columns_.
    columns = qMax(1, columns);
    if (columns == columns_)
        return;
    columns_ = columns;
    rebuild();
}

void RadioGroup::setItemIndex(int index) {
    index = qBound(-1, index, int(items_.size()) - 1);
    if (index == itemIndex_)
        return;
    itemIndex_ = index;
    applyIndex();
    emit itemIndexChanged(itemIndex_);
}

void RadioGroup::rebuild() {
    const auto old = buttons_->buttons();
    for (QAbstractButton* b : old) {
        buttons_->removeButton(b);
        delete b;
    }
    const int n = int(items_.size());
    // Rows are rounded up and each column fills top to bottom. With 5 items in 2 columns, rows is
    // 3, so item 3 lands at row 0, column 1.
    const int rows = (n + columns_ - 1) / columns_;
    for (int i = 0; i < n; ++i) {
        auto* b = new QRadioButton(items_.at(i), this);
        buttons_->addButton(b, i);
        grid_->addWidget(b, rows ? i % rows : 0, rows ? i / rows : 0);
    }
    applyIndex();
}

void RadioGroup::applyIndex() {
    for (QAbstractButton* b : buttons_->buttons())
        b->setChecked(buttons_->id(b) == itemIndex_);
}
