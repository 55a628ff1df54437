/*
 * Drives the line settings dialog over a work of its own, with Default.sen written to the program
 * folder before each test. Tests reach controls by object name or stored name and change the
 * work's line table, either directly or through the grid. They read the results back from the
 * table, from the settings store under SenF and FntL, and from the bytes of .sen files.
 * ScriptedFeedback stands in for the message, colour, font, file and confirm dialogs: answers are
 * queued before a click, and the dialogs that opened are recorded. Tests that depend on focus,
 * visibility or the grid's editor call show() first, so the event loop has run.
 */
#include "settings/LineSettingsDialog.h"
#include "settings/OwnWork.h"

#include "controls/ColorPanel.h"
#include "lines/LineGridView.h"
#include "lines/LineRows.h"
#include "lines/LineTableModel.h"
#include "lines/SenFile.h"
#include "platform/AppInfo.h"
#include "platform/ColorRef.h"
#include "platform/Cp932.h"
#include "platform/Fonts.h"
#include "platform/SettingsStore.h"
#include "platform/StoredNames.h"
#include "support/Keyboard.h"
#include "support/LineSets.h"
#include "support/ScriptedFeedback.h"
#include "support/TestData.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace LineSets;

class SettingsDialog : public testing::Test {
protected:
    // FiveRows gives a Default.sen whose rows the tests read back, for example 270 in row 5,
    // column 1.
    void SetUp() override { writeSen(QStringLiteral("Default.sen"), FiveRows); }

    std::unique_ptr<LineSettingsDialog> open() {
        // The work starts from the stored preferences, so each open() picks up what an earlier
        // dialog saved.
        return withOwnWork<LineSettingsDialog>(startFromPreferences);
    }
    // Shows the dialog the way the main window does, runs the steps, and reports whether it
    // is still open afterwards.
    void show(LineSettingsDialog& f) {
        f.show();
        // Letting events run allows the show and the layout to settle before a test clicks or
        // resizes.
        QApplication::processEvents();
    }
    QString cell(const LineSettingsDialog& f, int row, int col) const {
        // Reads the work's table rather than the view, so values are checked where they are kept.
        return workOf(f).lineTable().cell(row, col);
    }
    QByteArray fileBytes(const QString& name) const {
        return TestData::readBytes(AppInfo::programFolder() + name);
    }
    void select(LineSettingsDialog& f, int row, int col) {
        // Uses the table's own index, so the selection matches the model that the grid shows.
        grid(f)->setCurrentIndex(workOf(f).lineTable().index(row, col));
    }
    // Controls that only the dialog itself uses, found by object name.
    template <class T = QPushButton>
    static T* child(const LineSettingsDialog& f, const char* name) {
        T* w = f.findChild<T*>(QString::fromLatin1(name));
        // EXPECT rather than ASSERT, because this helper returns a value: a missing control is
        // reported and nullptr is returned.
        EXPECT_TRUE(w) << name;
        return w;
    }
    static LineGridView* grid(const LineSettingsDialog& f) {
        return child<LineGridView>(f, "lineGrid");
    }
    // The controls whose values the settings store keeps, by their stored names.
    static QLineEdit* fileNameEdit(const LineSettingsDialog& f) {
        return f.findChild<QLineEdit*>(StoredNames::lineFileName);
    }
    static ColorPanel* defaultColorPanel(const LineSettingsDialog& f) {
        return f.findChild<ColorPanel*>(StoredNames::defaultColorPanel);
    }
    static QLabel* labelFontLabel(const LineSettingsDialog& f) {
        return f.findChild<QLabel*>(StoredNames::labelFontSection);
    }
    static QPushButton* label2ColorButton(const LineSettingsDialog& f) {
        return f.findChild<QPushButton*>(StoredNames::label2ColorButton);
    }

    ScriptedFeedback feedback;
};

TEST_F(SettingsDialog, FirstRunLoadsDefaultSenWithTheDesignedLook) {
    auto f = open();
    EXPECT_TRUE(feedback.shown.empty());
    EXPECT_EQ(fileNameEdit(*f)->text(), QStringLiteral("Default.sen"));
    EXPECT_EQ(cell(*f, 0, 1), QStringLiteral("角度"));
    EXPECT_EQ(cell(*f, 2, 2), QStringLiteral("北東"));
    // Row 99 still shows its number, although Default.sen has only five rows.
    EXPECT_EQ(cell(*f, 99, 0), QStringLiteral("99"));
    // 16776960 is 0xFFFF00. The colour-cell test shows the empty cell's dialog opening on this
    // default as #00ffff, since red is the low byte.
    EXPECT_EQ(defaultColorPanel(*f)->colorRef(), 16776960);
    EXPECT_EQ(ColorRef::fromQColor(f->labelColor()), ColorRef::teal);
    EXPECT_EQ(ColorRef::fromQColor(f->label2Color()), ColorRef::blue);
    EXPECT_EQ(labelFontLabel(*f)->text(), Fonts::PGothic + QStringLiteral("11point"));
    // 486 is also the width that the resize test holds.
    EXPECT_EQ(f->width(), 486);
}

// The grid is the work's table; the name, colours and font are the work's, both ways.
TEST_F(SettingsDialog, EditsTheWorksLineSetAndFollowsIt) {
    auto f = open();
    WorkModel& work = workOf(*f);
    // The grid shows the work's own table object, so an edit to the table is an edit to the work.
    EXPECT_EQ(grid(*f)->model(), &work.lineTable());
    EXPECT_EQ(work.lineSetName(), QStringLiteral("Default.sen"));
    EXPECT_EQ(work.labelFont(), labelFontLabel(*f)->font());
    EXPECT_EQ(work.label1Color(), f->labelColor());

    fileNameEdit(*f)->setText(QStringLiteral("Other.sen"));
    EXPECT_EQ(work.lineSetName(), QStringLiteral("Other.sen"));
    // Answers are taken in click order: the first goes to the default colour panel, the second to
    // the label 2 button.
    feedback.colorAnswers = {QColor(1, 2, 3), QColor(4, 5, 6)};
    QTest::mouseClick(defaultColorPanel(*f), Qt::LeftButton);
    QTest::mouseClick(label2ColorButton(*f), Qt::LeftButton);
    EXPECT_EQ(work.defaultLineColor(), QColor(1, 2, 3));
    EXPECT_EQ(work.label2Color(), QColor(4, 5, 6));

    // Setting the work alone must move the controls.
    work.setLineSetName(QStringLiteral("45度.sen"));
    EXPECT_EQ(fileNameEdit(*f)->text(), QStringLiteral("45度.sen"));
    work.setDefaultLineColor(QColor(7, 8, 9));
    EXPECT_EQ(defaultColorPanel(*f)->color(), QColor(7, 8, 9));
    work.setLabel2Color(Qt::green);
    EXPECT_EQ(f->label2Color(), QColor(Qt::green));
    work.setLabel1Color(Qt::red);
    EXPECT_EQ(f->labelColor(), QColor(Qt::red));
}

TEST_F(SettingsDialog, FirstRunWithoutDefaultSenStartsWithAnEmptyTable) {
    QFile::remove(AppInfo::programFolder() + QStringLiteral("Default.sen"));
    auto f = open();
    // A missing Default.sen gives one question beep and a message with the full path. The table is
    // then empty apart from its header and row numbers.
    ASSERT_EQ(feedback.beeps.size(), 1u);
    EXPECT_EQ(feedback.beeps.front(), Feedback::Beep::Question);
    EXPECT_EQ(feedback.messages(), QStringList{AppInfo::programFolder() +
                                               QStringLiteral("Default.sen が見つかりません。")});
    EXPECT_EQ(cell(*f, 0, 4), QStringLiteral("色"));
    EXPECT_EQ(cell(*f, 1, 0), QStringLiteral("1"));
    EXPECT_TRUE(cell(*f, 1, 1).isEmpty());
}

TEST_F(SettingsDialog, SettingsSurviveARestart) {
    // Other.sen holds a single row, with 10 in row 1.
    writeSen(QStringLiteral("Other.sen"), {{QStringLiteral("10"), {}, {}, {}}});
    {
        auto f = open();
        fileNameEdit(*f)->setText(QStringLiteral("Other.sen"));
        feedback.colorAnswers = {QColor(1, 2, 3), QColor(4, 5, 6)};
        QTest::mouseClick(defaultColorPanel(*f), Qt::LeftButton);
        QTest::mouseClick(label2ColorButton(*f), Qt::LeftButton);
        QFont font(Fonts::Gothic);
        font.setPointSize(12);
        // The font answer carries a colour too, which becomes label 1's colour (0x090807 below).
        feedback.fontAnswers = {Feedback::FontChoice{font, QColor(7, 8, 9)}};
        QTest::mouseClick(child(*f, "labelFontButton"), Qt::LeftButton);
        EXPECT_EQ(labelFontLabel(*f)->text(), Fonts::Gothic + QStringLiteral("12point"));
        EXPECT_LE(labelFontLabel(*f)->width(), 113);
        f->close(); // as at exit: the hidden dialog is closed once more
    }
    // Colours are stored as numbers with red in the low byte: QColor(1,2,3) becomes 0x030201.
    const QString senF = SettingsStore::sectionKey(QStringLiteral("SenF"));
    EXPECT_EQ(SettingsStore::readString(senF, QStringLiteral("FileE")),
              QStringLiteral("Other.sen"));
    EXPECT_EQ(SettingsStore::readString(senF, QStringLiteral("ClrPnl")), QString::number(0x030201));
    EXPECT_EQ(SettingsStore::readString(senF, QStringLiteral("Fnt2Btn")),
              QString::number(0x060504));
    // Panel2 only has to exist; its value is not checked.
    EXPECT_TRUE(SettingsStore::readString(senF, QStringLiteral("Panel2")).has_value());

    auto f = open();
    EXPECT_EQ(fileNameEdit(*f)->text(), QStringLiteral("Other.sen"));
    EXPECT_EQ(cell(*f, 1, 1), QStringLiteral("10"));
    EXPECT_EQ(defaultColorPanel(*f)->colorRef(), 0x030201);
    EXPECT_EQ(ColorRef::fromQColor(f->label2Color()), 0x060504);
    EXPECT_EQ(ColorRef::fromQColor(f->labelColor()), 0x090807);
    EXPECT_EQ(labelFontLabel(*f)->font().family(), Fonts::Gothic);
    EXPECT_EQ(labelFontLabel(*f)->text(), Fonts::Gothic + QStringLiteral("12point"));
}

TEST_F(SettingsDialog, LabelFontDialogOpensOnTheCurrentLabelFont) {
    // storedStyle is written to FntL as given; caption is what the label shows afterwards.
    const struct {
        const char* what;
        const char* storedName; // nullptr: the font as designed
        int storedSize;
        int storedStyle;
        QString caption;
    } cases[] = {
        {"as designed", nullptr, 0, 0, Fonts::PGothic + QStringLiteral("11point")},
        {"as stored", "ＭＳ 明朝", 20, 1, Fonts::Mincho + QStringLiteral("20point")},
    };
    const QString fntL = SettingsStore::sectionKey(QStringLiteral("FntL"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the stored case writes FntL. The designed case runs first, before anything is
        // written there.
        if (c.storedName) {
            SettingsStore::writeString(fntL, QStringLiteral("Name"),
                                       QString::fromUtf8(c.storedName));
            SettingsStore::writeInteger(fntL, QStringLiteral("Size"), c.storedSize);
            SettingsStore::writeInteger(fntL, QStringLiteral("Style"), c.storedStyle);
            SettingsStore::writeInteger(fntL, QStringLiteral("Color"), 0x008000);
        }
        auto f = open();
        const QFont current = labelFontLabel(*f)->font();
        feedback.fontDialogs.clear();
        QTest::mouseClick(child(*f, "labelFontButton"), Qt::LeftButton);
        ASSERT_EQ(feedback.fontDialogs.size(), 1u);
        const Feedback::FontChoice opened = feedback.fontDialogs.front();
        // The dialog lists installed families and sizes in points: it must find the family
        // the label is drawn in, at the label's size.
        EXPECT_TRUE(QFontDatabase::families().contains(opened.font.family()))
            << opened.font.family().toStdString();
        // QFontInfo gives the family actually drawn, which can differ from the one requested; the
        // font dialog must open on that family.
        EXPECT_EQ(opened.font.family(), QFontInfo(current).family());
        EXPECT_EQ(opened.font.pointSize(), Fonts::pointSizeOf(current));
        EXPECT_EQ(opened.font.bold(), current.bold());
        EXPECT_EQ(opened.font.italic(), current.italic());
        EXPECT_EQ(opened.color, f->labelColor());

        // Taking the font as it opened keeps the label as it was.
        feedback.fontAnswers = {opened};
        QTest::mouseClick(child(*f, "labelFontButton"), Qt::LeftButton);
        EXPECT_EQ(labelFontLabel(*f)->text(), c.caption);
        f->close();
        // Closing must keep the stored name as it was written, not swap it for the family drawn.
        if (c.storedName) {
            EXPECT_EQ(SettingsStore::readString(fntL, QStringLiteral("Name")),
                      QString::fromUtf8(c.storedName));
        }
    }
}

TEST_F(SettingsDialog, RememberedFileGoneFallsBackToDefaultSen) {
    SettingsStore::writeString(SettingsStore::sectionKey(QStringLiteral("SenF")),
                               QStringLiteral("FileE"), QStringLiteral("Gone.sen"));
    auto f = open();
    // The remembered name gives way to Default.sen, and no message is shown.
    EXPECT_EQ(fileNameEdit(*f)->text(), QStringLiteral("Default.sen"));
    EXPECT_EQ(cell(*f, 5, 1), QStringLiteral("270"));
    EXPECT_TRUE(feedback.shown.empty());
}

TEST_F(SettingsDialog, InsertAndDeleteActOnTheCurrentRow) {
    auto f = open();
    show(*f);
    // The new row 3 starts with angle 0 and no label. The rows below move down one: 90 goes to row
    // 4, 270 moves from row 5 to row 6, and the numbers in column 0 follow.
    select(*f, 3, 2);
    QTest::mouseClick(child(*f, "insertRowButton"), Qt::LeftButton);
    EXPECT_EQ(cell(*f, 3, 1), QStringLiteral("0"));
    EXPECT_TRUE(cell(*f, 3, 2).isEmpty());
    EXPECT_EQ(cell(*f, 4, 1), QStringLiteral("90"));
    EXPECT_EQ(cell(*f, 6, 1), QStringLiteral("270"));
    EXPECT_EQ(cell(*f, 4, 0), QStringLiteral("4"));

    select(*f, 2, 1);
    // Deleting row 2 brings the inserted row back up to row 2. Neither step asks for confirmation.
    QTest::mouseClick(child(*f, "deleteRowButton"), Qt::LeftButton);
    EXPECT_EQ(cell(*f, 2, 1), QStringLiteral("0"));
    EXPECT_EQ(cell(*f, 3, 1), QStringLiteral("90"));
    EXPECT_EQ(cell(*f, 2, 0), QStringLiteral("2"));
    EXPECT_EQ(feedback.count(QStringLiteral("confirm")), 0);
}

TEST_F(SettingsDialog, ClearAsksFirstAndKeepsNumbersAndHeader) {
    // Each answer runs on a fresh dialog. No leaves the table as it was; Yes empties the cells but
    // leaves the numbers and the header row.
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        auto f = open();
        feedback.clear();
        feedback.confirmAnswers = {yes};
        QTest::mouseClick(child(*f, "clearButton"), Qt::LeftButton);
        ASSERT_EQ(feedback.count(QStringLiteral("confirm")), 1);
        EXPECT_EQ(feedback.shown.front().text,
                  QStringLiteral("表の内容をクリアしてよろしいですか？"));
        EXPECT_EQ(cell(*f, 1, 1).isEmpty(), yes);
        EXPECT_EQ(cell(*f, 2, 4).isEmpty(), yes);
        EXPECT_EQ(cell(*f, 2, 0), QStringLiteral("2"));
        EXPECT_EQ(cell(*f, 0, 2), QStringLiteral("文字１"));
    }
}

TEST_F(SettingsDialog, OkSavesAPassingTableUnderFileE) {
    auto f = open();
    show(*f);
    // Angle 300 in row 6, the row after the five written, passes the check and is saved as the
    // line "6,300,,,,".
    workOf(*f).lineTable().setCell(6, 1, QStringLiteral("300"));
    QTest::mouseClick(child(*f, "okButton"), Qt::LeftButton);
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(feedback.messages().isEmpty());
    EXPECT_TRUE(Cp932::decode(fileBytes(QStringLiteral("Default.sen")))
                    .contains(QStringLiteral("\r\n6,300,,,,\r\n")));
}

TEST_F(SettingsDialog, OkWithAFailingCheckClosesWithoutSaving) {
    const QByteArray before = fileBytes(QStringLiteral("Default.sen"));
    auto f = open();
    show(*f);
    workOf(*f).lineTable().setCell(2, 1, QString()); // only row 1 is left
    QTest::mouseClick(child(*f, "okButton"), Qt::LeftButton);
    EXPECT_EQ(feedback.messages(), QStringList{QStringLiteral("２行以上の指定が必要です。")});
    // A failed check reports and still closes the dialog. A non-number in row 1 or a failed write
    // keeps it open instead.
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(fileBytes(QStringLiteral("Default.sen")), before);
    // The edits stay in the table in use until it is next loaded.
    EXPECT_TRUE(cell(*f, 2, 1).isEmpty());
}

TEST_F(SettingsDialog, OkWithRowOneNotANumberStaysOpen) {
    const QByteArray before = fileBytes(QStringLiteral("Default.sen"));
    auto f = open();
    show(*f);
    workOf(*f).lineTable().setCell(1, 1, QStringLiteral("abc"));
    QTest::mouseClick(child(*f, "okButton"), Qt::LeftButton);
    EXPECT_EQ(feedback.messages().size(), 1);
    // The dialog stays open, and the file keeps its bytes.
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(fileBytes(QStringLiteral("Default.sen")), before);
}

// The next showing reloads the file named in the field: a failed write must not close the
// dialog over the unsaved edits.
TEST_F(SettingsDialog, OkWithAFailedWriteStaysOpenWithTheEdits) {
    auto f = open();
    show(*f);
    // Nothing can be written under the name of a folder.
    ASSERT_TRUE(QDir(AppInfo::programFolder()).mkdir(QStringLiteral("Folder.sen")));
    fileNameEdit(*f)->setText(QStringLiteral("Folder.sen"));
    workOf(*f).lineTable().setCell(2, 2, QStringLiteral("編集"));
    QTest::mouseClick(child(*f, "okButton"), Qt::LeftButton);
    EXPECT_EQ(feedback.count(QStringLiteral("error")), 1);
    // The dialog stays open with the edit still in the table.
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(cell(*f, 2, 2), QStringLiteral("編集"));
}

// Typed or pasted, a character that the table file cannot hold stays out of the cell, and
// the editor stays open for the next key.
TEST_F(SettingsDialog, CellRefusesCharactersThatCodePage932CannotHold) {
    auto f = open();
    show(*f);
    QApplication::setActiveWindow(f.get());
    grid(*f)->setFocus();
    select(*f, 2, 2);
    // A printable key on the grid opens the cell editor with that key, and the editor takes the
    // focus.
    QTest::keyClick(grid(*f), 'a');
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(qobject_cast<QLineEdit*>(editor));
    // € is refused with one beep and one message; b and 〜 go in after the a.
    Keyboard::type(editor, QStringLiteral("€b〜"));
    EXPECT_EQ(cell(*f, 2, 2), QStringLiteral("ab〜"));
    EXPECT_EQ(feedback.beeps, std::vector<Feedback::Beep>{Feedback::Beep::Default});
    EXPECT_EQ(feedback.messages(), QStringList{QStringLiteral("「€」は保存できない文字です。")});
    // The editor keeps the focus after the refusal.
    EXPECT_EQ(QApplication::focusWidget(), editor);
}

TEST_F(SettingsDialog, SaveIntoAnotherFolderWritesToTheProgramFolder) {
    QTemporaryDir elsewhere;
    auto f = open();
    // The save dialog answers with a path outside the program folder; only its file name is used.
    feedback.fileAnswers = {elsewhere.path() + QStringLiteral("/Mine.sen")};
    QTest::mouseClick(child<QToolButton>(*f, "saveButton"), Qt::LeftButton);
    ASSERT_EQ(feedback.fileDialogs.size(), 1u);
    // The dialog opens on the current name in the program folder, with a filter written in the
    // "|"-separated form.
    EXPECT_EQ(feedback.fileDialogs[0].fileName, QStringLiteral("Default.sen"));
    EXPECT_EQ(feedback.fileDialogs[0].initialDir, AppInfo::programFolder());
    EXPECT_EQ(feedback.fileDialogs[0].filter, QStringLiteral("線設定ﾌｧｲﾙ(*.sen)|*.sen"));
    EXPECT_EQ(fileNameEdit(*f)->text(), QStringLiteral("Mine.sen"));
    EXPECT_EQ(fileBytes(QStringLiteral("Mine.sen")), fileBytes(QStringLiteral("Default.sen")));
    // Nothing is written where the dialog pointed.
    EXPECT_FALSE(QFileInfo::exists(elsewhere.path() + QStringLiteral("/Mine.sen")));
}

TEST_F(SettingsDialog, SaveAsksBeforeReplacingAndChecksTheTable) {
    writeSen(QStringLiteral("Kept.sen"), {{QStringLiteral("1"), {}, {}, {}}});
    const QByteArray kept = fileBytes(QStringLiteral("Kept.sen"));
    auto f = open();

    // Declined overwrite: back to the save dialog at that name; cancelled there, nothing
    // written, fileNameEdit unchanged.
    feedback.fileAnswers = {QStringLiteral("/somewhere/Kept.sen"), QString()};
    feedback.confirmAnswers = {false};
    f->saveLineFileAs();
    EXPECT_EQ(feedback.count(QStringLiteral("confirm")), 1);
    ASSERT_EQ(feedback.fileDialogs.size(), 2u);
    // The reopened dialog is preset to the full path that was chosen.
    EXPECT_EQ(feedback.fileDialogs[1].fileName, QStringLiteral("/somewhere/Kept.sen"));
    EXPECT_EQ(fileBytes(QStringLiteral("Kept.sen")), kept);
    EXPECT_EQ(fileNameEdit(*f)->text(), QStringLiteral("Default.sen"));

    // A failing check: message, nothing saved, dialog stays as it was.
    workOf(*f).lineTable().setCell(3, 1, QStringLiteral("400"));
    feedback.fileAnswers = {QStringLiteral("New.sen")};
    f->saveLineFileAs();
    EXPECT_EQ(feedback.messages().last(), QStringLiteral("400 は設定可能最大値より大きな値です"));
    EXPECT_FALSE(QFileInfo::exists(AppInfo::programFolder() + QStringLiteral("New.sen")));
    EXPECT_EQ(fileNameEdit(*f)->text(), QStringLiteral("Default.sen"));
}

TEST_F(SettingsDialog, OpenLoadsTheChosenNameFromTheProgramFolder) {
    writeSen(QStringLiteral("Other.sen"), {{QStringLiteral("15"), {}, {}, {}}});
    auto f = open();
    // The first answer is empty and cancels. The second is a path elsewhere whose file name exists
    // in the program folder, and that file is the one loaded.
    feedback.fileAnswers = {QString(), QStringLiteral("/elsewhere/Other.sen")};
    f->openLineFile(); // cancelled
    EXPECT_EQ(fileNameEdit(*f)->text(), QStringLiteral("Default.sen"));
    f->openLineFile();
    // The open filter adds an all-files entry that the save filter lacks.
    EXPECT_EQ(feedback.fileDialogs[1].filter, QStringLiteral("線設定ﾌｧｲﾙ(*.sen)|*.sen|すべて|*.*"));
    EXPECT_EQ(fileNameEdit(*f)->text(), QStringLiteral("Other.sen"));
    EXPECT_EQ(cell(*f, 1, 1), QStringLiteral("15"));

    // A file that is where it was chosen loads from there, not from the data folder.
    QTemporaryDir elsewhere;
    writeSen(QStringLiteral("Away.sen"), {{QStringLiteral("27"), {}, {}, {}}});
    const QString away = elsewhere.path() + QStringLiteral("/Other.sen");
    // Away.sen is moved out under the name Other.sen, so the same name now exists in both places,
    // with 15 in one and 27 in the other.
    ASSERT_TRUE(QFile::rename(AppInfo::programFolder() + QStringLiteral("Away.sen"), away));
    feedback.fileAnswers = {away};
    f->openLineFile();
    EXPECT_EQ(fileNameEdit(*f)->text(), QStringLiteral("Other.sen"));
    EXPECT_EQ(cell(*f, 1, 1), QStringLiteral("27"));
    EXPECT_TRUE(feedback.messages().isEmpty());
}

TEST_F(SettingsDialog, TypingIntoCellsFollowsTheTableRules) {
    auto f = open();
    show(*f);
    QSignalSpy drawing(f.get(), &LineSettingsDialog::drawingChanged);
    grid(*f)->setFocus();

    select(*f, 3, 4);
    // "-" is refused in the colour column with a beep, but the editor opens, and the digits typed
    // next go in.
    QTest::keyClick(grid(*f), '-');
    EXPECT_TRUE(cell(*f, 3, 4).isEmpty());
    EXPECT_EQ(feedback.beeps.size(), 1u);

    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(qobject_cast<QLineEdit*>(editor));
    QTest::keyClicks(editor, QStringLiteral("123"));
    EXPECT_EQ(cell(*f, 3, 4), QStringLiteral("123"));
    QTest::keyClick(editor, Qt::Key_Return);
    // Return ends the edit, and the processEvents call lets the editor close.
    QApplication::processEvents(); // the editor closes on the event loop

    // A comma would split the cell in the file: refused with a beep, the text stays.
    feedback.clear();
    select(*f, 2, 2);
    QTest::keyClick(grid(*f), 'a');
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(",b"));
    EXPECT_EQ(cell(*f, 2, 2), QStringLiteral("ab"));
    EXPECT_EQ(feedback.beeps, std::vector<Feedback::Beep>{Feedback::Beep::Default});
    QApplication::processEvents();
    // Edits made through the grid emit drawingChanged at least once.
    EXPECT_GE(drawing.count(), 1);
}

TEST_F(SettingsDialog, CurrentCellStopsAtTheFirstEmptyRowAfterTheTable) {
    auto f = open();
    show(*f);
    grid(*f)->setFocus();
    // The five rows fill rows 1 to 5, so row 6, the first empty one, is as far as Down goes.
    select(*f, 5, 1);
    QTest::keyClick(grid(*f), Qt::Key_Down);
    EXPECT_EQ(grid(*f)->currentIndex().row(), 6);
    QTest::keyClick(grid(*f), Qt::Key_Down);
    EXPECT_EQ(grid(*f)->currentIndex().row(), 6);

    const QRect row8 = grid(*f)->visualRect(workOf(*f).lineTable().index(8, 2));
    // A click on row 8 is held at row 6 as well.
    QTest::mouseClick(grid(*f)->viewport(), Qt::LeftButton, {}, row8.center());
    EXPECT_EQ(grid(*f)->currentIndex().row(), 6);
    const QRect row3 = grid(*f)->visualRect(workOf(*f).lineTable().index(3, 2));
    QTest::mouseClick(grid(*f)->viewport(), Qt::LeftButton, {}, row3.center());
    EXPECT_EQ(grid(*f)->currentIndex(), workOf(*f).lineTable().index(3, 2));
    // The header row and the number column never become current.
    const QRect header = grid(*f)->visualRect(workOf(*f).lineTable().index(0, 2));
    QTest::mouseClick(grid(*f)->viewport(), Qt::LeftButton, {}, header.center());
    EXPECT_EQ(grid(*f)->currentIndex(), workOf(*f).lineTable().index(3, 2));
}

TEST_F(SettingsDialog, ClickOnAColourCellOpensTheColourDialog) {
    auto f = open();
    show(*f);
    auto click = [&](int row) {
        const QRect r = grid(*f)->visualRect(workOf(*f).lineTable().index(row, 4));
        QTest::mouseClick(grid(*f)->viewport(), Qt::LeftButton, {}, r.center());
    };
    // Neither the header cell nor a row with no angle opens the colour dialog.
    click(0); // the header "色"
    click(7); // a row without an angle
    EXPECT_EQ(feedback.count(QStringLiteral("color")), 0);

    // Two answers: blue for row 2, then a cancel for row 1.
    feedback.colorAnswers = {QColor(0, 0, 255), std::nullopt};
    click(2); // holds 255
    click(1); // empty: preset to the default line colour
    ASSERT_EQ(feedback.count(QStringLiteral("color")), 2);
    // The 255 in row 2, with red in the low byte, opens as #ff0000. Empty row 1 opens on the
    // default panel colour 16776960, shown as #00ffff.
    EXPECT_EQ(feedback.shown[0].text, QStringLiteral("#ff0000"));
    EXPECT_EQ(feedback.shown[1].text, QStringLiteral("#00ffff"));
    // Blue (0,0,255) is stored as 16711680, which is 0xFF0000; the cancelled row stays empty.
    EXPECT_EQ(cell(*f, 2, 4), QStringLiteral("16711680"));
    EXPECT_TRUE(cell(*f, 1, 4).isEmpty());
}

TEST_F(SettingsDialog, WidthIsHeldAndTheButtonsStayCentred) {
    auto f = open();
    show(*f);
    for (QSize size : {QSize(700, 600), QSize(300, 300)}) {
        f->resize(size);
        QApplication::processEvents();
        EXPECT_EQ(f->width(), 486);
        EXPECT_EQ(f->height(), size.height());
        // 243 is half of 486, so at either size the OK button's left edge lies 37 pixels left of
        // centre, and Cancel starts 10 pixels after OK's right edge.
        EXPECT_EQ(child(*f, "okButton")->x(), 243 - 37);
        EXPECT_EQ(child(*f, "cancelButton")->x(),
                  child(*f, "okButton")->geometry().right() + 1 + 10);
    }
}

// The file buttons' icons are fetched at the first show, not while the program starts.
TEST(LineSettingsDialogIcons, FileButtonsHaveTheirIconsOnceShown) {
    ScriptedFeedback feedback;
    ASSERT_TRUE(TestData::installShipped(QStringLiteral("Default.sen")));
    // Built without startFromPreferences and shown directly, not through the fixture.
    const auto owned = withOwnWork<LineSettingsDialog>();
    LineSettingsDialog& dialog = *owned;
    dialog.show();
    for (const char* name : {"openButton", "saveButton"}) {
        const auto* button = dialog.findChild<QToolButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        // Each file button must have an icon once the dialog has been shown.
        EXPECT_FALSE(button->icon().isNull()) << name;
    }
    dialog.hide();
}

} // namespace
