// The line table read into sectors: which rows make a sector, where the reading stops, and
// which text it names when one is not a number.
#include "reading/DirectionReading.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Row {
    QString angle;
    QString color = {};
};

DirectionTable tableOf(const std::vector<Row>& rows, int north = 0,
                       const QString& declination = QStringLiteral("0.0")) {
    DirectionTable table;
    table.northOffset = north;
    table.declinationText = declination;
    table.defaultLineColor = QColor(0, 128, 0);
    table.cell = [rows](int row, int col) -> QString {
        if (row > int(rows.size()))
            return {};
        const Row& r = rows[std::size_t(row - 1)];
        switch (col) {
        case 1:
            return r.angle;
        case 2:
            return QStringLiteral("r%1").arg(row);
        case 4:
            return r.color;
        }
        return {};
    };
    return table;
}

TEST(DirectionReadingTest, RowsMakeSectorsUntilTheReadingStops) {
    struct Sector {
        int row;
        double bearing, nextBearing;
    };
    const struct {
        const char* what;
        std::vector<Row> rows;
        int north;
        QString declination;
        std::vector<Sector> sectors;
    } cases[] = {
        {"each row up to the next, the last back to the first",
         {{"45"}, {"135"}, {"225"}, {"315"}},
         0,
         "0.0",
         {{1, 45, 135}, {2, 135, 225}, {3, 225, 315}, {4, 315, 45}}},
        {"north turns the lines and the declination turns them back",
         {{"42"}, {"132"}},
         10,
         "7.0",
         {{1, 45, 135}, {2, 135, 45}}},
        {"an empty declination reads as 0.0",
         {{"90"}, {"180"}},
         0,
         "",
         {{1, 90, 180}, {2, 180, 90}}},
        {"the first empty angle ends the table",
         {{"90"}, {"180"}, {""}, {"270"}},
         0,
         "0.0",
         {{1, 90, 180}, {2, 180, 90}}},
        {"a single row closes on itself: no sector", {{"45"}}, 0, "0.0", {}},
        {"equal bearings end the reading at the first of them",
         {{"90"}, {"180"}, {"180"}, {"270"}},
         0,
         "0.0",
         {{1, 90, 180}}},
        {"a line turned to bearing 0 ends the reading before the row that closes on it",
         {{"30"}, {"60"}, {"15"}, {"90"}},
         -8,
         "7.0",
         {{1, 15, 45}}},
        {"a first line at bearing 0 reads nothing", {{"0"}, {"90"}, {"180"}}, 0, "0.0", {}},
        // What follows a stop is never read, so a bad text there goes unnoticed.
        {"a bad text after the stop", {{"90"}, {"180"}, {"180"}, {"x"}}, 0, "0.0", {{1, 90, 180}}},
    };
    for (const auto& c : cases) {
        const SectorTable read = DirectionReading::read(tableOf(c.rows, c.north, c.declination));
        EXPECT_TRUE(read.result.ok) << c.what << ": " << read.result.error.toStdString();
        ASSERT_EQ(read.sectors.size(), qsizetype(c.sectors.size())) << c.what;
        for (std::size_t i = 0; i < c.sectors.size(); ++i) {
            const LineSector& got = read.sectors[qsizetype(i)];
            EXPECT_EQ(got.row, c.sectors[i].row) << c.what;
            EXPECT_EQ(double(got.bearing), c.sectors[i].bearing) << c.what;
            EXPECT_EQ(double(got.nextBearing), c.sectors[i].nextBearing) << c.what;
            EXPECT_EQ(got.label1, QStringLiteral("r%1").arg(got.row)) << c.what;
        }
    }
}

TEST(DirectionReadingTest, RowsBeyondTheRowCountReadAsEmpty) {
    DirectionTable table = tableOf({{"90"}, {"180"}, {"270"}});
    table.rowCount = 3; // the header and two rows
    const SectorTable read = DirectionReading::read(table);
    ASSERT_EQ(read.sectors.size(), 2);
    EXPECT_EQ(double(read.sectors[1].nextBearing), 90);
}

TEST(DirectionReadingTest, ARowColourOrTheDefault) {
    const SectorTable read =
        DirectionReading::read(tableOf({{"90", "255"}, {"180", ""}, {"270", "$FF0000"}}));
    ASSERT_EQ(read.sectors.size(), 3);
    EXPECT_EQ(read.sectors[0].color, QColor(255, 0, 0));
    EXPECT_EQ(read.sectors[1].color, QColor(0, 128, 0));
    EXPECT_EQ(read.sectors[2].color, QColor(0, 0, 255));
}

// The first text the reading cannot take ends it: the message names the text and the result
// its row, and the sectors before it are kept.
TEST(DirectionReadingTest, TheFirstBadTextEndsTheReading) {
    const struct {
        const char* what;
        std::vector<Row> rows;
        QString declination;
        QString message;
        int row;
        int sectorsBefore;
        double lineOffset;
    } cases[] = {
        {"the declination, before any row",
         {{"x"}, {"180"}},
         "abc",
         "'abc' は浮動小数点数値ではありません",
         0,
         0,
         12},
        {"a declination beyond a double",
         {{"90"}, {"180"}},
         "1e400",
         "'1e400' で浮動小数点演算がオーバーフローしました",
         0,
         0,
         12},
        {"a row's angle",
         {{"1,5"}, {"180"}},
         "0.0",
         "'1,5' は浮動小数点数値ではありません",
         1,
         0,
         12},
        // Row 2 reads the angle of row 3 to close its sector, so row 2 is lost with it.
        {"the next row's angle, read to close a sector",
         {{"90"}, {"180"}, {"x9"}},
         "0.0",
         "'x9' は浮動小数点数値ではありません",
         3,
         1,
         12},
        // The colour is read before the bearings are compared: no stop saves it.
        {"a colour, even on a row the equal bearings would end",
         {{"90", "blue"}, {"90"}},
         "0.0",
         "'blue' は整数値ではありません",
         1,
         0,
         12},
        {"an angle and a declination that fit apart but not together",
         {{"1.7e308"}, {"180"}},
         "-1.7e308",
         "'1.7e308' で浮動小数点演算がオーバーフローしました",
         1,
         0,
         12 + 1.7e308},
    };
    for (const auto& c : cases) {
        const SectorTable read = DirectionReading::read(tableOf(c.rows, 12, c.declination));
        EXPECT_FALSE(read.result.ok) << c.what;
        EXPECT_EQ(read.result.error, c.message) << c.what;
        EXPECT_EQ(read.result.row, c.row) << c.what;
        EXPECT_EQ(read.sectors.size(), c.sectorsBefore) << c.what;
        // North alone turns the lines until the declination reads.
        EXPECT_EQ(double(read.lineOffset), c.lineOffset) << c.what;
    }
}

TEST(DirectionReadingTest, LineOffsetTurnsByNorthOffsetAndBackByDeclination) {
    EXPECT_EQ(45 + DirectionReading::lineOffset(10, 7.0L), 48);
    EXPECT_EQ(15 + DirectionReading::lineOffset(-89, 7.0L), -81);
    // Exactly zero: the stop rule depends on this being an exact comparison.
    EXPECT_EQ(15 + DirectionReading::lineOffset(-8, 7.0L), 0);
}

} // namespace
