/*
 * Drives the declination dialog against a Henkaku.dat written into the program folder as code page
 * 932 text. Each test writes the list first and then opens a dialog over a work of its own, so the
 * file and the saved selection are read when the dialog is built. The tests then check the combo
 * box items, the place and angle fields, the drawingChanged signal, the bytes written back by
 * reject(), and the values kept under the SysF section. ScriptedFeedback collects the errors,
 * beeps and messages shown, so tests count them instead of showing boxes. The last test reads the
 * list that ships with the program rather than a written one.
 */
#include "settings/DeclinationDialog.h"
#include "settings/OwnWork.h"

#include "controls/NumericEdit.h"
#include "platform/Cp932.h"
#include "platform/SettingsStore.h"
#include "platform/StoredNames.h"
#include "support/Keyboard.h"
#include "support/ScriptedFeedback.h"
#include "support/TestData.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Three entries, each ending in CRLF. This is also the exact text expected back when the file must
// stay untouched, so its line ends matter.
const QString Places = QStringLiteral("札幌/-9.0\r\n東京/-7.5\r\n那覇/-4.8\r\n");

class DeclinationDialogTest : public testing::Test {
protected:
    // The list lives in the program folder under a fixed name. writeList, fileText and the
    // missing-list test all use this path.
    QString path() const { return TestData::programFolder() + QStringLiteral("Henkaku.dat"); }
    void writeList(const QString& text) {
        // An ASSERT inside a void helper ends only the helper, not the test: a failed write shows
        // as a failure, but the test goes on.
        ASSERT_TRUE(TestData::writeBytes(path(), Cp932::encode(text)));
    }
    // Each call builds a new dialog, which reads the file and the saved selection again; the
    // restart tests rely on this.
    std::unique_ptr<DeclinationDialog> open() { return declinationDialogOfItsOwn(); }
    // Gives the combo texts in order, empty ones included, so the line splitting can be compared
    // exactly.
    QStringList items(const DeclinationDialog& f) const {
        QStringList out;
        for (int i = 0; i < placeCombo(f)->count(); ++i)
            out << placeCombo(f)->itemText(i);
        return out;
    }
    // Controls that only the dialog itself uses, found by object name.
    static QComboBox* placeCombo(const DeclinationDialog& f) {
        return f.findChild<QComboBox*>(StoredNames::placeCombo);
    }
    static QLineEdit* placeNameEdit(const DeclinationDialog& f) {
        return f.findChild<QLineEdit*>(StoredNames::placeName);
    }
    static QPushButton* button(const DeclinationDialog& f, const char* name) {
        return f.findChild<QPushButton*>(QString::fromLatin1(name));
    }
    // Decodes from code page 932 for text comparisons; tests that care about CRLF or encoding
    // compare the raw bytes instead.
    QString fileText() const { return Cp932::decode(TestData::readBytes(path())); }
    QString saved(const QString& name) const {
        return SettingsStore::readString(SettingsStore::sectionKey(QStringLiteral("SysF")), name)
            .value_or(QStringLiteral("<none>"));
    }

    // Records what the dialog would show the user: errors, beeps and message texts.
    ScriptedFeedback feedback;
};

TEST_F(DeclinationDialogTest, LoadsEveryLineInFileOrderWithNothingSelectedOnFirstRun) {
    // Any line end counts, and an empty line is an entry of its own.
    writeList(QStringLiteral("札幌/-9.0\r東京/-7.5\n\r\n那覇/-4.8"));
    auto f = open();
    EXPECT_EQ(items(*f), (QStringList{QStringLiteral("札幌/-9.0"), QStringLiteral("東京/-7.5"),
                                      QString(), QStringLiteral("那覇/-4.8")}));
    // -1 means no item is selected: with no saved selection, the first entry is not picked either.
    EXPECT_EQ(placeCombo(*f)->currentIndex(), -1);
    EXPECT_TRUE(f->placeName().isEmpty());
    EXPECT_TRUE(f->declinationText().isEmpty());
    // A readable list produces no message at all.
    EXPECT_TRUE(feedback.shown.empty());
}

// The entry shown and the angle field are the work's place and declination, both ways.
TEST_F(DeclinationDialogTest, EditsTheWorksDeclinationAndFollowsIt) {
    writeList(Places);
    auto f = open();
    // workOf reaches the work the dialog edits, so the model side can be both changed and checked.
    WorkModel& work = workOf(*f);
    // Picking index 1 stores the whole entry in the work, as well as its split place and angle.
    placeCombo(*f)->setCurrentIndex(1);
    EXPECT_EQ(work.placeEntry(), QStringLiteral("東京/-7.5"));
    EXPECT_EQ(work.placeName(), QStringLiteral("東京"));
    EXPECT_EQ(work.declinationText(), QStringLiteral("-7.5"));
    f->setDeclinationText(QStringLiteral("-6.6"));
    EXPECT_EQ(work.declinationText(), QStringLiteral("-6.6"));

    // A change made on the work side must reach the dialog with no call on the dialog.
    work.setDeclinationText(QStringLiteral("3.25"));
    EXPECT_EQ(f->declinationText(), QStringLiteral("3.25"));
    work.setPlaceEntry(QStringLiteral("札幌/-9.0"));
    // An entry equal to a list item selects that item.
    EXPECT_EQ(placeCombo(*f)->currentIndex(), 0);
    // The fields keep what the work says, not what the entry would give.
    EXPECT_EQ(f->declinationText(), QStringLiteral("3.25"));
    // An entry the list does not hold shows as typed.
    work.setPlaceEntry(QStringLiteral("石垣/-4.0"));
    EXPECT_EQ(placeCombo(*f)->currentIndex(), -1);
    EXPECT_EQ(placeCombo(*f)->currentText(), QStringLiteral("石垣/-4.0"));
}

TEST_F(DeclinationDialogTest, ChangingTheComboSplitsAtTheFirstSlash) {
    writeList(Places);
    auto f = open();
    placeCombo(*f)->setCurrentIndex(1);
    EXPECT_EQ(f->placeName(), QStringLiteral("東京"));
    EXPECT_EQ(f->declinationText(), QStringLiteral("-7.5"));

    // typed is the edit text; place and angle are what the split must give. With no slash, all of
    // it is the angle. Only the first slash divides, so "A/B/3" gives place "A" and angle "B/3".
    // An empty side stays empty.
    struct Case {
        QString typed, place, angle;
    } cases[] = {
        {QStringLiteral("12.5"), QString(), QStringLiteral("12.5")},
        {QStringLiteral("A/B/3"), QStringLiteral("A"), QStringLiteral("B/3")},
        {QStringLiteral("京都/"), QStringLiteral("京都"), QString()},
        {QStringLiteral("/7"), QString(), QStringLiteral("7")},
    };
    for (const Case& c : cases) {
        // Clearing and then inserting changes the combo's edit part the way typing does, rather
        // than choosing an item.
        placeCombo(*f)->lineEdit()->clear();
        placeCombo(*f)->lineEdit()->insert(c.typed); // as typed: the edit part changes
        EXPECT_EQ(f->placeName(), c.place) << c.typed.toStdString();
        // The angle part goes to the numeric edit as it is; its own rules decide what it keeps.
        NumericEdit expected;
        expected.setText(c.angle);
        EXPECT_EQ(f->declinationText(), expected.text()) << c.typed.toStdString();
    }
}

// A selection made by the program (the place menu) shows the entry once, also when the
// entry was already selected but the fields have been typed over since.
TEST_F(DeclinationDialogTest, SelectPlaceShowsTheEntryOnce) {
    writeList(Places);
    auto f = open();
    // Counts drawingChanged; it is cleared before each case, so every selectPlace call must emit
    // it once.
    QSignalSpy drawing(f.get(), &DeclinationDialog::drawingChanged);
    // Index 2 appears twice to check that reselecting the current entry still rewrites the fields;
    // -1 empties both.
    const struct {
        int index;
        QString place, angle;
    } cases[] = {
        {2, QStringLiteral("那覇"), QStringLiteral("-4.8")},
        {2, QStringLiteral("那覇"), QStringLiteral("-4.8")},
        {-1, QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        // The place field is typed over first, so a skipped rewrite would leave "typed" behind and
        // fail the check.
        placeNameEdit(*f)->setText(QStringLiteral("typed"));
        drawing.clear();
        f->selectPlace(c.index);
        EXPECT_EQ(placeCombo(*f)->currentIndex(), c.index);
        EXPECT_EQ(f->placeName(), c.place);
        EXPECT_EQ(f->declinationText(), c.angle);
        EXPECT_EQ(drawing.count(), 1);
    }
}

TEST_F(DeclinationDialogTest, AddAppendsSelectsAndEmptiesTheFields) {
    writeList(Places);
    auto f = open();
    QSignalSpy drawing(f.get(), &DeclinationDialog::drawingChanged);

    // Place and angle are joined with a slash: 京都 and -7.3 give 京都/-7.3, appended after the three
    // loaded entries at index 3.
    placeNameEdit(*f)->setText(QStringLiteral("京都"));
    f->setDeclinationText(QStringLiteral("-7.3"));
    QTest::mouseClick(button(*f, "addButton"), Qt::LeftButton);
    EXPECT_EQ(items(*f).last(), QStringLiteral("京都/-7.3"));
    EXPECT_EQ(placeCombo(*f)->currentIndex(), 3);
    EXPECT_TRUE(f->placeName().isEmpty());
    EXPECT_TRUE(f->declinationText().isEmpty()); // read as 0.0 until a place is picked again
    // At least once, because the add may emit more than one change.
    EXPECT_GE(drawing.count(), 1);

    // Both fields empty: a lone slash is appended.
    QTest::mouseClick(button(*f, "addButton"), Qt::LeftButton);
    // Index 4, after the three loaded entries and 京都.
    EXPECT_EQ(items(*f).last(), QStringLiteral("/"));
    EXPECT_EQ(placeCombo(*f)->currentIndex(), 4);

    // Equal to an earlier entry apart from letter case: the earlier one is selected.
    placeNameEdit(*f)->setText(QStringLiteral("ＴＯＫＹＯ"));
    f->setDeclinationText(QStringLiteral("1"));
    QTest::mouseClick(button(*f, "addButton"), Qt::LeftButton);
    placeNameEdit(*f)->setText(QStringLiteral("ｔｏｋｙｏ"));
    f->setDeclinationText(QStringLiteral("1"));
    QTest::mouseClick(button(*f, "addButton"), Qt::LeftButton);
    EXPECT_EQ(placeCombo(*f)->count(), 7);
    EXPECT_EQ(placeCombo(*f)->currentIndex(), 5);
}

TEST_F(DeclinationDialogTest, DeleteSparesTheFirstEntryAndLeavesTheFieldsAlone) {
    writeList(Places);
    auto f = open();

    // Delete leaves index 0 in place, so the count stays at 3.
    placeCombo(*f)->setCurrentIndex(0);
    QTest::mouseClick(button(*f, "deleteButton"), Qt::LeftButton);
    EXPECT_EQ(placeCombo(*f)->count(), 3);
    EXPECT_EQ(placeCombo(*f)->currentIndex(), 0);

    // Deleting index 2 (那覇) moves the selection to index 0, but the fields are not rewritten.
    placeCombo(*f)->setCurrentIndex(2);
    QTest::mouseClick(button(*f, "deleteButton"), Qt::LeftButton);
    EXPECT_EQ(items(*f), (QStringList{QStringLiteral("札幌/-9.0"), QStringLiteral("東京/-7.5")}));
    EXPECT_EQ(placeCombo(*f)->currentIndex(), 0);
    EXPECT_EQ(placeCombo(*f)->currentText(), QStringLiteral("札幌/-9.0"));
    // The deleted entry's angle stays in effect until the combo box changes again.
    EXPECT_EQ(f->placeName(), QStringLiteral("那覇"));
    EXPECT_EQ(f->declinationText(), QStringLiteral("-4.8"));

    // Nothing selected: nothing is deleted.
    placeCombo(*f)->setCurrentIndex(-1);
    QTest::mouseClick(button(*f, "deleteButton"), Qt::LeftButton);
    EXPECT_EQ(placeCombo(*f)->count(), 2);
}

TEST_F(DeclinationDialogTest, CloseWritesTheListAsCodePage932WithCrLf) {
    // The file is written with LF and no final line end; closing rewrites it with CRLF after every
    // entry, even with no edits.
    writeList(QStringLiteral("札幌/-9.0\n東京/-7.5"));
    auto f = open();
    QSignalSpy drawing(f.get(), &DeclinationDialog::drawingChanged);
    // reject() is the close path. It saves the list and emits drawingChanged once.
    f->reject();
    EXPECT_EQ(TestData::readBytes(path()),
              Cp932::encode(QStringLiteral("札幌/-9.0\r\n東京/-7.5\r\n")));
    EXPECT_EQ(drawing.count(), 1);

    placeNameEdit(*f)->setText(QStringLiteral("京都"));
    f->setDeclinationText(QStringLiteral("-7.3"));
    // addPlace is the step the add button runs, called here directly.
    f->addPlace();
    f->reject();
    EXPECT_EQ(fileText(), QStringLiteral("札幌/-9.0\r\n東京/-7.5\r\n京都/-7.3\r\n"));
    EXPECT_TRUE(feedback.messages().isEmpty());
}

TEST_F(DeclinationDialogTest, SelectionAndPlaceSurviveARestart) {
    writeList(Places);
    {
        auto f = open();
        placeCombo(*f)->setCurrentIndex(1);
    }
    // HCB holds the combo index and Edit1 the place name, both under SysF.
    EXPECT_EQ(saved(QStringLiteral("HCB")), QStringLiteral("1"));
    EXPECT_EQ(saved(QStringLiteral("Edit1")), QStringLiteral("東京"));

    auto again = open();
    EXPECT_EQ(placeCombo(*again)->currentIndex(), 1);
    EXPECT_EQ(again->placeName(), QStringLiteral("東京"));
    EXPECT_EQ(again->declinationText(), QStringLiteral("-7.5"));
}

TEST_F(DeclinationDialogTest, SavedSelectionBeyondAShortenedListSelectsNothing) {
    writeList(Places);
    // HCB 7 points past the three loaded entries. The stored place name is dropped as well, so
    // both fields are empty rather than showing a name with no angle.
    SettingsStore::writeInt(QStringLiteral("SysF"), QStringLiteral("HCB"), 7);
    SettingsStore::writeString(SettingsStore::sectionKey(QStringLiteral("SysF")),
                               QStringLiteral("Edit1"), QStringLiteral("旧地名"));
    auto f = open();
    EXPECT_EQ(placeCombo(*f)->currentIndex(), -1);
    EXPECT_TRUE(f->placeName().isEmpty());
    EXPECT_TRUE(f->declinationText().isEmpty());
}

TEST_F(DeclinationDialogTest, MissingListIsReportedAndCreatedAtClose) {
    auto f = open();
    // One error at open, and its message names the file.
    ASSERT_EQ(feedback.count(QStringLiteral("error")), 1);
    EXPECT_TRUE(feedback.messages().first().contains(QStringLiteral("Henkaku.dat")));
    EXPECT_EQ(placeCombo(*f)->count(), 0);
    // With no list, the angle field reads 0.0, not empty. In the first-run test a list exists but
    // nothing is selected, and the field is empty.
    EXPECT_EQ(f->declinationText(), QStringLiteral("0.0"));

    placeNameEdit(*f)->setText(QStringLiteral("東京"));
    f->setDeclinationText(QStringLiteral("-7.5"));
    f->addPlace();
    f->reject();
    EXPECT_EQ(fileText(), QStringLiteral("東京/-7.5\r\n"));
    // Creating the file at close is no error: the count stays at the one from opening.
    EXPECT_EQ(feedback.count(QStringLiteral("error")), 1);
}

// A list that exists but cannot be read must never be replaced by the (empty) list in
// memory, and the saved selection that belongs to it stays as well.
TEST_F(DeclinationDialogTest, UnreadableListIsReportedAndNeverOverwritten) {
    // make sets up the path. content fingerprints it before and after: the raw bytes for the
    // non-932 file, or whether the folder is still there.
    struct Case {
        const char* name;
        std::function<void()> make;
        std::function<QByteArray()> content;
    };
    // The UTF-8 bytes of this Japanese text fail as code page 932, so loading reports an error.
    const QByteArray utf8 = QStringLiteral("札幌/-9.0\r\n東京/-7.5\r\n").toUtf8();
    const Case cases[] = {
        {"not code page 932", [&] { TestData::writeBytes(path(), utf8); },
         [&] { return TestData::readBytes(path()); }},
        {"a folder", [&] { QDir().mkpath(path()); },
         [&] { return QByteArray(QFileInfo(path()).isDir() ? "dir" : "gone"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both removals clear what the previous case left, folder or file, so every case starts
        // with nothing at the path.
        QDir(path()).removeRecursively();
        QFile::remove(path());
        c.make();
        const QByteArray before = c.content();
        // A saved index that must survive: a list that failed to load must not overwrite the
        // stored selection either.
        SettingsStore::writeInt(QStringLiteral("SysF"), QStringLiteral("HCB"), 1);
        feedback.clear();
        {
            auto f = open();
            ASSERT_EQ(feedback.count(QStringLiteral("error")), 1);
            EXPECT_EQ(placeCombo(*f)->count(), 0);
            EXPECT_EQ(f->declinationText(), QStringLiteral("0.0"));
            placeNameEdit(*f)->setText(QStringLiteral("京都"));
            f->addPlace();
            f->reject(); // refused and reported again
            EXPECT_EQ(feedback.count(QStringLiteral("error")), 2);
        }
        // The list in memory, holding 京都, must not have replaced what was there.
        EXPECT_EQ(c.content(), before);
        EXPECT_EQ(saved(QStringLiteral("HCB")), QStringLiteral("1"));
    }
}

TEST_F(DeclinationDialogTest, FailedWriteIsReportedAndKeepsTheList) {
    writeList(Places);
    auto f = open();
    // The file turns into a folder behind the dialog's back: replacing it must fail.
    ASSERT_TRUE(QFile::remove(path()));
    ASSERT_TRUE(QDir().mkpath(path()));
    f->reject();
    EXPECT_EQ(feedback.count(QStringLiteral("error")), 1);
    // The list in memory keeps its three entries after the refused write.
    EXPECT_EQ(placeCombo(*f)->count(), 3);
}

// Henkaku.dat is code page 932 text: what it cannot hold stays out of the fields that make
// its entries, and an entry that holds one anyway is not written over the file.
TEST_F(DeclinationDialogTest, CharactersThatCodePage932CannotHoldAreKeptOutOfTheList) {
    writeList(Places);
    auto f = open();
    // The place field and the combo's own edit filter input in the same way.
    for (QLineEdit* edit : {placeNameEdit(*f), placeCombo(*f)->lineEdit()}) {
        feedback.clear();
        edit->clear();
        // Each character is sent as a key. ü is dropped with one default beep and one message
        // naming it; the other characters go in.
        Keyboard::type(edit, QStringLiteral("Zürich"));
        EXPECT_EQ(edit->text(), QStringLiteral("Zrich")) << edit->objectName().toStdString();
        EXPECT_EQ(feedback.beeps, std::vector<Feedback::Beep>{Feedback::Beep::Default});
        EXPECT_EQ(feedback.messages(),
                  QStringList{QStringLiteral("「ü」は保存できない文字です。")});
    }

    // Got in another way: the close says which entry and character, the file stays.
    placeCombo(*f)->addItem(QStringLiteral("Zürich/7.0"));
    feedback.clear();
    f->reject();
    ASSERT_EQ(feedback.count(QStringLiteral("error")), 1);
    EXPECT_TRUE(feedback.messages().first().startsWith(
        QStringLiteral("偏角の一覧の 4 番目「Zürich/7.0」の「ü」は保存できない文字です。")))
        << feedback.messages().first().toStdString();
    // The text is still Places, as written at the start, so the file was not touched.
    EXPECT_EQ(fileText(), Places);
}

TEST(ShippedDeclinations, OnePositiveWesternAnglePerCapitalInCodePage932) {
    // Reads the list that ships with the program, not a test copy.
    const QByteArray bytes = TestData::readBytes(TestData::shippedFolder() + "Henkaku.dat");
    ASSERT_TRUE(Cp932::isValid(bytes));
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    const QStringList lines =
        Cp932::decode(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The 47 lines run from 札幌 first to 那覇 last.
    ASSERT_EQ(lines.size(), 47);
    EXPECT_EQ(lines.first(), QStringLiteral("札幌/9.4"));
    EXPECT_EQ(lines.last(), QStringLiteral("那覇/4.8"));
    // Each line needs one slash, an angle strictly between 4 and 10 written with no sign, and one
    // digit after the point: 9.4 passes, but 9.40, 9 and -9.4 fail.
    for (const QString& line : lines) {
        const QStringList parts = line.split(u'/');
        ASSERT_EQ(parts.size(), 2) << line.toStdString();
        bool ok = false;
        const double angle = parts.at(1).toDouble(&ok);
        EXPECT_TRUE(ok && angle > 4 && angle < 10) << line.toStdString();
        EXPECT_EQ(parts.at(1).section(u'.', 1).size(), 1) << line.toStdString();
    }
}

} // namespace
