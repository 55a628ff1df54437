/*
 * Exercises NumericEdit through real Qt input events and checks its text, display text, selection,
 * focus, caret, size and painted pixels. Form builds a shown, active dialog with the edit between
 * two line edits, so focus can enter by Tab or click and leave by Tab. Beeps are counted from the
 * Form's ScriptedFeedback member. Tests that need no focus or typing build a bare NumericEdit
 * instead. Paint tests grab the widget as an image and count exact system colours inside the
 * rectangle that valueRect reports.
 */
#include "controls/NumericEdit.h"
#include "platform/ColorRef.h"
#include "support/ScriptedFeedback.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A shown, active dialog with a line edit before and after the numeric edit.
struct Form {
    // The dialog is declared first because members are built in declaration order, and the three
    // child widgets below take its address as their parent. The dialog owns them and deletes them
    // with itself.
    QDialog dialog;
    QLineEdit* before = new QLineEdit(&dialog);
    NumericEdit* edit = new NumericEdit(&dialog);
    QLineEdit* after = new QLineEdit(&dialog);
    // Each Form has its own feedback object, so beeps() counts from zero in every test and in
    // every loop case.
    ScriptedFeedback feedback;

    Form() {
        auto* layout = new QHBoxLayout(&dialog);
        layout->addWidget(before);
        layout->addWidget(edit);
        layout->addWidget(after);
        dialog.show();
        // Keyboard focus and Tab order only work in an active window, so each test waits for
        // activation before sending keys. EXPECT is used rather than ASSERT because this runs in a
        // constructor.
        QApplication::setActiveWindow(&dialog);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        // Focus starts outside the edit, so a test's first click or Tab always enters it afresh
        // and triggers the focus-entry behaviour.
        before->setFocus();
        QApplication::processEvents();
    }
    ~Form() { dialog.hide(); }

    // The number's rectangle is where it was last painted.
    QPoint inValue() const {
        // Painting synchronously refreshes valueRect after a setText that has not been painted
        // yet.
        edit->repaint();
        return edit->valueRect().center();
    }
    // A right click as the platform delivers it: the press, then the menu request.
    void rightClick() {
        const QPoint at = inValue();
        QTest::mousePress(edit, Qt::RightButton, {}, at);
        // The global position comes from mapToGlobal, so the menu opens where the click was.
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, edit->mapToGlobal(at));
        QApplication::sendEvent(edit, &request);
        QTest::mouseRelease(edit, Qt::RightButton, {}, at);
    }
    void clickIn() { QTest::mouseClick(edit, Qt::LeftButton, {}, inValue()); }
    int beeps() const { return feedback.count(QStringLiteral("beep")); }
    // Tab from the edit moves focus to the after field. Processing events lets queued focus
    // handling and the exited signal run before the test checks them.
    void leave() {
        QTest::keyClick(edit, Qt::Key_Tab);
        QApplication::processEvents();
    }
    // The edit menu's items by tag.
    QString menuState() const {
        // Separators are skipped, and the tag letter is picked by how many items are already
        // recorded. For example, ".TC.D." means the second, third and fifth real items are
        // enabled.
        QString s;
        for (QAction* a : edit->editMenu()->actions())
            if (!a->isSeparator())
                s += a->isEnabled() ? QStringLiteral("UTCPDA").at(s.size()) : u'.';
        return s;
    }
};

// Entering by Tab selects the whole number, and entering by a click leaves the caret unselected.
TEST(NumericEditTest, TabEntrySelectsClickEntryDoesNot) {
    Form f;
    f.edit->setText(QStringLiteral("123"));
    QTest::keyClick(f.before, Qt::Key_Tab);
    ASSERT_TRUE(f.edit->hasFocus());
    EXPECT_TRUE(f.edit->isSelected());

    f.before->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(f.edit->isSelected()); // HideSelection
    f.clickIn();
    ASSERT_TRUE(f.edit->hasFocus());
    EXPECT_FALSE(f.edit->isSelected());
}

TEST(NumericEditTest, DoubleClickSelectsAndAClickLaterDeselects) {
    Form f;
    f.edit->setText(QStringLiteral("123"));
    // The first click only gives focus and selects nothing, so the selection seen afterwards comes
    // from the double-click.
    f.clickIn();
    QTest::mouseDClick(f.edit, Qt::LeftButton, {}, f.inValue());
    EXPECT_TRUE(f.edit->isSelected());
    f.clickIn();
    EXPECT_FALSE(f.edit->isSelected());
}

TEST(NumericEditTest, DragAcrossTheNumberSelects) {
    Form f;
    f.edit->setText(QStringLiteral("123"));
    f.clickIn();
    f.edit->repaint();
    const QRect value = f.edit->valueRect();
    // The press is 10 pixels left of the number, outside it. Moving 2 pixels into the number is
    // enough to select.
    QTest::mousePress(f.edit, Qt::LeftButton, {}, QPoint(value.left() - 10, 1));
    // Any height will do, the top border row included.
    QTest::mouseMove(f.edit, QPoint(value.left() + 2, 0));
    EXPECT_TRUE(f.edit->isSelected());
    QTest::mouseRelease(f.edit, Qt::LeftButton, {}, QPoint(value.left() + 2, 0));
    EXPECT_TRUE(f.edit->isSelected());
}

// Each state string holds one character per non-separator menu item: the item's tag letter if
// enabled, a dot if disabled.
TEST(NumericEditTest, RightClickMenuEnabling) {
    struct Case {
        const char* name;
        bool focusFirst, readOnly;
        const char* state;
    };
    const Case cases[] = {
        // Taking the focus selects (AutoSelect), and a right press does not deselect.
        {"unfocused", false, false, ".TC.D."},
        {"focused, nothing selected", true, false, ".....A"},
        {"read-only, unfocused", false, true, "..C..."},
        {"read-only, focused", true, true, ".....A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form f;
        // With an empty clipboard, the paste item stays disabled in every case.
        QGuiApplication::clipboard()->clear();
        f.edit->setText(QStringLiteral("123"));
        f.edit->setReadOnly(c.readOnly);
        // A prior left click means the right press no longer enters the edit, so nothing is
        // auto-selected. Only the last item is enabled then.
        if (c.focusFirst)
            f.clickIn();
        f.rightClick();
        EXPECT_TRUE(f.edit->hasFocus());
        EXPECT_TRUE(f.edit->editMenu()->isVisible());
        EXPECT_EQ(f.menuState(), QString::fromLatin1(c.state));
        f.edit->editMenu()->hide();
    }
}

TEST(NumericEditTest, MenuCommandsAndPasteEnabling) {
    Form f;
    f.clickIn();
    // Full-width digits on the clipboard enable paste. The paste stores them as ASCII "42".
    QGuiApplication::clipboard()->setText(QStringLiteral("４２"));
    f.rightClick();
    EXPECT_EQ(f.menuState(), QStringLiteral("...P.."));
    QSignalSpy changes(f.edit, &NumericEdit::changed);
    // Action indexes count separators, unlike the positions in menuState, so index 4 here is the
    // fourth real item.
    f.edit->editMenu()->actions().at(4)->trigger(); // paste
    EXPECT_EQ(f.edit->text(), QStringLiteral("42"));
    EXPECT_EQ(changes.count(), 1);
    f.edit->editMenu()->hide();
    // The menu kept the focus on the control and its selection.
    f.rightClick();
    f.edit->editMenu()->actions().at(7)->trigger(); // select all
    EXPECT_TRUE(f.edit->isSelected());
    f.edit->editMenu()->hide();
    QApplication::processEvents();
    EXPECT_TRUE(f.edit->isSelected());
    // Undo reverts the paste, so the text goes back to empty.
    f.edit->editMenu()->actions().at(0)->trigger(); // undo
    EXPECT_EQ(f.edit->text(), QString());
}

TEST(NumericEditTest, TypingAndEditingKeys) {
    Form f;
    f.clickIn();
    QSignalSpy changes(f.edit, &NumericEdit::changed);
    // Each accepted key emits changed once, giving six signals. The display adds a thousands
    // separator while text() stays raw.
    QTest::keyClicks(f.edit, QStringLiteral("1234.5"));
    EXPECT_EQ(f.edit->text(), QStringLiteral("1234.5"));
    EXPECT_EQ(f.edit->displayText(), QStringLiteral("1,234.5"));
    EXPECT_EQ(changes.count(), 6);
    QTest::keyClick(f.edit, Qt::Key_Backspace);
    EXPECT_EQ(f.edit->text(), QStringLiteral("1234"));
    EXPECT_EQ(f.beeps(), 0);

    // Ctrl+Z beeps once here. The select-all, copy, cut and paste chain that follows adds no beep.
    QTest::keyClick(f.edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(f.beeps(), 1);
    for (Qt::Key k : {Qt::Key_A, Qt::Key_C, Qt::Key_X, Qt::Key_V})
        QTest::keyClick(f.edit, k, Qt::ControlModifier);
    EXPECT_EQ(f.beeps(), 1);
    // The clipboard holds the cut text, and pasting puts the same digits back.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("1234"));
    EXPECT_EQ(f.edit->text(), QStringLiteral("1234")); // cut then pasted back

    // Select all followed by a digit replaces the whole number.
    QTest::keyClick(f.edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(f.edit, Qt::Key_7);
    EXPECT_EQ(f.edit->text(), QStringLiteral("7"));
    // With the caret after "7", a minus still lands in front of the number.
    QTest::keyClick(f.edit, Qt::Key_Minus);
    EXPECT_EQ(f.edit->text(), QStringLiteral("-7"));
    QTest::keyClick(f.edit, Qt::Key_Delete);
    EXPECT_EQ(f.edit->text(), QStringLiteral("-"));
    // Q and Space are both rejected, and each beeps, so the count goes from 1 to 3.
    QTest::keyClick(f.edit, Qt::Key_Q);
    QTest::keyClick(f.edit, Qt::Key_Space);
    EXPECT_EQ(f.beeps(), 3);
}

// A read-only edit drops typed characters, Backspace and Delete silently, without beeping.
TEST(NumericEditTest, ReadOnlySwallowsTyping) {
    Form f;
    f.edit->setText(QStringLiteral("12"));
    f.edit->setReadOnly(true);
    f.clickIn();
    QTest::keyClicks(f.edit, QStringLiteral("34"));
    QTest::keyClick(f.edit, Qt::Key_Backspace);
    QTest::keyClick(f.edit, Qt::Key_Delete);
    EXPECT_EQ(f.edit->text(), QStringLiteral("12"));
    EXPECT_EQ(f.beeps(), 0);
}

TEST(NumericEditTest, EnterAndArrowFocusMoves) {
    struct Case {
        const char* name;
        Qt::Key key;
        bool arrowFocusMove, enterFocusMove;
        // Index into want below: 0 is before, 1 is the edit, 2 is after.
        int expectFocus; // 0 before, 1 edit, 2 after
        int beeps;
    };
    // For example, "enter beeps" has both moves off, so focus stays on the edit (1) and Return
    // gives one beep.
    const Case cases[] = {
        {"enter beeps", Qt::Key_Return, false, false, 1, 1},
        {"enter moves on", Qt::Key_Return, false, true, 2, 0},
        {"keypad enter moves on", Qt::Key_Enter, false, true, 2, 0},
        {"up stays", Qt::Key_Up, false, false, 1, 0},
        {"up moves back", Qt::Key_Up, true, false, 0, 0},
        {"down moves on", Qt::Key_Down, true, false, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form f;
        f.edit->setArrowFocusMove(c.arrowFocusMove);
        f.edit->setEnterFocusMove(c.enterFocusMove);
        f.edit->setText(QStringLiteral("5"));
        f.clickIn();
        QTest::keyClick(f.edit, c.key);
        QApplication::processEvents(); // the move is queued
        QWidget* want[] = {f.before, f.edit, f.after};
        EXPECT_EQ(QApplication::focusWidget(), want[c.expectFocus]);
        EXPECT_EQ(f.beeps(), c.beeps);
    }
}

// A default button takes Return: it is clicked once and no beep sounds.
TEST(NumericEditTest, EnterGoesToTheDialogsDefaultButton) {
    Form f;
    auto* ok = new QPushButton(QStringLiteral("OK"), &f.dialog);
    f.dialog.layout()->addWidget(ok);
    ok->setDefault(true);
    ok->show();
    QSignalSpy clicked(ok, &QPushButton::clicked);
    f.clickIn();
    QTest::keyClick(f.edit, Qt::Key_Return);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(f.beeps(), 0);
}

TEST(NumericEditTest, LeavingWithALoneMinus) {
    // Runs once without and once with the MinusOnly option bit added to the current options.
    for (bool minusOnly : {false, true}) {
        SCOPED_TRACE(minusOnly);
        Form f;
        if (minusOnly)
            f.edit->setOptions(f.edit->options() |
                               NumericEditModel::bit(NumericEditModel::MinusOnly));
        f.clickIn();
        QTest::keyClick(f.edit, Qt::Key_Minus);
        QString seenOnExit;
        // Connected after typing, so the lambda records the text at the moment exited is emitted.
        QObject::connect(f.edit, &NumericEdit::exited, [&] { seenOnExit = f.edit->text(); });
        f.leave();
        EXPECT_EQ(QApplication::focusWidget(), f.after);
        // Both runs still see the lone minus when exited is emitted. Only afterwards does the run
        // without MinusOnly clear it.
        EXPECT_EQ(seenOnExit, QStringLiteral("-"));
        EXPECT_EQ(f.edit->text(), minusOnly ? QStringLiteral("-") : QString());
        // An empty text or a lone minus has nothing to group, so display and text match.
        EXPECT_EQ(f.edit->displayText(), f.edit->text());
    }
}

// Options are cleared, so a real exit would drop the lone minus. The text surviving the menu shows
// that opening it is not counted as leaving.
TEST(NumericEditTest, MenuDoesNotCountAsLeaving) {
    Form f;
    f.edit->setText(QStringLiteral("-"));
    f.edit->setOptions(0);
    QTest::keyClick(f.before, Qt::Key_Tab);
    // The spies are created after the Tab entry, so that entry's entered signal is not counted.
    QSignalSpy exits(f.edit, &NumericEdit::exited);
    QSignalSpy enters(f.edit, &NumericEdit::entered);
    f.rightClick();
    f.edit->editMenu()->hide();
    QApplication::processEvents();
    EXPECT_EQ(exits.count(), 0);
    EXPECT_EQ(enters.count(), 0);
    EXPECT_EQ(f.edit->text(), QStringLiteral("-"));
    EXPECT_TRUE(f.edit->isSelected());
}

// Committed input-method text goes through the same filter as typing. Full-width digits and point
// become "12.5", while a full-width letter is refused with one beep and leaves the text unchanged.
TEST(NumericEditTest, InputMethodFullWidth) {
    Form f;
    f.clickIn();
    QInputMethodEvent digits(QString(), {});
    digits.setCommitString(QStringLiteral("１２．５"));
    QApplication::sendEvent(f.edit, &digits);
    EXPECT_EQ(f.edit->text(), QStringLiteral("12.5"));
    QInputMethodEvent letter(QString(), {});
    letter.setCommitString(QStringLiteral("Ａ"));
    QApplication::sendEvent(f.edit, &letter);
    EXPECT_EQ(f.edit->text(), QStringLiteral("12.5"));
    EXPECT_EQ(f.beeps(), 1);
}

TEST(NumericEditTest, CaretOnlyWhileFocused) {
    Form f;
    f.edit->setText(QStringLiteral("12"));
    // Without focus, no caret exists.
    EXPECT_TRUE(f.edit->caretRect().isEmpty());
    f.clickIn();
    const QRect caret = f.edit->caretRect();
    ASSERT_FALSE(caret.isEmpty());
    EXPECT_EQ(caret.height(), f.edit->charHeight());
    EXPECT_EQ(caret.width(), 1);
    // At the end of the number.
    const QRect value = f.edit->valueRect();
    // The caret sits on the value rectangle's last pixel column: a left of 10 and a width of 20
    // put it at 29.
    EXPECT_EQ(caret.left(), value.left() + value.width() - 1);
    QFont bold = f.edit->font();
    bold.setBold(true);
    f.edit->setFont(bold);
    // A bold font widens the caret from 1 to 2 pixels.
    EXPECT_EQ(f.edit->caretRect().width(), 2);
    f.leave();
    EXPECT_TRUE(f.edit->caretRect().isEmpty());
}

// A bare, never-shown edit sizes itself from its font: it starts 121 pixels wide, and its height
// is the character height plus 8.
TEST(NumericEditTest, AutoSizeFollowsTheFont) {
    NumericEdit edit;
    EXPECT_EQ(edit.width(), 121);
    EXPECT_EQ(edit.height(), edit.charHeight() + 2 + 2 + 4);
    QFont big = edit.font();
    big.setPixelSize(30);
    edit.setFont(big);
    EXPECT_EQ(edit.charHeight(), QFontMetrics(big).height());
    EXPECT_EQ(edit.height(), edit.charHeight() + 8);
    // With auto-size on, a top margin of 5 adds 3 pixels, giving charHeight + 11.
    edit.setTopMargin(5);
    EXPECT_EQ(edit.height(), edit.charHeight() + 11);
    // With auto-size off, changing the margin leaves the height as it was.
    edit.setAutoSize(false);
    edit.setTopMargin(0);
    EXPECT_EQ(edit.height(), edit.charHeight() + 11);
}

// Counts the pixels of one colour inside a rectangle of the control's picture.
int countColour(const QImage& image, const QRect& r, const QColor& colour) {
    // QRect's right() and bottom() are inclusive, so the loops cover exactly the rectangle.
    // Colours must match exactly.
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += image.pixelColor(x, y) == colour;
    return n;
}

TEST(NumericEditTest, PaintsSelectionAndDisabledColours) {
    NumericEdit edit;
    // A right mark is set so the test can check that the highlight also covers it.
    edit.setRightMark(QStringLiteral("度"));
    edit.setText(QStringLiteral("888"));
    edit.show();
    const QColor highlight = ColorRef::toQColor(ColorRef::highlight);
    const QColor gray = ColorRef::toQColor(ColorRef::grayText);
    QImage plain = edit.grab().toImage();
    const QRect value = edit.valueRect();
    EXPECT_EQ(countColour(plain, value, highlight), 0);
    edit.selectAll();
    QImage selected = edit.grab().toImage();
    // The highlight spans the number and the mark, and no more.
    const QRect spanned(value.left(), value.top(), edit.width() - 3 - 2 - value.left(),
                        value.height());
    const int lit = countColour(selected, spanned, highlight);
    // More than half of that area is highlighted.
    EXPECT_GT(lit, spanned.width() * spanned.height() / 2);
    // Every highlighted pixel in the whole picture lies inside the spanned area.
    EXPECT_EQ(countColour(selected, edit.rect(), highlight), lit);
    // Nothing left of the number is highlighted.
    EXPECT_EQ(countColour(selected, QRect(0, 0, value.left(), edit.height()), highlight), 0);

    // Once disabled, the edit paints no highlight even though it still has a selection, and it
    // draws the number in the gray-text colour.
    edit.setEnabled(false);
    QImage disabled = edit.grab().toImage();
    EXPECT_EQ(countColour(disabled, edit.rect(), highlight), 0);
    EXPECT_GT(countColour(disabled, value, gray), 0);
}

TEST(NumericEditTest, TextBuffers) {
    NumericEdit edit;
    QSignalSpy changes(&edit, &NumericEdit::changed);
    // Loading from a byte buffer also turns full-width digits into ASCII, and it emits no changed
    // signal.
    edit.setTextFromBuffer("\x82\x50\x82\x51"
                           "345"); // "１２345" in the system code page
    EXPECT_EQ(edit.text(), QStringLiteral("12345"));
    char buffer[4];
    // With a size of 4, three characters fit before the terminator, so the text is cut to "123"
    // and the result is 3.
    EXPECT_EQ(edit.textToBuffer(buffer, 4), 3);
    EXPECT_STREQ(buffer, "123");
    EXPECT_EQ(changes.count(), 0);
}

} // namespace
