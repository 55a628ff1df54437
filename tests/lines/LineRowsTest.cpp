/*
 * Checks row insertion, row deletion and header setting on a full 100-row line table. The fixture
 * fills every data row with texts naming its row and column. Each test then checks that cells
 * moved by whole rows while row 0 and the row numbers were rebuilt.
 */
#include "lines/LineRows.h"

#include "lines/LineTableModel.h"

#include <gtest/gtest.h>

namespace {

class LineRowsTest : public testing::Test {
protected:
    LineTableModel grid;

    void SetUp() override {
        LineRows::setHeader(grid, LineRows::columnNames);
        for (int r = 1; r < 100; ++r) {
            grid.setCell(r, 0, QStringLiteral("x")); // proves renumbering
            for (int c = 1; c < 5; ++c)
                grid.setCell(r, c, QStringLiteral("%1/%2").arg(r).arg(c));
        }
    }

    // The data cells of a row, or empty texts for -1.
    static QStringList original(int row) {
        QStringList cells;
        for (int c = 1; c < 5; ++c)
            cells << (row < 0 ? QString() : QStringLiteral("%1/%2").arg(row).arg(c));
        return cells;
    }

    // The cells of a row from column first on.
    QStringList cellsOf(int row, int first = 1) const {
        QStringList cells;
        for (int c = first; c < 5; ++c)
            cells << grid.cell(row, c);
        return cells;
    }

    void expectHeaderAndNumbers() {
        EXPECT_EQ(cellsOf(0, 0), QStringList({"No", "角度", "文字１", "文字２", "色"}));
        for (int r = 1; r < 100; ++r)
            ASSERT_EQ(grid.cell(r, 0), QString::number(r));
    }
};

TEST_F(LineRowsTest, InsertShiftsDownAndLosesTheLastRow) {
    for (int at : {1, 3, 99}) {
        SCOPED_TRACE(at);
        // The fixture's SetUp has already run once before the body; calling it again for each
        // position undoes the previous iteration's insert.
        SetUp();
        LineRows::insertRow(grid, at);
        for (int r = 1; r < 100; ++r)
            ASSERT_EQ(cellsOf(r), original(r < at ? r : r == at ? -1 : r - 1)) << "row " << r;
        expectHeaderAndNumbers();
    }
}

TEST_F(LineRowsTest, DeleteShiftsUpAndEmptiesTheLastRow) {
    for (int at : {1, 5, 99}) {
        SCOPED_TRACE(at);
        SetUp();
        LineRows::deleteRow(grid, at);
        // After deleting at, each row from at on holds the row below it, and row 99 is left empty.
        for (int r = 1; r < 100; ++r)
            ASSERT_EQ(cellsOf(r), original(r < at ? r : r == 99 ? -1 : r + 1)) << "row " << r;
        expectHeaderAndNumbers();
    }
}

TEST_F(LineRowsTest, RowsOutsideTheDataRowsChangeNothing) {
    for (int at : {-1, 0, 100}) {
        SCOPED_TRACE(at);
        // Row 0 is the header and 100 lies past the last row, so neither operation treats these
        // rows as data rows.
        LineRows::insertRow(grid, at);
        LineRows::deleteRow(grid, at);
        EXPECT_EQ(cellsOf(0, 0), QStringList({"No", "角度", "文字１", "文字２", "色"}));
        EXPECT_EQ(cellsOf(1), original(1));
        EXPECT_EQ(cellsOf(99), original(99));
    }
}

TEST_F(LineRowsTest, HeaderTakesTheFirstNamesOnly) {
    // Seven names meet five columns: the first five fill row 0 and the data rows stay untouched.
    LineRows::setHeader(grid, QStringLiteral("a,b,c,d,e,f,g"));
    EXPECT_EQ(cellsOf(0, 0), QStringList({"a", "b", "c", "d", "e"}));
    EXPECT_EQ(cellsOf(1), original(1));
}

} // namespace
