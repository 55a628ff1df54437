/*
 * Checks reading and writing .sen line-table files: a fixed first line, then one comma-separated
 * line per grid row in code page 932, kept in the program folder whatever path is given. The
 * fixture's grid holds sample texts with multi-byte and half-width characters. Any load that fails
 * must leave every such cell as it was. ScriptedFeedback collects beeps and messages, so each test
 * can check what the user would have been told.
 */
#include "lines/SenFile.h"

#include "lines/LineRows.h"
#include "lines/LineTableModel.h"
#include "platform/Cp932.h"
#include "support/ScriptedFeedback.h"
#include "support/TestData.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

// The exact first line a file must start with; load compares it byte for byte, as the
// wrong-first-line cases show.
const QByteArray Magic = "**********SEN_DAtTA FILE";

QString sample(int row, int col) {
    // Every cell gets a distinct text naming its row and column, plus kanji and a half-width kana,
    // so a moved cell or a wrong encoding shows up.
    return QStringLiteral("r%1c%2北東ｱ").arg(row).arg(col);
}

void fillSample(StringGrid& grid) {
    for (int r = 0; r < grid.rowCount(); ++r)
        for (int c = 0; c < grid.columnCount(); ++c)
            grid.setCell(r, c, sample(r, c));
}

QStringList rowOf(const StringGrid& grid, int row) {
    QStringList cells;
    for (int c = 0; c < grid.columnCount(); ++c)
        cells << grid.cell(row, c);
    return cells;
}

class SenFileTest : public testing::Test {
protected:
    ScriptedFeedback feedback;
    LineTableModel grid;

    // Files are named inside the program folder, because SenFile reads and writes only there.
    static QString inProgram(const QString& name) { return TestData::programFolder() + name; }

    static void writeFile(const QString& name, const QByteArray& bytes) {
        ASSERT_TRUE(TestData::writeBytes(inProgram(name), bytes));
    }

    // Magic line plus the given row lines, CR LF after each.
    static QByteArray senBytes(const QList<QByteArray>& rows) {
        QByteArray bytes = Magic + "\r\n";
        for (const QByteArray& row : rows)
            bytes += row + "\r\n";
        return bytes;
    }

    void expectUnchangedSample() {
        for (int r = 0; r < grid.rowCount(); ++r)
            for (int c = 0; c < grid.columnCount(); ++c)
                ASSERT_EQ(grid.cell(r, c), sample(r, c)) << r << "," << c;
    }
};

TEST_F(SenFileTest, SaveThenLoadRestoresEveryCell) {
    fillSample(grid);
    // Every cell, including the header and the row numbers, holds sample text. The round trip must
    // reproduce all 100 rows and show the user nothing.
    ASSERT_TRUE(SenFile::save(grid, QStringLiteral("round.sen")));

    LineTableModel loaded;
    ASSERT_TRUE(SenFile::load(loaded, QStringLiteral("round.sen")));
    for (int r = 0; r < grid.rowCount(); ++r)
        EXPECT_EQ(rowOf(loaded, r), rowOf(grid, r)) << "row " << r;
    EXPECT_TRUE(feedback.shown.empty());
}

TEST_F(SenFileTest, SavedFileHasExactBytes) {
    LineRows::setHeader(grid, LineRows::columnNames);
    LineRows::numberRows(grid);
    grid.setCell(3, 1, QStringLiteral("45"));
    grid.setCell(3, 2, QStringLiteral("北東"));
    grid.setCell(3, 3, QStringLiteral("NE"));
    grid.setCell(3, 4, QStringLiteral("255"));
    ASSERT_TRUE(SenFile::save(grid, QStringLiteral("small.sen")));

    QByteArray expected = Magic + "\r\n";
    expected +=
        "No,\x8a\x70\x93\x78,\x95\xb6\x8e\x9a\x82\x50,\x95\xb6\x8e\x9a\x82\x51,\x90\x46,\r\n";
    // Each row from 1 to 99 is written as its cells, each followed by a comma, then CR LF. An
    // empty row is therefore its number followed by five commas.
    for (int r = 1; r <= 99; ++r) {
        if (r == 3)
            expected += "3,45,\x96\x6b\x93\x8c,NE,255,\r\n";
        else
            expected += QByteArray::number(r) + ",,,,,\r\n";
    }
    EXPECT_EQ(TestData::readBytes(inProgram(QStringLiteral("small.sen"))), expected);
}

TEST_F(SenFileTest, LineBreakInsideCellDoesNotTearTheRowStructure) {
    grid.setCell(4, 2, QStringLiteral("a\r\nb"));
    ASSERT_TRUE(SenFile::save(grid, QStringLiteral("t.sen")));
    const QByteArray bytes = TestData::readBytes(inProgram(QStringLiteral("t.sen")));
    // One magic line plus 100 row lines make exactly 101 line breaks. The CR and LF inside the
    // cell must not reach the bytes as they are, or a later load would split row 4.
    EXPECT_EQ(bytes.count("\r\n"), 101);
    EXPECT_EQ(bytes.count('\n'), 101);
    EXPECT_EQ(bytes.count('\r'), 101);
}

TEST_F(SenFileTest, AcceptsEveryLineEnd) {
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"CR LF", Magic + "\r\nh0,h1,h2,h3,h4,\r\n1,10,a,b,255,\r\n"},
        {"CR", Magic + "\rh0,h1,h2,h3,h4,\r1,10,a,b,255,\r"},
        {"LF", Magic + "\nh0,h1,h2,h3,h4,\n1,10,a,b,255,\n"},
        {"no final break", Magic + "\r\nh0,h1,h2,h3,h4,\r\n1,10,a,b,255,"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Refilling before each case puts sample text in row 2, which must survive because the
        // file holds only the header and row 1.
        fillSample(grid);
        writeFile(QStringLiteral("e.sen"), c.bytes);
        EXPECT_TRUE(SenFile::load(grid, QStringLiteral("e.sen")));
        EXPECT_EQ(rowOf(grid, 0), QStringList({"h0", "h1", "h2", "h3", "h4"}));
        EXPECT_EQ(rowOf(grid, 1), QStringList({"1", "10", "a", "b", "255"}));
        EXPECT_EQ(grid.cell(2, 1), sample(2, 1)) << "a row the file lacks keeps its cells";
    }
    EXPECT_TRUE(feedback.shown.empty());
}

TEST_F(SenFileTest, WrongFirstLineLoadsNothingSilently) {
    const QByteArray rows = "h0,h1,h2,h3,h4,\r\n1,10,a,b,255,\r\n";
    const QByteArray firstLines[] = {
        "**********sen_datta file",  // other case
        "**********SEN_DAtTA FILE ", // trailing blank
        "*********SEN_DAtTA FILE",   // nine asterisks
        "",                          // empty first line
        "1,10,a,b,255,",             // rows without the magic line
    };
    // None of these is the magic line, so the load returns false, changes no cell and gives no
    // beep or message.
    for (const QByteArray& first : firstLines) {
        SCOPED_TRACE(first.toStdString());
        fillSample(grid);
        writeFile(QStringLiteral("w.sen"), first + "\r\n" + rows);
        EXPECT_FALSE(SenFile::load(grid, QStringLiteral("w.sen")));
        expectUnchangedSample();
    }
    EXPECT_TRUE(feedback.shown.empty());
}

TEST_F(SenFileTest, RowLinesSplitAtCommas) {
    const struct {
        QByteArray line;
        QStringList cells;
    } cases[] = {
        {"3,45,a,b,255,", {"3", "45", "a", "b", "255"}},
        {"3,45,a,b,255", {"3", "45", "a", "b", "255"}}, // last comma missing
        {"3,45,a", {"3", "45", "a", "", ""}},           // short line
        {"3", {"3", "", "", "", ""}},
        {"", {"", "", "", "", ""}},
        {"3,45,a,b,255,x,y,", {"3", "45", "a", "b", "255"}},               // extra fields dropped
        {"3,45,\x96\x6b,\x93\x8c,NE,255,", {"3", "45", "北", "東", "NE"}}, // comma in a label
        {",,,,,", {"", "", "", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        fillSample(grid);
        writeFile(QStringLiteral("r.sen"), senBytes({"No,h1,h2,h3,h4,", c.line}));
        ASSERT_TRUE(SenFile::load(grid, QStringLiteral("r.sen")));
        // Even an empty line sets all five cells of row 1, replacing the sample texts with empty
        // ones.
        EXPECT_EQ(rowOf(grid, 1), c.cells);
    }
}

TEST_F(SenFileTest, ShortFileLeavesLaterRowsAlone) {
    QList<QByteArray> rows;
    for (int r = 0; r < 30; ++r)
        rows << "n" + QByteArray::number(r) + ",a,b,c,d,";
    fillSample(grid);
    writeFile(QStringLiteral("short.sen"), senBytes(rows));
    ASSERT_TRUE(SenFile::load(grid, QStringLiteral("short.sen")));
    // The 30 lines after the magic line fill rows 0 to 29, header included; rows 30 to 99 keep
    // their sample cells.
    for (int r = 0; r < 30; ++r)
        EXPECT_EQ(grid.cell(r, 0), QStringLiteral("n%1").arg(r));
    for (int r = 30; r < 100; ++r)
        EXPECT_EQ(rowOf(grid, r), QStringList({sample(r, 0), sample(r, 1), sample(r, 2),
                                               sample(r, 3), sample(r, 4)}))
            << "row " << r;
}

TEST_F(SenFileTest, LinesBeyondTheLastRowAreIgnored) {
    QList<QByteArray> rows;
    for (int r = 0; r < 130; ++r)
        rows << QByteArray::number(r) + ",x,,,,";
    writeFile(QStringLiteral("long.sen"), senBytes(rows));
    // Of the 130 lines, only the first 100 land in rows 0 to 99; the rest are dropped without any
    // message.
    ASSERT_TRUE(SenFile::load(grid, QStringLiteral("long.sen")));
    EXPECT_EQ(grid.cell(0, 0), QStringLiteral("0"));
    EXPECT_EQ(grid.cell(99, 0), QStringLiteral("99"));
    EXPECT_TRUE(feedback.shown.empty());
}

TEST_F(SenFileTest, OnlyTheFileNamePartOfAPathIsUsed) {
    QTemporaryDir other;
    ASSERT_TRUE(
        TestData::writeBytes(other.filePath(QStringLiteral("a.sen")), senBytes({"other,,,,,"})));
    writeFile(QStringLiteral("a.sen"), senBytes({"program,,,,,"}));

    // A path in another folder, a drive path and a bare name all load the program folder's a.sen,
    // never the other folder's file of the same name.
    for (const QString& path : {other.filePath(QStringLiteral("a.sen")),
                                QStringLiteral("C:\\plans\\a.sen"), QStringLiteral("a.sen")}) {
        SCOPED_TRACE(path.toStdString());
        grid.setCell(0, 0, QString());
        ASSERT_TRUE(SenFile::load(grid, path));
        EXPECT_EQ(grid.cell(0, 0), QStringLiteral("program"));
    }

    // Saving under a path elsewhere writes into the program folder only.
    grid.setCell(0, 0, QStringLiteral("saved"));
    ASSERT_TRUE(SenFile::save(grid, other.filePath(QStringLiteral("b.sen"))));
    EXPECT_TRUE(QFileInfo::exists(inProgram(QStringLiteral("b.sen"))));
    EXPECT_FALSE(QFileInfo::exists(other.filePath(QStringLiteral("b.sen"))));
    EXPECT_TRUE(feedback.shown.empty());
}

TEST_F(SenFileTest, MissingFileQuotesThePathAsGiven) {
    // The message repeats the path exactly as the caller gave it, even a folder path with no file
    // name, and the beep is the question kind.
    for (const QString& path : {QStringLiteral("/somewhere/else/none.sen"),
                                QStringLiteral("none.sen"), QStringLiteral("sub/")}) {
        SCOPED_TRACE(path.toStdString());
        feedback.clear();
        fillSample(grid);
        EXPECT_FALSE(SenFile::load(grid, path));
        ASSERT_EQ(feedback.beeps.size(), 1u);
        EXPECT_EQ(feedback.beeps[0], Feedback::Beep::Question);
        EXPECT_EQ(feedback.messages(), QStringList{path + QStringLiteral(" が見つかりません。")});
        expectUnchangedSample();
    }
}

TEST_F(SenFileTest, EmptyFileIsReportedAndChangesNothing) {
    writeFile(QStringLiteral("empty.sen"), QByteArray());
    fillSample(grid);
    EXPECT_FALSE(SenFile::load(grid, QStringLiteral("empty.sen")));
    // An empty file has no magic line, yet unlike a wrong first line it is reported: there is one
    // error, and its message names the file.
    ASSERT_EQ(feedback.count(QStringLiteral("error")), 1);
    EXPECT_TRUE(feedback.messages().first().contains(QStringLiteral("empty.sen")));
    expectUnchangedSample();
}

// Bytes that are not code page 932 would come in as replacement characters, and a save
// would write those over the user's file: such a file does not load.
TEST_F(SenFileTest, InvalidBytesAreReportedAndChangeNothing) {
    const QByteArray files[] = {
        senBytes({"No,\x81,\xff\x96\x6b,x,y,"}),
        // A byte-order mark in front: UTF-8, not code page 932.
        "\xEF\xBB\xBF**********SEN_DAtTA FILE\r\n1,10,a,b,255,\r\n",
    };
    // Both files are refused before any cell changes, although the first starts with a valid magic
    // line.
    for (const QByteArray& bytes : files) {
        SCOPED_TRACE(bytes.toStdString());
        feedback.clear();
        writeFile(QStringLiteral("bad.sen"), bytes);
        fillSample(grid);
        EXPECT_FALSE(SenFile::load(grid, QStringLiteral("bad.sen")));
        ASSERT_EQ(feedback.count(QStringLiteral("error")), 1);
        EXPECT_TRUE(feedback.messages().first().contains(QStringLiteral("bad.sen")));
        expectUnchangedSample();
        EXPECT_EQ(SenFile::status(inProgram(QStringLiteral("bad.sen"))),
                  SenFile::ReadStatus::Unreadable);
    }
}

// The program never writes a file it would refuse to read.
TEST_F(SenFileTest, CellThatCodePage932CannotHoldWritesNothing) {
    const struct {
        int row, col;
        QString text;
        QString message;
    } cases[] = {
        {3, 2, QStringLiteral("€"), QStringLiteral("表の 3 行目の「€」は保存できない文字です。")},
        {0, 1, QStringLiteral("Zürich"),
         QStringLiteral("表の 0 行目の「ü」は保存できない文字です。")},
        {99, 4, QStringLiteral("a\uFFFD"),
         QStringLiteral("表の 99 行目の「\uFFFD」は保存できない文字です。")},
    };
    const QByteArray previous = senBytes({"old,,,,,"});
    // Each case rewrites keep.sen first, so a refused save is seen to leave the old bytes
    // untouched. The message names the row and the first character the code page cannot hold, such
    // as ü within Zürich.
    for (const auto& c : cases) {
        writeFile(QStringLiteral("keep.sen"), previous);
        feedback.clear();
        fillSample(grid);
        grid.setCell(c.row, c.col, c.text);
        EXPECT_FALSE(SenFile::save(grid, QStringLiteral("keep.sen"))) << c.text.toStdString();
        EXPECT_EQ(TestData::readBytes(inProgram(QStringLiteral("keep.sen"))), previous);
        ASSERT_EQ(feedback.messages().size(), 1);
        EXPECT_TRUE(feedback.messages().first().startsWith(c.message))
            << feedback.messages().first().toStdString();
    }
    // Input methods' wave dash and minus are the code page's own and read back as such.
    fillSample(grid);
    grid.setCell(5, 2, QStringLiteral("〜−"));
    ASSERT_TRUE(SenFile::save(grid, QStringLiteral("twins.sen")));
    LineTableModel back;
    ASSERT_TRUE(SenFile::load(back, QStringLiteral("twins.sen")));
    // The cell reads back as other characters than were saved, and this is accepted rather than
    // refused like the cases above.
    EXPECT_EQ(back.cell(5, 2), QStringLiteral("～－"));
}

// Limits the size of files this process may write, as a full disk would; restores it after.
class FileSizeLimit {
public:
    // SIGXFSZ is ignored before the soft limit is lowered, so a write past the limit fails with an
    // error instead of ending the process. Only the current limit changes; the hard limit is kept.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // The limit is restored before the old signal handling, so no write can pass the lowered limit
    // while SIGXFSZ is back to its previous handling.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST_F(SenFileTest, FailedWriteKeepsThePreviousFileAndIsReported) {
    const QByteArray previous = senBytes({"old,,,,,"});
    writeFile(QStringLiteral("keep.sen"), previous);
    fillSample(grid);
    {
        // The limit holds only inside this block; the destructor lifts it before the checks below
        // read and list files.
        FileSizeLimit limit(200); // the table needs far more than this
        EXPECT_FALSE(SenFile::save(grid, QStringLiteral("keep.sen")));
    }
    // keep.sen still holds its previous bytes: a save cut short by the size limit must not replace
    // it.
    EXPECT_EQ(TestData::readBytes(inProgram(QStringLiteral("keep.sen"))), previous);
    EXPECT_EQ(QDir(TestData::programFolder()).entryList(QDir::Files),
              QStringList{QStringLiteral("keep.sen")})
        << "no partial temporary file is left behind";
    ASSERT_EQ(feedback.count(QStringLiteral("error")), 1);
    EXPECT_TRUE(feedback.messages().first().contains(QStringLiteral("keep.sen")));
    expectUnchangedSample();
}

TEST_F(SenFileTest, WriteIntoAMissingFolderIsReported) {
    // The program folder lies below a regular file, so nothing can be created there.
    writeFile(QStringLiteral("plain"), "x");
    // The program folder is set to a path inside the file plain. Creating t.sen there fails, and
    // the save reports one error.
    AppInfo::setProgramFolder(inProgram(QStringLiteral("plain/")));
    EXPECT_FALSE(SenFile::save(grid, QStringLiteral("t.sen")));
    EXPECT_EQ(feedback.count(QStringLiteral("error")), 1);
}

} // namespace
