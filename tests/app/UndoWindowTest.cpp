// 元に戻す and やり直し in the main window: every kind of edit the user makes is one step,
// named in the menu, taken back with Ctrl+Z and done again with Ctrl+Y or Ctrl+Shift+Z;
// neither touches a file; the fields of the dialogs keep their own Ctrl+Z.
#include "ShownWindow.h"
#include "app/CompassBox.h"
#include "app/DockBar.h"
#include "app/LineSetMenus.h"
#include "app/PlanCommands.h"
#include "controls/NumericEdit.h"
#include "lines/LineTableModel.h"
#include "platform/AppInfo.h"
#include "platform/StoredNames.h"
#include "settings/DeclinationDialog.h"
#include "settings/LineSettingsDialog.h"
#include "support/WindowParts.h"
#include "view/PictureArea.h"
#include "work/WorkHistory.h"
#include "work/WorkModel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Formats a point as "x,y" so a step's before and after compare as text and print readably; for
// example, (300, 200) gives "300,200".
QString text(QPointF p) {
    return QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
}

class UndoWindow : public ShownWindow {
protected:
    void SetUp() override {
        // 45度.sen is installed before the base SetUp, which installs only Default.sen and
        // Henkaku.dat, so it is in place when the window is constructed.
        TestData::installShipped(QStringLiteral("45度.sen"));
        ShownWindow::SetUp();
        // Room for the traced L below.
        win->resize(640, 640);
        // The window must be active for the key clicks sent to it to reach the undo and redo
        // shortcuts.
        QApplication::setActiveWindow(win.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(win.get()));
        // Clearing the feedback drops whatever start-up recorded, so beep counts and dialog
        // scripts below start from nothing.
        feedback.clear();
    }

    QAction* undoAction() const { return part<QAction>(win, "undoAction"); }
    QAction* redoAction() const { return part<QAction>(win, "redoAction"); }
    // The keys as the user presses them on the window.
    void keys(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        // The processEvents call lets anything the key posts be handled before the test reads the
        // work.
        QTest::keyClick(win.get(), key, modifiers);
        QApplication::processEvents();
    }
    WorkModel& work() const { return win->work(); }
    QWidget* area() const { return win->pictureArea(); }

    // Emits the dock's signal through the member pointer, as a press on its button does, to fill
    // the menu. It then triggers the first action whose entryText equals entry; with no match it
    // records a non-fatal failure.
    void chooseFromMenu(void (DockBar::*pressed)(), const char* menu, const QString& entry) {
        emit(part<DockBar>(win, "dock")->*pressed)();
        for (QAction* a : part<QMenu>(win, menu)->actions())
            if (LineSetMenus::entryText(a) == entry) {
                a->trigger();
                return;
            }
        ADD_FAILURE() << "no entry " << entry.toStdString();
    }
    // Passes through the midpoint before the end, so the widget sees a move with the button held;
    // going from (10, 10) to (70, 50), it passes (40, 30).
    void drag(QWidget* widget, QPoint from, QPoint to) {
        QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(widget, (from + to) / 2);
        QTest::mouseMove(widget, to);
        QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, to);
    }
    // Always writes plan.png into the temporary folder, overwriting any earlier one, and returns
    // its path; a failed save fails the test but still returns the path.
    QString writePlan(QSize size) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        const QString fileName = dir.filePath(QStringLiteral("plan.png"));
        EXPECT_TRUE(image.save(fileName));
        return fileName;
    }

    QTemporaryDir dir;
};

// The cases run in order on one window, so each starts from what the earlier ones left: both
// outline edits need the L traced by 重心算出, and the second edit needs the corner moved by the
// first. Each case's name must match the undo item's text.
TEST_F(UndoWindow, EachKindOfStepIsUndoneAndRedoneByTheKeys) {
    struct Case {
        QString name;
        std::function<QString()> read; // the part of the work the step changes
        std::function<void()> act;
    };
    const QString program = AppInfo::programFolder();
    const Case cases[] = {
        {QStringLiteral("中心の移動"), [&] { return text(work().centre()); },
         [&] { QTest::mouseClick(area(), Qt::LeftButton, {}, QPoint(300, 200)); }},
        {QStringLiteral("コンパスの移動"), [&] { return text(work().compassTopLeft()); },
         [&] { drag(win->compassBox(), QPoint(10, 10), QPoint(70, 50)); }},
        {QStringLiteral("コンパスの設定"),
         [&] {
             return QStringLiteral("%1 %2").arg(work().northOffset()).arg(work().compassSize());
         },
         [&] {
             // The queued script answers the next dialog, setting its fields as a user would and
             // returning the result the dialog reports.
             feedback.dialogScripts.push_back([](QDialog* dialog) {
                 part<QScrollBar>(dialog, "northOffsetBar")->setValue(30);
                 part<QComboBox>(dialog, "compassSizeCombo")->setCurrentIndex(0);
                 return int(QDialog::Accepted);
             });
             part<QAction>(win, "compassAction")->trigger();
         }},
        {QStringLiteral("偏角の設定"), [&] { return work().declinationText(); },
         [&] {
             feedback.dialogScripts.push_back([this](QDialog*) {
                 win->dialogs()->declinationDialog()->setDeclinationText(QStringLiteral("12.5"));
                 return int(QDialog::Accepted);
             });
             part<QAction>(win, "declinationAction")->trigger();
         }},
        {QStringLiteral("方位線の設定"),
         [&] { return work().lineTable().cell(2, LineTableModel::AngleColumn); },
         [&] {
             feedback.dialogScripts.push_back([this](QDialog*) {
                 // The cell is changed directly, and acceptTable then takes the table as the
                 // dialog's answer.
                 work().lineTable().setCell(2, LineTableModel::AngleColumn, QStringLiteral("50"));
                 win->dialogs()->lineSettingsDialog()->acceptTable();
                 return int(QDialog::Accepted);
             });
             part<QAction>(win, "linesAction")->trigger();
         }},
        {QStringLiteral("線の選択"),
         [&] { return work().lineSetName() + work().lineTable().cell(2, 1); },
         [&] {
             chooseFromMenu(&DockBar::lineSetMenuPressed, "lineSetMenu",
                            QStringLiteral("45度.sen"));
         }},
        {QStringLiteral("場所の選択"),
         [&] { return work().placeEntry() + QStringLiteral(" ") + work().declinationText(); },
         [&] {
             // The fourth place is chosen, so the place list needs at least four entries.
             chooseFromMenu(&DockBar::placeMenuPressed, "placeMenu",
                            win->dialogs()->declinationDialog()->places().at(3));
         }},
        {QStringLiteral("座標から求める"),
         [&] { return work().declinationText() + u' ' + work().declinationOriginText(); },
         [&] {
             feedback.dialogScripts.push_back([](QDialog* form) {
                 part<QLineEdit>(form, "coordinateEdit")
                     ->setText(QStringLiteral("35.6812, 139.7671"));
                 part<QLineEdit>(form, "dateEdit")->setText(QStringLiteral("2026-04-01"));
                 part<QPushButton>(form, "useButton")->click();
                 // The script returns form->result(), so the step counts only if clicking
                 // useButton itself accepts the form.
                 return form->result();
             });
             // The dock's signal fills the menu first, so that coordinateAction is there to be
             // found.
             emit part<DockBar>(win, "dock")->placeMenuPressed();
             part<QAction>(part<QMenu>(win, "placeMenu"), "coordinateAction")->trigger();
         }},
        {QStringLiteral("描画の切り替え"),
         [&] {
             // The read joins the drawing flag with the compass box's visibility, so undo must
             // restore both.
             return QStringLiteral("%1 %2")
                 .arg(int(work().drawing()))
                 .arg(int(win->compassBox()->isVisible()));
         },
         [&] { QTest::mouseClick(part<QToolButton>(win, "drawButton"), Qt::LeftButton); }},
        {QStringLiteral("図面を開く"),
         [&] {
             return QStringLiteral("%1 %2")
                 .arg(work().plan().width())
                 .arg(work().planSource().fileName);
         },
         [&] {
             ASSERT_TRUE(win->plans()->loadPicture(writePlan({600, 480})));
         }},
        {QStringLiteral("図面の貼り付け"), [&] { return QString::number(work().plan().width()); },
         [&] {
             // A width of 560 differs from the 600 of the plan opened just before, so the width
             // read shows the change.
             QImage pasted(560, 470, QImage::Format_RGB32);
             pasted.fill(Qt::white);
             QGuiApplication::clipboard()->setImage(pasted);
             part<QAction>(win, "pasteAction")->trigger();
         }},
        {QStringLiteral("中心の求め方"),
         [&] { return QString::number(int(work().centreMethod())); },
         [&] { part<QAction>(win, "boxMethodAction")->trigger(); }},
        {QStringLiteral("重心算出"),
         [&] { return text(work().centre()) + QString::number(work().outline().size()); },
         [&] {
             QTest::mouseClick(part<QToolButton>(win, "centroidButton"), Qt::LeftButton);
             ASSERT_TRUE(win->centroidMode());
             // The six clicks trace an L from (100, 100) round to (100, 400), and the right click
             // at (5, 300) ends the pick.
             for (QPoint p : {QPoint(100, 100), QPoint(300, 100), QPoint(300, 200),
                              QPoint(200, 200), QPoint(200, 400), QPoint(100, 400)})
                 QTest::mouseClick(area(), Qt::LeftButton, Qt::NoModifier, p);
             QTest::mouseClick(area(), Qt::RightButton, Qt::NoModifier, {5, 300});
             ASSERT_FALSE(win->centroidMode());
         }},
        {QStringLiteral("囲みの修正"),
         [&] { return text(work().outline().value(1)) + text(*work().centrePoints().box); },
         [&] {
             // With outline editing on, dragging the corner at (300, 100) to (340, 120) moves
             // outline point 1. The read also includes the box centre point, so both must come
             // back.
             part<QAction>(win, "editOutlineAction")->setChecked(true);
             drag(area(), QPoint(300, 100), QPoint(340, 120));
         }},
        {QStringLiteral("囲みの修正"), [&] { return QString::number(work().outline().size()); },
         [&] {
             // A vertex put on the edge from (100, 100) to the dragged corner.
             QTest::mouseDClick(area(), Qt::LeftButton, Qt::NoModifier, QPoint(220, 110));
             // A mouse ends a double click with a release; the test library sends none.
             QTest::mouseRelease(area(), Qt::LeftButton, Qt::NoModifier, QPoint(220, 110));
         }},
        {QStringLiteral("中心の固定"), [&] { return QString::number(int(work().centreLocked())); },
         [&] { QTest::mouseClick(part<QToolButton>(win, "lockButton"), Qt::LeftButton); }},
    };

    // Before any step, undo is disabled and both items carry their bare names.
    EXPECT_FALSE(undoAction()->isEnabled());
    EXPECT_EQ(undoAction()->text(), QStringLiteral("元に戻す"));
    EXPECT_EQ(redoAction()->text(), QStringLiteral("やり直し"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // The count is taken per case, because earlier cases leave their steps on the stack.
        const int steps = win->history().stack()->count();
        const QString before = c.read();
        c.act();
        const QString after = c.read();
        ASSERT_NE(after, before);
        // One action, one step, named for it.
        EXPECT_EQ(win->history().stack()->count(), steps + 1);
        EXPECT_EQ(undoAction()->text(), QStringLiteral("元に戻す: ") + c.name);

        keys(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(c.read(), before);
        EXPECT_EQ(redoAction()->text(), QStringLiteral("やり直し: ") + c.name);
        keys(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(c.read(), after);
        keys(Qt::Key_Z, Qt::ControlModifier);
        // After a fresh undo, Ctrl+Shift+Z must redo just as Ctrl+Y did, which leaves nothing more
        // to redo.
        keys(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(c.read(), after);
        EXPECT_FALSE(redoAction()->isEnabled());
    }
}

TEST_F(UndoWindow, TheShownPictureFollowsAnUndo) {
    // The first press also takes the start banner away, which no undo brings back.
    QTest::mouseClick(area(), Qt::LeftButton, {}, QPoint(200, 150));
    // The picture is captured after each centre move, so the comparisons after undo and redo are
    // pixel-exact.
    const QImage first = win->pictureArea()->image();
    QTest::mouseClick(area(), Qt::LeftButton, {}, QPoint(300, 200));
    const QImage moved = win->pictureArea()->image();
    ASSERT_NE(moved, first);
    keys(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(win->pictureArea()->image(), first);
    keys(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(win->pictureArea()->image(), moved);
}

// Accepting the settings saves the line-set file; undo and redo change the table only, so the
// file's bytes stay as saved.
TEST_F(UndoWindow, UndoingTheLineSettingsWritesNoFile) {
    LineTableModel& table = work().lineTable();
    const QString original = table.cell(1, LineTableModel::AngleColumn);
    feedback.dialogScripts.push_back([&](QDialog*) {
        table.setCell(1, LineTableModel::AngleColumn, QStringLiteral("7"));
        win->dialogs()->lineSettingsDialog()->acceptTable();
        return int(QDialog::Accepted);
    });
    win->dialogs()->showLineSettings();
    // The path joins the program folder and the set name directly, and the file must be non-empty
    // after the dialog.
    const QString file = AppInfo::programFolder() + work().lineSetName();
    const QByteArray saved = TestData::readBytes(file);
    ASSERT_FALSE(saved.isEmpty());

    keys(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(table.cell(1, LineTableModel::AngleColumn), original);
    EXPECT_EQ(TestData::readBytes(file), saved);
    keys(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(table.cell(1, LineTableModel::AngleColumn), QStringLiteral("7"));
    EXPECT_EQ(TestData::readBytes(file), saved);
}

TEST_F(UndoWindow, FieldsOfTheDialogsKeepTheirOwnCtrlZ) {
    // A centre move first puts a step on the history, so a Ctrl+Z leaking out of a field would
    // change the centre.
    QTest::mouseClick(area(), Qt::LeftButton, {}, QPoint(300, 200));
    const QPointF centre = work().centre();
    DeclinationDialog* dialog = win->dialogs()->declinationDialog();
    feedback.dialogScripts.push_back([&](QDialog*) {
        // The script runs while the dialog is being asked for, so it shows and activates the
        // dialog itself before sending keys to its fields.
        dialog->show();
        QApplication::setActiveWindow(dialog);
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));

        // The numeric edit beeps at Ctrl+Z and keeps what was typed.
        auto* edit = part<NumericEdit>(dialog, "declinationEdit");
        edit->setFocus();
        // Ctrl+A selects what the edit holds, so the typed 4.5 replaces it.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, QStringLiteral("4.5"));
        const std::size_t beeps = feedback.beeps.size();
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(feedback.beeps.size(), beeps + 1);
        EXPECT_EQ(edit->text(), QStringLiteral("4.5"));
        // The work already holds 4.5 before the dialog is accepted, so the edit passes its text on
        // as it is typed.
        EXPECT_EQ(work().declinationText(), QStringLiteral("4.5"));

        // An ordinary field takes back its own typing.
        auto* place = part<QLineEdit>(dialog, StoredNames::placeName);
        place->setFocus();
        const QString typedOver = place->text();
        QTest::keyClicks(place, QStringLiteral("abc"));
        // Ctrl+Z in the line edit takes back all of "abc" at once, returning to the text it held
        // before.
        QTest::keyClick(place, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(place->text(), typedOver);

        // Neither reached the window's history.
        EXPECT_EQ(work().centre(), centre);
        dialog->hide();
        return int(QDialog::Accepted);
    });
    win->dialogs()->showDeclinationDialog();
    // Accepting the dialog adds one step, and the keys pressed inside it added none, so that step
    // is on top.
    EXPECT_EQ(undoAction()->text(), QStringLiteral("元に戻す: 偏角の設定"));
}

} // namespace
