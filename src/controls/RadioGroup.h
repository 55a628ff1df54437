#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QGridLayout;

// A captioned group of radio buttons with one selected index (-1: none), the stand-in for
// the forms' radio groups. Items are laid out in Columns columns, filled top to bottom.
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit RadioGroup(QWidget* parent = nullptr);
    RadioGroup(const QString& title, const QStringList& items, QWidget* parent = nullptr);

    QStringList items() const { return items_; }
    void setItems(const QStringList& items);
    int columns() const { return columns_; }
    void setColumns(int columns);

    int itemIndex() const { return itemIndex_; }
    // Out-of-range values are clamped to -1 .. count - 1, as a list selection would be.
    void setItemIndex(int index);

signals:
    // The user picked an item (not emitted by setItemIndex).
    void clicked();
    void itemIndexChanged(int index);

private:
    void rebuild();
    void applyIndex();

    QStringList items_;
    int columns_ = 1;
    int itemIndex_ = -1;
    QButtonGroup* buttons_ = nullptr;
    QGridLayout* grid_ = nullptr;
};
