// The drawing follows every keystroke in the dialogs. A text that is not a number (yet)
// shows in the status bar; the error box comes only when the user commits, so it never
// takes a key or a cell editor away while the user types.
#include "app/MainWindow.h"
#include "controls/NumericEdit.h"
#include "lines/LineTableModel.h"
#include "platform/StoredNames.h"
#include "settings/DeclinationDialog.h"
#include "settings/LineSettingsDialog.h"
#include "support/Keyboard.h"
#include "support/ScriptedFeedback.h"
#include "support/TestData.h"
#include "support/WindowParts.h"
#include "work/WorkModel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Stands in for a real box: while it is up the focus is in it, as with a modal box, and
// afterwards goes back to the window that had it.
class BoxFeedback : public ScriptedFeedback {
public:
    void error(QWidget* parent, const QString& text) override {
        ScriptedFeedback::error(parent, text);
        takeFocus();
    }
    void message(QWidget* parent, const QString& text) override {
        ScriptedFeedback::message(parent, text);
        takeFocus();
    }

private:
    static void takeFocus() {
        QWidget* owner = QApplication::activeWindow();
        QDialog box;
        auto* ok = new QPushButton(QStringLiteral("OK"), &box);
        box.show();
        QApplication::setActiveWindow(&box);
        ok->setFocus();
        QApplication::processEvents();
        box.hide();
        if (owner)
            QApplication::setActiveWindow(owner);
        QApplication::processEvents();
    }
};

class DrawingWhileTyping : public testing::Test {
protected:
    void SetUp() override {
        TestData::installShipped(QStringLiteral("Default.sen")); // rows 1 to 8 hold angles
        TestData::installShipped(QStringLiteral("Henkaku.dat"));
        win = std::make_unique<MainWindow>();
        win->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(win.get()));
        feedback.clear();
    }
    void TearDown() override { win->close(); }

    // Runs the steps while the dialog is up, as the modal form would, and closes it.
    void whileShown(QDialog* dialog, const std::function<void()>& steps) {
        feedback.dialogScripts.push_back([steps, dialog](QDialog*) {
            dialog->show();
            QApplication::setActiveWindow(dialog);
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            steps();
            dialog->reject();
            return int(QDialog::Rejected);
        });
    }
    // Keys as the keyboard sends them: to whatever has the focus, the drawing following each.
    static void type(const QString& keys) {
        for (const QChar key : keys) {
            Keyboard::type(QApplication::focusWidget(), QString(key));
            QApplication::processEvents();
        }
    }
    static void press(Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key);
        QApplication::processEvents();
    }
    QString status() const { return part<QLabel>(win, "drawingStatus")->text(); }
    LineTableModel& table() const { return win->work().lineTable(); }
    NumericEdit* declinationEdit() const {
        return part<NumericEdit>(win->dialogs()->declinationDialog(), "declinationEdit");
    }

    BoxFeedback feedback;
    std::unique_ptr<MainWindow> win;
};

TEST_F(DrawingWhileTyping, AngleCellKeepsEveryKey) {
    const struct {
        QString keys;
        QString midway; // the status bar after the first key
    } cases[] = {
        {QStringLiteral(".5"), QStringLiteral("9 行目: '.' は浮動小数点数値ではありません")},
        {QStringLiteral("-5"), QStringLiteral("9 行目: '-' は浮動小数点数値ではありません")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys.toStdString());
        feedback.clear();
        QString midway;
        whileShown(win->dialogs()->lineSettingsDialog(), [&] {
            auto* grid = part<QAbstractItemView>(win->dialogs()->lineSettingsDialog(), "lineGrid");
            grid->setFocus();
            grid->setCurrentIndex(table().index(9, LineTableModel::AngleColumn));
            type(c.keys.left(1));
            midway = status();
            type(c.keys.mid(1));
            EXPECT_EQ(feedback.count(QStringLiteral("error")), 0);
            press(Qt::Key_Return);
        });
        win->dialogs()->showLineSettings();
        EXPECT_EQ(table().cell(9, LineTableModel::AngleColumn), c.keys);
        EXPECT_EQ(midway, c.midway);
        EXPECT_TRUE(status().isEmpty());
        EXPECT_EQ(feedback.count(QStringLiteral("error")), 0);
    }
}

TEST_F(DrawingWhileTyping, TextThatIsNoNumberIsReportedWhenTheDialogCloses) {
    whileShown(win->dialogs()->lineSettingsDialog(), [&] {
        auto* grid = part<QAbstractItemView>(win->dialogs()->lineSettingsDialog(), "lineGrid");
        grid->setFocus();
        grid->setCurrentIndex(table().index(3, LineTableModel::AngleColumn));
        type(QStringLiteral("7x"));
        press(Qt::Key_Return);
        EXPECT_EQ(status(), QStringLiteral("3 行目: '7x' は浮動小数点数値ではありません"));
        EXPECT_EQ(feedback.count(QStringLiteral("error")), 0);
    });
    win->dialogs()->showLineSettings();
    EXPECT_EQ(feedback.messages(),
              QStringList{QStringLiteral("'7x' は浮動小数点数値ではありません")});
    // Later redraws keep to the status bar.
    feedback.clear();
    win->repaintPictureArea();
    EXPECT_EQ(feedback.count(QStringLiteral("error")), 0);
    EXPECT_EQ(status(), QStringLiteral("3 行目: '7x' は浮動小数点数値ではありません"));
}

TEST_F(DrawingWhileTyping, DeclinationBackspacedToAMinusKeepsTheNextKey) {
    DeclinationDialog* dialog = win->dialogs()->declinationDialog();
    QString midway;
    whileShown(dialog, [&] {
        dialog->setDeclinationText(QStringLiteral("-7"));
        NumericEdit* edit = declinationEdit();
        QTest::mouseClick(edit, Qt::LeftButton, {}, edit->valueRect().center());
        ASSERT_EQ(QApplication::focusWidget(), edit);
        press(Qt::Key_Backspace);
        midway = status();
        type(QStringLiteral("3"));
        EXPECT_EQ(feedback.count(QStringLiteral("error")), 0);
    });
    win->dialogs()->showDeclinationDialog();
    EXPECT_EQ(midway, QStringLiteral("偏角: '-' は浮動小数点数値ではありません"));
    EXPECT_EQ(dialog->declinationText(), QStringLiteral("-3"));
    EXPECT_EQ(feedback.count(QStringLiteral("error")), 0);
}

TEST_F(DrawingWhileTyping, PlaceTypedIntoTheComboKeepsEveryKey) {
    DeclinationDialog* dialog = win->dialogs()->declinationDialog();
    whileShown(dialog, [&] {
        QLineEdit* combo = part<QComboBox>(dialog, StoredNames::placeCombo)->lineEdit();
        combo->setFocus();
        combo->clear();
        type(QStringLiteral("大宮/-7.0"));
        EXPECT_EQ(feedback.count(QStringLiteral("error")), 0);
    });
    win->dialogs()->showDeclinationDialog();
    EXPECT_EQ(part<QComboBox>(dialog, StoredNames::placeCombo)->currentText(),
              QStringLiteral("大宮/-7.0"));
    EXPECT_EQ(dialog->placeName(), QStringLiteral("大宮"));
    EXPECT_EQ(dialog->declinationText(), QStringLiteral("-7.0"));
    EXPECT_EQ(feedback.count(QStringLiteral("error")), 0);
}

// 追加 empties the angle; the redraw reads it as 0.0 but leaves the field empty while the
// dialog is open, and fills it in when the dialog closes.
TEST_F(DrawingWhileTyping, AngleEmptiedByAddTakesTheNextKeyAsTyped) {
    DeclinationDialog* dialog = win->dialogs()->declinationDialog();
    QString afterAdd;
    whileShown(dialog, [&] {
        dialog->setDeclinationText(QStringLiteral("1.0"));
        part<QPushButton>(dialog, "addButton")->click();
        QApplication::processEvents();
        afterAdd = dialog->declinationText();
        NumericEdit* edit = declinationEdit();
        QTest::mouseClick(edit, Qt::LeftButton, {}, edit->valueRect().center());
        type(QStringLiteral("5"));
    });
    win->dialogs()->showDeclinationDialog();
    EXPECT_TRUE(afterAdd.isEmpty()) << afterAdd.toStdString();
    EXPECT_EQ(dialog->declinationText(), QStringLiteral("5"));

    whileShown(dialog, [&] { part<QPushButton>(dialog, "addButton")->click(); });
    win->dialogs()->showDeclinationDialog();
    EXPECT_EQ(dialog->declinationText(), QStringLiteral("0.0"));
    EXPECT_EQ(feedback.count(QStringLiteral("error")), 0);
}

} // namespace
