/*
 * Checks each shipped line set: the file is installed, loaded into a table model, passed through
 * lineTablePasses with no feedback shown, compared with a freshly built header and numbering,
 * spot-checked on sample rows, and finally saved again and compared byte for byte with the shipped
 * file.
 */
#include "lines/LineRows.h"
#include "lines/LineTableModel.h"
#include "lines/NumberChecks.h"
#include "lines/SenFile.h"
#include "support/ScriptedFeedback.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace {

// Expected text of one sampled table row; row 0 holds the header, so data rows start at 1, and an
// empty string means the cell must stay empty.
struct Row {
    int row;
    const char* angle;
    const char* label1;
    const char* label2;
    const char* color;
};

struct Shipped {
    const char* file;
    int lines; // rows in use
    // Only some rows are sampled; the other used rows are checked only for a filled angle column.
    std::vector<Row> samples;
};

// The shipped line sets load, pass the table check and are byte for byte what the program
// itself would save for them.
TEST(ShippedSenFiles, LoadPassAndMatchTheirOwnSave) {
    const Shipped sets[] = {
        {"Default.sen",
         8,
         {{1, "345", "北", "坎", ""},
          {2, "15", "北東", "艮", "255"},
          {3, "75", "東", "震", "255"},
          {4, "105", "東南", "巽", ""},
          {6, "195", "南西", "坤", "255"},
          {7, "255", "西", "兌", "255"},
          {8, "285", "北西", "乾", ""}}},
        {"45度.sen",
         8,
         {{1, "337.5", "北", "坎", ""},
          {2, "22.5", "北東", "艮", "255"},
          {8, "292.5", "北西", "乾", ""}}},
        {"二十四山.sen",
         24,
         {{1, "352.5", "子", "北", ""},
          {2, "7.5", "癸", "北", ""},
          {3, "22.5", "丑", "北東", ""},
          {10, "127.5", "巽", "東南", ""},
          {13, "172.5", "午", "南", ""},
          {22, "307.5", "乾", "北西", ""},
          {24, "337.5", "壬", "北", ""}}},
    };
    for (const Shipped& set : sets) {
        const QString name = QString::fromUtf8(set.file);
        SCOPED_TRACE(set.file);
        // Made before the load so that anything the load or check reports lands in feedback.shown.
        ScriptedFeedback feedback;
        ASSERT_TRUE(TestData::installShipped(name));
        LineTableModel grid;
        ASSERT_TRUE(SenFile::load(grid, name));
        EXPECT_TRUE(lineTablePasses(grid));
        EXPECT_TRUE(feedback.shown.empty());

        // The header and row numbers built the way the program builds them, so the loaded file's
        // header must match cell for cell.
        LineTableModel header;
        LineRows::setHeader(header, LineRows::columnNames);
        LineRows::numberRows(header);
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(grid.cell(0, c), header.cell(0, c));
        // All 99 rows keep their numbers; e.g. Default.sen uses rows 1 to 8, so rows 9 to 99 must
        // have empty columns 1 to 4.
        for (int r = 1; r < 100; ++r)
            EXPECT_EQ(grid.cell(r, 0), QString::number(r));
        for (int r = 1; r <= set.lines; ++r)
            EXPECT_FALSE(grid.cell(r, 1).isEmpty()) << "row " << r;
        for (int r = set.lines + 1; r < 100; ++r)
            for (int c = 1; c < 5; ++c)
                EXPECT_TRUE(grid.cell(r, c).isEmpty()) << "row " << r;
        for (const Row& s : set.samples) {
            EXPECT_EQ(grid.cell(s.row, 1), QString::fromUtf8(s.angle)) << "row " << s.row;
            EXPECT_EQ(grid.cell(s.row, 2), QString::fromUtf8(s.label1)) << "row " << s.row;
            EXPECT_EQ(grid.cell(s.row, 3), QString::fromUtf8(s.label2)) << "row " << s.row;
            EXPECT_EQ(grid.cell(s.row, 4), QString::fromUtf8(s.color)) << "row " << s.row;
        }

        // Saved under another name, so the shipped file is still there for the comparison.
        ASSERT_TRUE(SenFile::save(grid, QStringLiteral("copy.sen")));
        EXPECT_EQ(TestData::readBytes(TestData::programFolder() + QStringLiteral("copy.sen")),
                  TestData::readBytes(TestData::shippedFolder() + name));
    }
}

} // namespace
