#include "lines/LineTableModel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

// Checks the 100-row, five-column line table model through its StringGrid interface and as a Qt
// item model. It covers which changes emit dataChanged and which cells a view may edit.
TEST(LineTableModel, HoldsTextsOfEveryCellAndSignalsChanges) {
    LineTableModel model;
    StringGrid& grid = model;
    ASSERT_EQ(grid.rowCount(), 100);
    ASSERT_EQ(grid.columnCount(), 5);
    EXPECT_EQ(model.rowCount(QModelIndex()), 100);
    EXPECT_EQ(model.columnCount(QModelIndex()), 5);

    QSignalSpy spy(&model, &QAbstractItemModel::dataChanged);
    grid.setCell(99, 4, QStringLiteral("255"));
    grid.setCell(0, 0, QStringLiteral("No"));
    EXPECT_EQ(grid.cell(99, 4), QStringLiteral("255"));
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("No"));
    // Two different cells changed, so there are two dataChanged signals, and the first names
    // exactly the cell written first.
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(0).toModelIndex(), model.index(99, 4));

    // Same text again: nothing changed, nothing signalled.
    grid.setCell(99, 4, QStringLiteral("255"));
    EXPECT_EQ(spy.count(), 2);

    // Editing through the view's path lands in the same cells.
    EXPECT_TRUE(model.setData(model.index(5, 2), QStringLiteral("北東")));
    EXPECT_EQ(grid.cell(5, 2), QStringLiteral("北東"));
    EXPECT_EQ(spy.count(), 3);
}

TEST(LineTableModel, OutOfRangeCellsAreEmptyAndIgnored) {
    LineTableModel model;
    QSignalSpy spy(&model, &QAbstractItemModel::dataChanged);
    // Negative indexes, row 100 and column 5 lie just outside the grid. Writes there are dropped,
    // reads give empty text, and no signal is emitted.
    for (auto [row, col] : {std::pair{-1, 0}, {100, 0}, {0, -1}, {0, 5}}) {
        model.setCell(row, col, QStringLiteral("x"));
        EXPECT_TRUE(model.cell(row, col).isEmpty()) << row << "," << col;
    }
    EXPECT_EQ(spy.count(), 0);
}

TEST(LineTableModel, OnlyDataCellsAreEditable) {
    LineTableModel model;
    // The header row and the row-number column are not editable; data cells such as rows 1 and 99
    // in columns 1 to 4 are.
    EXPECT_FALSE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.flags(model.index(7, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model.flags(model.index(1, 1)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model.flags(model.index(99, 4)) & Qt::ItemIsEditable);
}
