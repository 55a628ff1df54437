// The external tools: the table's stored form and row rules, the dialog and the Tools menu,
// and starting a tool without a shell.
#include "platform/DataFolder.h"
#include "platform/SettingsStore.h"
#include "platform/StoredNames.h"
#include "support/Keyboard.h"
#include "support/ScriptedFeedback.h"
#include "support/WindowParts.h"
#include "tools/ToolTable.h"
#include "tools/ToolsDialog.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

#include <unistd.h>

namespace {

// Built once, so that storeTable and storedTable address the same settings entry.
const QString ToolKey = SettingsStore::sectionKey(StoredNames::toolSection);

void storeTable(const QString& text) {
    SettingsStore::writeString(ToolKey, StoredNames::toolTable, text);
}

// An empty optional means nothing is stored, which the first-run test uses to check that building
// the dialog writes nothing.
std::optional<QString> storedTable() {
    return SettingsStore::readString(ToolKey, StoredNames::toolTable);
}

// "T0,p0,f0,d0,T1,..." for n tools, the rest empty.
QString tools(int n) {
    // Going through add and text keeps the string in the form ToolTable itself writes, so tests
    // compare like with like.
    ToolTable t;
    for (int i = 0; i < n; ++i)
        t.add({QStringLiteral("T%1").arg(i), QStringLiteral("p%1").arg(i),
               QStringLiteral("f%1").arg(i), QStringLiteral("d%1").arg(i)});
    return t.text();
}

// Reads the ToolTable::Columns cells of one row in column order, for comparison against a
// four-item list.
QStringList rowOf(const ToolTable& t, int row) {
    QStringList out;
    for (int c = 0; c < ToolTable::Columns; ++c)
        out << t.cell(row, c);
    return out;
}

// The main window's Tools menu (settings item, separator) and the dialog built on it.
struct ToolsFixture : testing::Test {
    // Declared first, so it installs itself as the feedback seam before any dialog exists and is
    // destroyed after the dialog.
    ScriptedFeedback feedback;
    QWidget form;
    // Owned by form; tool items are expected after the first two actions that SetUp adds, which is
    // why toolItems skips two.
    QMenu* menu = new QMenu(QStringLiteral("ﾂｰﾙ(&T)"), &form);
    std::unique_ptr<ToolsDialog> dialog;

    void SetUp() override {
        menu->addAction(QStringLiteral("ﾂｰﾙの設定(&S)"));
        menu->addSeparator();
    }
    // Each call replaces the previous dialog, so a test can store a new table and build a fresh
    // dialog that reads it.
    ToolsDialog& create() {
        dialog = std::make_unique<ToolsDialog>(menu, &form);
        return *dialog;
    }
    QStringList toolItems() const {
        QStringList out;
        for (QAction* a : menu->actions().mid(2))
            out << a->text();
        return out;
    }
    // part throws when the name is missing, so a renamed field fails the test instead of
    // dereferencing null.
    QLineEdit* edit(const char* name) const {
        return part<QLineEdit>(dialog, QString::fromLatin1(name));
    }
    QTableWidget* grid() const { return part<QTableWidget>(dialog, StoredNames::toolTable); }
    void fill(const QString& title, const QString& program = {}, const QString& file = {}) {
        edit("titleEdit")->setText(title);
        edit("programEdit")->setText(program);
        edit("fileEdit")->setText(file);
    }
};

// Each case parses stored text, then checks rows 0 and 1 cell by cell, the tool count through
// menuTitles, and that no row from 2 on is a tool.
TEST(ToolTableText, ParsesCommaTerminatedCells) {
    struct Case {
        const char* text;
        QStringList row0, row1;
        int tools;
    };
    const Case cases[] = {
        // Only two fields: one tool, everything else empty.
        {"Edit,vi,", {"Edit", "vi", "", ""}, {"", "", "", ""}, 1},
        // Text after the last comma is ignored.
        {"A,a,,,B,b,x", {"A", "a", "", ""}, {"B", "b", "", ""}, 2},
        {"", {"", "", "", ""}, {"", "", "", ""}, 0},
        {"no comma at all", {"", "", "", ""}, {"", "", "", ""}, 0},
    };
    for (const Case& c : cases) {
        ToolTable t;
        t.parse(QString::fromUtf8(c.text));
        EXPECT_EQ(rowOf(t, 0), c.row0) << c.text;
        EXPECT_EQ(rowOf(t, 1), c.row1) << c.text;
        EXPECT_EQ(t.menuTitles().size(), c.tools) << c.text;
        for (int r = 2; r < ToolTable::Rows; ++r)
            EXPECT_FALSE(t.isTool(r));
    }
}

// Parsing and writing back the default must give the same text; 40 commas are ten rows of four
// comma-terminated cells.
TEST(ToolTableText, DefaultRoundTripsAsFortyCells) {
    ToolTable t;
    t.parse(ToolTable::defaultText());
    EXPECT_EQ(t.text(), ToolTable::defaultText());
    EXPECT_EQ(t.text().count(u','), 40);
    EXPECT_EQ(rowOf(t, 1), QStringList({"Readme", "Notepad.exe", "Readme.txt", ""}));
}

// Removing a row moves each later tool up by one; an index past the last tool, as in the last
// case, changes nothing.
TEST(ToolTableRows, RemoveShiftsUpToFirstEmptyRow) {
    struct Case {
        int tools;
        int removed;
        QStringList titles;
    };
    const Case cases[] = {
        {3, 1, {"T0", "T2"}},
        {3, 0, {"T1", "T2"}},
        {3, 2, {"T0", "T1"}},
        {10, 4, {"T0", "T1", "T2", "T3", "T5", "T6", "T7", "T8", "T9"}},
        {10, 9, {"T0", "T1", "T2", "T3", "T4", "T5", "T6", "T7", "T8"}},
        {2, 5, {"T0", "T1"}}, // an empty row: nothing changes
    };
    for (const Case& c : cases) {
        ToolTable t;
        t.parse(tools(c.tools));
        t.remove(c.removed);
        EXPECT_EQ(t.menuTitles(), c.titles) << c.tools << " remove " << c.removed;
        // Every row after the last tool is empty in all four cells.
        for (int r = int(c.titles.size()); r < ToolTable::Rows; ++r)
            EXPECT_EQ(rowOf(t, r), QStringList({"", "", "", ""})) << r;
    }
    // The cells move with their titles.
    ToolTable t;
    t.parse(tools(3));
    t.remove(1);
    EXPECT_EQ(rowOf(t, 1), QStringList({"T2", "p2", "f2", "d2"}));
}

// With nothing stored, the default table is used. Action 3 is the second tool, after the settings
// item, the separator and the first tool, so triggering it starts Notepad.exe with Readme.txt as
// its only argument.
TEST_F(ToolsFixture, FirstRunMenuListsCalculatorAndReadme) {
    create();
    EXPECT_EQ(toolItems(), QStringList({"電卓", "Readme"}));
    EXPECT_EQ(grid()->item(1, 2)->text(), QStringLiteral("Readme.txt"));
    // Nothing is stored until the dialog closes.
    EXPECT_FALSE(storedTable());

    menu->actions().at(3)->trigger();
    ASSERT_EQ(feedback.started.size(), 1u);
    EXPECT_EQ(feedback.started[0].first, QStringLiteral("Notepad.exe"));
    EXPECT_EQ(feedback.started[0].second, QStringList({"Readme.txt"}));
    // Readme.txt is looked for beside the line sets.
    EXPECT_EQ(feedback.startedIn, QStringList{DataFolder::current()});
}

// Action 2 is the first tool item. The empty file cell gives an empty argument list, not one empty
// argument.
TEST_F(ToolsFixture, StoredValueWithTwoFieldsGivesOneTool) {
    storeTable(QStringLiteral("Editor,kate,"));
    create();
    EXPECT_EQ(toolItems(), QStringList({"Editor"}));
    menu->actions().at(2)->trigger();
    ASSERT_EQ(feedback.started.size(), 1u);
    EXPECT_EQ(feedback.started[0].first, QStringLiteral("kate"));
    EXPECT_TRUE(feedback.started[0].second.isEmpty());
}

// Ways 0, 1 and 2 close by the OK button, the close box and Esc, each from a script run by
// execDialog; each must store the table with the tool just added last. The dialog is rebuilt on
// every pass, so each pass reads what the one before stored.
TEST_F(ToolsFixture, ClosingInAnyWayStoresTheTable) {
    storeTable(QStringLiteral("Editor,kate,"));
    for (int way = 0; way < 3; ++way) {
        create();
        fill(QStringLiteral("Way%1").arg(way), QStringLiteral("w"));
        dialog->addTool();
        // way is captured by value because the script runs later, inside execDialog.
        feedback.dialogScripts.push_back([way](QDialog* d) {
            if (way == 0)
                part<QPushButton>(d, "okButton")->click();
            else if (way == 1) {
                d->show();
                d->close(); // the close box
            } else
                d->reject(); // Esc
            return d->result();
        });
        feedback.execDialog(dialog.get());
        ToolTable t;
        t.parse(storedTable().value_or(QString()));
        EXPECT_EQ(t.menuTitles().last(), QStringLiteral("Way%1").arg(way)) << way;
    }
}

// Three cases: without a title the add is refused; a titled tool takes row 3, the first free row
// after three tools, and shows in the menu and the grid; with ten tools stored no row is free and
// the eleventh is dropped.
TEST_F(ToolsFixture, AddNeedsATitleAndAFreeRow) {
    storeTable(tools(3));
    create();
    fill(QString(), QStringLiteral("prog"));
    dialog->addTool();
    EXPECT_EQ(dialog->table().menuTitles().size(), 3);

    fill(QStringLiteral("New"), QStringLiteral("prog"), QStringLiteral("a.txt"));
    edit("folderEdit")->setText(QStringLiteral("/opt/"));
    dialog->addTool();
    EXPECT_EQ(rowOf(dialog->table(), 3), QStringList({"New", "prog", "a.txt", "/opt/"}));
    EXPECT_EQ(toolItems().last(), QStringLiteral("New"));
    EXPECT_EQ(grid()->item(3, 0)->text(), QStringLiteral("New"));

    storeTable(tools(10));
    create();
    fill(QStringLiteral("Eleventh"), QStringLiteral("prog"));
    dialog->addTool();
    EXPECT_EQ(toolItems().size(), 10);
    EXPECT_FALSE(toolItems().contains(QStringLiteral("Eleventh")));
}

// With no row selected, deleteTool acts on row 0.
TEST_F(ToolsFixture, DeleteBeforeSelectionRemovesFirstRow) {
    storeTable(tools(3));
    create();
    dialog->deleteTool();
    EXPECT_EQ(toolItems(), QStringList({"T1", "T2"}));
}

// A real mouse click selects row 1, which loads its cells into the fields; deleting then moves T2
// up and leaves row 2 empty in both the table and the grid.
TEST_F(ToolsFixture, DeleteSelectedMiddleTool) {
    storeTable(tools(3));
    create();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    QTableWidget* grid = this->grid();
    const QRect cell = grid->visualItemRect(grid->item(1, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(dialog->selectedRow(), 1);
    EXPECT_EQ(edit("titleEdit")->text(), QStringLiteral("T1"));
    EXPECT_EQ(edit("folderEdit")->text(), QStringLiteral("d1"));

    part<QPushButton>(dialog, "deleteButton")->click();
    EXPECT_EQ(toolItems(), QStringList({"T0", "T2"}));
    EXPECT_EQ(rowOf(dialog->table(), 2), QStringList({"", "", "", ""}));
    EXPECT_EQ(grid->item(2, 0)->text(), QString());
    // The menu items start the tools of their new rows.
    menu->actions().at(3)->trigger();
    ASSERT_EQ(feedback.started.size(), 1u);
    EXPECT_EQ(feedback.started[0].first, QStringLiteral("p2"));
}

// A comma would split the stored cell; code page 932 is the program's text everywhere.
TEST_F(ToolsFixture, CommasAndCharactersThatCodePage932CannotHoldAreRefused) {
    // For each of the three edits, a typed comma is dropped with a beep and no message, while € is
    // dropped with a beep and a message naming it, and 〜 is kept.
    create();
    dialog->show();
    const struct {
        QString typed;
        QString kept;
        QStringList messages;
    } cases[] = {
        {QStringLiteral("a,b"), QStringLiteral("ab"), {}},
        {QStringLiteral("a€〜"),
         QStringLiteral("a〜"),
         {QStringLiteral("「€」は保存できない文字です。")}},
    };
    for (const auto& c : cases) {
        for (QLineEdit* edit : {edit("titleEdit"), edit("programEdit"), edit("fileEdit")}) {
            SCOPED_TRACE(edit->objectName().toStdString() + " " + c.typed.toStdString());
            feedback.clear();
            edit->clear();
            Keyboard::type(edit, c.typed);
            EXPECT_EQ(edit->text(), c.kept);
            EXPECT_EQ(feedback.beeps.size(), 1u);
            EXPECT_EQ(feedback.messages(), c.messages);
        }
    }
    // A name that got in another way is still not stored.
    fill(QStringLiteral("x,y"), QStringLiteral("prog"));
    ASSERT_EQ(edit("titleEdit")->text(), QStringLiteral("x,y"));
    feedback.clear();
    dialog->addTool();
    EXPECT_EQ(toolItems(), QStringList({"電卓", "Readme"}));
    EXPECT_EQ(feedback.beeps.size(), 1u);
    // A program chosen in the file dialog is refused the same way.
    feedback.clear();
    edit("programEdit")->clear();
    // A path holding é must leave programEdit empty and report that character.
    feedback.fileAnswers.push_back(QStringLiteral("/opt/café/run"));
    dialog->browseProgram();
    EXPECT_TRUE(edit("programEdit")->text().isEmpty());
    EXPECT_EQ(feedback.messages(), QStringList{QStringLiteral("「é」は保存できない文字です。")});
}

// A chosen program fills programEdit, quoted when the path holds a blank, and folderEdit with its
// folder ending in a slash.
TEST_F(ToolsFixture, BrowseFillsProgramAndFolder) {
    create();
    const struct {
        const char* chosen;
        const char* program;
        const char* folder;
    } cases[] = {
        {"/usr/bin/gimp", "/usr/bin/gimp", "/usr/bin/"},
        {"/opt/my tools/run", "\"/opt/my tools/run\"", "/opt/my tools/"},
    };
    for (const auto& c : cases) {
        feedback.fileAnswers.push_back(QString::fromUtf8(c.chosen));
        dialog->browseProgram();
        EXPECT_EQ(edit("programEdit")->text(), QString::fromUtf8(c.program));
        EXPECT_EQ(edit("folderEdit")->text(), QString::fromUtf8(c.folder));
    }
    // Cancel and a name with a comma leave the fields alone.
    for (const char* answer : {"", "/opt/a,b"}) {
        feedback.fileAnswers.push_back(QString::fromUtf8(answer));
        dialog->browseProgram();
        EXPECT_EQ(edit("programEdit")->text(), QStringLiteral("\"/opt/my tools/run\""));
    }
}

// The button and F1 are expected to record different help contexts, in that order.
TEST_F(ToolsFixture, HelpButtonOpensMainContextAndF1TheDialogs) {
    create();
    part<QPushButton>(dialog, "helpButton")->click();
    QTest::keyClick(dialog.get(), Qt::Key_F1);
    EXPECT_EQ(feedback.helpContexts, (std::vector<int>{10000, 40040}));
}

// Waits until the window is exposed and active and flushes events, so everything done at show time
// has run before fields and icons are checked.
TEST_F(ToolsFixture, ShownDialogStartsWithEmptyFieldsAndRowLinesOnly) {
    create();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    QApplication::processEvents();
    for (const char* name : {"titleEdit", "programEdit", "fileEdit", "folderEdit"})
        EXPECT_TRUE(edit(name)->text().isEmpty()) << name;
    // The buttons' icons come with the first show.
    for (const char* name : {"browseButton", "okButton", "helpButton"}) {
        auto* button = dialog->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_FALSE(button->icon().isNull()) << name;
    }

    // A line under each row, none between the columns.
    QTableWidget* g = grid();
    EXPECT_FALSE(g->showGrid());
    const QImage shot = g->viewport()->grab().toImage();
    // With the default two tools, row 5 is empty; 9 pixels down lies inside it, and x 40 inside
    // the first column.
    const int y = g->rowViewportPosition(5) + 9; // inside an empty row
    const QRgb cellColour = shot.pixel(40, y);
    // columnEdge is the last pixel before column 1 and rowEdge the last pixel of row 5, where the
    // lines would be drawn.
    const int columnEdge = g->columnViewportPosition(1) - 1;
    const int rowEdge = g->rowViewportPosition(6) - 1;
    EXPECT_EQ(shot.pixel(columnEdge, y), cellColour) << "no line between the columns";
    EXPECT_NE(shot.pixel(40, rowEdge), cellColour) << "a line under the row";
    dialog->hide();
}

TEST_F(ToolsFixture, CommandLineSplitByQuotesWithoutShell) {
    // The quoted program keeps its blank; the file cell splits at blanks outside quotes, and the
    // expected arguments keep ; and $HOME literal, which a shell would not.
    storeTable(QStringLiteral("Run,\"/opt/my tools/run\",\"plan one.bmp\" two;rm $HOME,,"));
    create();
    menu->actions().at(2)->trigger();
    ASSERT_EQ(feedback.started.size(), 1u);
    EXPECT_EQ(feedback.started[0].first, QStringLiteral("/opt/my tools/run"));
    EXPECT_EQ(feedback.started[0].second, QStringList({"plan one.bmp", "two;rm", "$HOME"}));

    // A program that cannot start is not reported.
    feedback.clear();
    // startResult false makes the seam report a failed start; no message or error may follow.
    feedback.startResult = false;
    menu->actions().at(2)->trigger();
    EXPECT_EQ(feedback.count(QStringLiteral("message")) + feedback.count(QStringLiteral("error")),
              0);
}

// Process ids of this process's children that have ended but were never waited for.
QList<int> zombieChildren() {
    QList<int> out;
    // Entries that are not process folders have no stat file and are skipped by the failed open.
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        // "pid (name) state ppid ...": the name may hold blanks and parentheses.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[0] == "Z" && fields[1].toLongLong() == getpid())
            out << entry.toInt();
    }
    return out;
}

// A started tool is not this program's child to wait for: nothing stays behind once it ends.
TEST(ToolsRealStart, EndedToolLeavesNoZombie) {
    // No ScriptedFeedback is made here, so the real seam starts /bin/true three times; the 300 ms
    // pause lets them end before /proc is read.
    storeTable(QStringLiteral("Done,/bin/true,,,"));
    QWidget form;
    QMenu menu(&form);
    menu.addAction(QStringLiteral("settings"));
    menu.addSeparator();
    ToolsDialog dialog(&menu, &form);
    // A zombie already present would make the final check say nothing about the tool starts.
    ASSERT_TRUE(zombieChildren().isEmpty());
    for (int i = 0; i < 3; ++i)
        menu.actions().at(2)->trigger();
    QThread::msleep(300);
    QApplication::processEvents();
    EXPECT_EQ(zombieChildren(), QList<int>());
}

// One real start through the real seam: a script records the arguments it receives.
TEST(ToolsRealStart, ScriptReceivesItsArgumentsUnchanged) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The blank in the folder name makes the program path need its quotes.
    const QString folder = dir.path() + QStringLiteral("/my tools");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString script = folder + QStringLiteral("/args.sh");
    const QString out = folder + QStringLiteral("/out.txt");
    const QString marker = dir.path() + QStringLiteral("/touched");
    {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The script writes each argument on its own line to out.tmp and renames it, so out.txt
        // only appears complete and the polling loop never reads half a file.
        f.write("#!/bin/sh\n"
                "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/out.tmp\"\n"
                "mv \"$(dirname \"$0\")/out.tmp\" \"$(dirname \"$0\")/out.txt\"\n");
    }
    QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner);

    // A shell would run touch and expand $HOME and `id`; the expected list keeps them literal and
    // the marker file must not exist.
    storeTable(QStringLiteral("Args,\"%1\",\"plan one.bmp\" two;touch %2 $HOME `id`,,")
                   .arg(script, marker));
    QWidget form;
    QMenu menu(&form);
    menu.addAction(QStringLiteral("settings"));
    menu.addSeparator();
    ToolsDialog dialog(&menu, &form);
    menu.actions().at(2)->trigger();

    // Polls up to 100 times at 50 ms, five seconds in all.
    for (int i = 0; i < 100 && !QFile::exists(out); ++i)
        QThread::msleep(50);
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "the tool did not run";
    EXPECT_EQ(QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts),
              QStringList({"plan one.bmp", "two;touch", marker, "$HOME", "`id`"}));
    EXPECT_FALSE(QFile::exists(marker));
}

// A file named without a folder is the data folder's, whatever folder the program runs in;
// the program's own current folder stays.
TEST(ToolsRealStart, ToolRunsInTheDataFolder) {
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString before = QDir::currentPath();
    // The test process moves elsewhere; the tool must still run in DataFolder::current() while
    // this process's own current folder stays put.
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    storeTable(QStringLiteral("Where,/bin/sh,-c \"pwd > where.tmp; mv where.tmp where.txt\",,"));
    QWidget form;
    QMenu menu(&form);
    menu.addAction(QStringLiteral("settings"));
    menu.addSeparator();
    ToolsDialog dialog(&menu, &form);
    menu.actions().at(2)->trigger();

    const QString out = DataFolder::current() + QStringLiteral("where.txt");
    for (int i = 0; i < 100 && !QFile::exists(out); ++i)
        QThread::msleep(50);
    QFile f(out);
    const bool ran = f.open(QIODevice::ReadOnly);
    const QString cwd = QDir::currentPath();
    // The current folder is restored before any assertion, since a failing ASSERT returns early.
    QDir::setCurrent(before);
    ASSERT_TRUE(ran) << "the tool did not write into the data folder";
    // Canonical paths are compared so that a symbolic link or a trailing slash does not make the
    // same folder differ.
    EXPECT_EQ(QDir(QString::fromUtf8(f.readAll()).trimmed()).canonicalPath(),
              QDir(DataFolder::current()).canonicalPath());
    EXPECT_EQ(cwd, elsewhere.path());
    EXPECT_FALSE(QFile::exists(elsewhere.path() + QStringLiteral("/where.txt")));
}

} // namespace
