// Room marks read against the line sets shipped with the program: the angle in the table's
// terms, the sector's labels, and the cases the overlay's drawing rules make special. The
// expected values were worked out apart from the program (bearing from the centre, less the
// north offset, plus the declination; the sector whose lines enclose it).
#include "reading/MarkDirections.h"
#include "reading/DirectionReading.h"
#include "reading/MarkTable.h"

#include "lines/LineTableModel.h"
#include "lines/SenFile.h"
#include "work/WorkModel.h"

#include "support/TestData.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Expected {
    QPointF at;
    const char* angle; // "" on the centre
    const char* label1;
    const char* label2;
};

struct SetCase {
    const char* file;
    int north;
    const char* declination;
    QPointF centre;
    std::vector<Expected> marks;
};

void loadSet(WorkModel& work, const char* file) {
    const SenFile::ReadResult read =
        SenFile::read(work.lineTable(), TestData::shippedFolder() + QString::fromUtf8(file));
    ASSERT_EQ(read.status, SenFile::ReadStatus::Loaded) << file;
}

TEST(MarkDirectionsTest, EveryMarkReadsTheAngleAndSectorWorkedOutByHand) {
    const SetCase cases[] = {
        // Lines at 340.5, 25.5, 70.5 ... on screen: one mark in each of the eight sectors.
        {"45度.sen",
         10,
         "7.0",
         {100, 100},
         {
             {{100, 50}, "357.0", "北", "坎"},
             {{150, 50}, "42.0", "北東", "艮"},
             {{150, 100}, "87.0", "東", "震"},
             {{150, 150}, "132.0", "東南", "巽"},
             {{100, 150}, "177.0", "南", "離"},
             {{50, 150}, "222.0", "南西", "坤"},
             {{50, 100}, "267.0", "西", "兌"},
             {{50, 50}, "312.0", "北西", "乾"},
             {{100, 100}, "", "中心", ""},
         }},
        // Lines at 360, 45, 90 ... on screen: marks exactly on a line take the sector that
        // begins there, the one at the top included (its line lies at 360, not 0).
        {"45度.sen",
         22,
         "-0.5",
         {100, 100},
         {
             {{100, 20}, "337.5", "北", "坎"},
             {{150, 50}, "22.5", "北東", "艮"},
             {{160, 160}, "112.5", "東南", "巽"},
             {{40, 100}, "247.5", "西", "兌"},
             {{99, 20}, "336.8", "北西", "乾"},
         }},
        // Lines at 360, 15, 30 ... on screen: one mark in each of the 24 sectors, and two on
        // lines.
        {"二十四山.sen",
         8,
         "0.5",
         {200, 200},
         {
             {{216, 81}, "0.2", "子", "北"},      {{246, 89}, "15.0", "癸", "北"},
             {{273, 105}, "30.0", "丑", "北東"},  {{295, 127}, "45.0", "艮", "北東"},
             {{311, 154}, "60.0", "寅", "北東"},  {{319, 184}, "74.8", "甲", "東"},
             {{319, 216}, "90.2", "卯", "東"},    {{311, 246}, "105.0", "乙", "東"},
             {{295, 273}, "120.0", "辰", "東南"}, {{273, 295}, "135.0", "巽", "東南"},
             {{246, 311}, "150.0", "巳", "東南"}, {{216, 319}, "164.8", "丙", "南"},
             {{184, 319}, "180.2", "午", "南"},   {{154, 311}, "195.0", "丁", "南"},
             {{127, 295}, "210.0", "未", "南西"}, {{105, 273}, "225.0", "坤", "南西"},
             {{89, 246}, "240.0", "申", "南西"},  {{81, 216}, "254.8", "庚", "西"},
             {{81, 184}, "270.2", "酉", "西"},    {{89, 154}, "285.0", "辛", "西"},
             {{105, 127}, "300.0", "戌", "北西"}, {{127, 105}, "315.0", "乾", "北西"},
             {{154, 89}, "330.0", "亥", "北西"},  {{184, 81}, "344.8", "壬", "北"},
             {{200, 80}, "352.5", "子", "北"},    {{320, 200}, "82.5", "卯", "東"},
             {{200.0, 200.0}, "", "中心", ""},
         }},
    };
    for (const SetCase& c : cases) {
        WorkModel work;
        loadSet(work, c.file);
        work.setNorthOffset(c.north);
        work.setDeclinationText(QString::fromUtf8(c.declination));
        work.setCentre(c.centre);
        MarkList marks;
        for (const Expected& e : c.marks)
            marks << Mark{QStringLiteral("m%1").arg(marks.size()), e.at};
        work.setMarks(marks);

        const QVector<MarkRow> rows = MarkTable::of(work);
        ASSERT_EQ(rows.size(), qsizetype(c.marks.size()));
        for (const MarkRow& row : rows) {
            const Expected& e = c.marks[std::size_t(row.mark)];
            const QString where = QStringLiteral("%1 north %2 mark %3,%4")
                                      .arg(QString::fromUtf8(c.file))
                                      .arg(c.north)
                                      .arg(e.at.x())
                                      .arg(e.at.y());
            EXPECT_EQ(row.angle, QString::fromUtf8(e.angle)) << qPrintable(where);
            EXPECT_EQ(row.label1, QString::fromUtf8(e.label1)) << qPrintable(where);
            EXPECT_EQ(row.label2, QString::fromUtf8(e.label2)) << qPrintable(where);
        }
    }
}

// A table of rows given as angle texts, labelled by their row number.
SectorTable sectorsOf(const QStringList& angles, const QString& declination = "0.0",
                      int north = 0) {
    DirectionTable table;
    table.northOffset = north;
    table.declinationText = declination;
    table.cell = [angles](int row, int col) -> QString {
        if (row > angles.size())
            return {};
        if (col == 1)
            return angles[row - 1];
        if (col == 2)
            return QString::number(row);
        return {};
    };
    return DirectionReading::read(table);
}

TEST(MarkDirectionsTest, TheDrawingRulesDecideWhichSectorsExist) {
    const QPointF centre(100, 100);
    const struct {
        const char* what;
        QStringList angles;
        QString declination;
        QPointF mark;
        MarkDirection::Kind kind;
        QString label1;
    } cases[] = {
        {"a plain sector",
         {"45", "135", "225", "315"},
         "0.0",
         {150, 100},
         MarkDirection::Kind::Sector,
         "1"},
        {"the last row closes on the first line",
         {"45", "135", "225", "315"},
         "0.0",
         {100, 50},
         MarkDirection::Kind::Sector,
         "4"},
        // Lines at 10, 200 and 100: row 1 reaches from 10 to 200, row 2 from 200 round to 100,
        // so 150 lies in both; the first row wins.
        {"overlapping sectors: the first row wins",
         {"10", "200", "100"},
         "0.0",
         {150, 100},
         MarkDirection::Kind::Sector,
         "1"},
        {"a text that is not a number",
         {"45", "1x5", "225"},
         "0.0",
         {150, 100},
         MarkDirection::Kind::Unknown,
         "?"},
        {"a declination that is not a number",
         {"45", "135"},
         "abc",
         {150, 100},
         MarkDirection::Kind::Unknown,
         "?"},
        {"the empty declination draws as 0.0",
         {"45", "135", "225", "315"},
         "",
         {150, 100},
         MarkDirection::Kind::Sector,
         "1"},
        // The drawing stops at a line of bearing 0: row 1 closes on it and is not drawn.
        {"a line at bearing 0 ends the drawing before it",
         {"300", "0", "90"},
         "0.0",
         {50, 99},
         MarkDirection::Kind::Outside,
         ""},
        {"a single row draws no sector",
         {"45"},
         "0.0",
         {150, 100},
         MarkDirection::Kind::Outside,
         ""},
        {"no lines at all", {}, "0.0", {150, 100}, MarkDirection::Kind::Outside, ""},
        {"on the centre, whatever the table",
         {"45", "1x5"},
         "0.0",
         centre,
         MarkDirection::Kind::Centre,
         ""},
    };
    for (const auto& c : cases) {
        const MarkDirection d =
            MarkDirections::of(c.mark, centre, sectorsOf(c.angles, c.declination));
        EXPECT_EQ(d.kind, c.kind) << c.what;
        EXPECT_EQ(d.label1, c.kind == MarkDirection::Kind::Sector ? c.label1 : QString()) << c.what;
    }
}

TEST(MarkDirectionsTest, TheAngleIsTheTableAngleAndShowsToATenth) {
    // Straight up with north 30 and declination -5.5: the line offset is 35.5, so the table
    // angle is 0 - 35.5 = 324.5.
    const SectorTable lines = sectorsOf({"45", "135"}, "-5.5", 30);
    EXPECT_EQ(MarkDirections::angleText(MarkDirections::of({0, -10}, {0, 0}, lines).angle),
              "324.5");
    const struct {
        long double angle;
        const char* text;
    } cases[] = {
        {0, "0.0"}, {12.34L, "12.3"}, {12.36L, "12.4"}, {359.94L, "359.9"}, {359.96L, "0.0"}};
    for (const auto& c : cases)
        EXPECT_EQ(MarkDirections::angleText(c.angle), c.text) << c.text;
}

TEST(MarkTableTest, RowsSortByAngleWithTheCentreFirst) {
    // Lines of 45度.sen without offsets: 337.5, 22.5, ...
    WorkModel work;
    loadSet(work, "45度.sen");
    work.setCentre({100, 100});
    work.setMarks({{QStringLiteral("台所"), {50, 100}},
                   {QStringLiteral("玄関"), {100, 40}},
                   {QStringLiteral("神棚"), {100, 100}},
                   {QStringLiteral("トイレ"), {130, 60}}});
    const QVector<MarkRow> rows = MarkTable::of(work);
    QStringList lines;
    for (const MarkRow& row : rows)
        lines << MarkTable::cells(row).join(u'|');
    EXPECT_EQ(lines, QStringList({"神棚|中心|||0", "玄関|北|坎|0.0|60", "トイレ|北東|艮|36.9|50",
                                  "台所|西|兌|270.0|50"}));
}

TEST(MarkTableTest, TheClipboardTextAndTheCsvFileKeepTheirColumns) {
    MarkRow plain;
    plain.name = QStringLiteral("玄関");
    plain.label1 = QStringLiteral("東南");
    plain.label2 = QStringLiteral("巽");
    plain.angle = QStringLiteral("135.0");
    plain.distance = QStringLiteral("71");
    MarkRow awkward = plain;
    awkward.name = QStringLiteral("納戸, \"北\"\t奥");

    const QString tabs = MarkTable::toTabText({plain, awkward});
    EXPECT_EQ(tabs, QStringLiteral("名前\t文字１\t文字２\t角度\t距離(画素)\r\n"
                                   "玄関\t東南\t巽\t135.0\t71\r\n"
                                   "納戸, \"北\" 奥\t東南\t巽\t135.0\t71\r\n"));

    const QByteArray csv = MarkTable::toCsv({plain, awkward});
    ASSERT_TRUE(csv.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(QString::fromUtf8(csv.mid(3)),
              QStringLiteral("名前,文字１,文字２,角度,距離(画素)\r\n"
                             "玄関,東南,巽,135.0,71\r\n"
                             "\"納戸, \"\"北\"\"\t奥\",東南,巽,135.0,71\r\n"));
}

} // namespace
