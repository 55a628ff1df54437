// Room marks in the main window: placing them in the placing mode, moving, renaming and
// deleting them with the mouse, hiding them, the 方位一覧 that follows every change, and
// the table on the clipboard, in a CSV file and on the printed page.
#include "ShownWindow.h"
#include "app/ExportCommands.h"
#include "app/MarkCommands.h"
#include "app/MarkNameDialog.h"
#include "app/MarksPanel.h"
#include "cli/RenderCommand.h"
#include "output/PageComposer.h"
#include "output/SceneExport.h"
#include "reading/MarkTableModel.h"
#include "render/MarkPins.h"
#include "support/WindowParts.h"
#include "view/PictureArea.h"
#include "view/PlanViewport.h"
#include "work/WorkModel.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QPdfDocument>
#include <QRegularExpression>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Head colours of a pin as they show in the picture area: red for an unselected mark, the lit
// colour for the selected one.
const QColor PinRed(220, 30, 30);
const QColor PinLit(255, 200, 0);

class MarksWindow : public ShownWindow {
protected:
    // A blank 400 x 300 plan at 100 % with its origin at the area's corner, so an area pixel has
    // the same coordinates as the plan pixel under it; the centre starts in the middle of the
    // plan. Feedback is cleared last so nothing from setting up counts in the tests.
    void SetUp() override {
        ShownWindow::SetUp();
        QImage plan(400, 300, QImage::Format_RGB32);
        plan.fill(Qt::white);
        win->work().setPlan(plan, {});
        win->planViewport()->zoomTo(1.0, QPointF(0, 0));
        win->toolContext().moveCentre({200, 150});
        feedback.clear();
    }
    QWidget* area() { return win->pictureArea(); }
    WorkModel& work() { return win->work(); }
    // The name dialog answers with this name and this result.
    void answerName(const QString& name, int result = QDialog::Accepted) {
        // Each script answers one dialog in the order they are queued. A missing combo box answers
        // as a cancel instead of reaching through a null pointer.
        feedback.dialogScripts.push_back([name, result](QDialog* d) {
            auto* combo = d->findChild<QComboBox*>(QStringLiteral("markNameCombo"));
            if (!combo)
                return int(QDialog::Rejected);
            combo->setEditText(name);
            return result;
        });
    }
    QColor shownAt(QPoint p) { return win->pictureArea()->image().pixelColor(p); }
    // Where a pin's head shows for a mark at this plan point.
    QPoint headOf(QPointF plan) {
        // The head sits MarkPins::Stem pixels straight above the point the mark stands on, so the
        // tests press and sample there rather than at the point itself.
        return win->planView().areaPixelOf(plan) - QPoint(0, MarkPins::Stem);
    }
};

TEST_F(MarksWindow, PlacingAsksTheNameAndLeavesTheCentre) {
    QToolButton* button = part<QToolButton>(win, "markButton");
    QAction* item = part<QAction>(win, "placeMarkAction");
    // The toolbar toggle and the menu item are one mode.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(item->isChecked());

    const struct {
        const char* what;
        QString name;
        int result;
        bool placed;
    } cases[] = {
        {"from the list", "玄関", QDialog::Accepted, true},
        {"typed, blanks trimmed", " 北の納戸 ", QDialog::Accepted, true},
        {"cancelled", "トイレ", QDialog::Rejected, false},
        {"no name", "  ", QDialog::Accepted, false},
    };
    // Counts the marks placed so far; it also moves each click 40 pixels right, so the two
    // accepted cases land at x 60 and 100 and the two refused ones both at 140.
    int expected = 0;
    for (const auto& c : cases) {
        answerName(c.name, c.result);
        QTest::mouseClick(area(), Qt::LeftButton, Qt::NoModifier, QPoint(60 + 40 * expected, 70));
        // Every click in the placing mode opens the name dialog once, whether or not a mark comes
        // of it.
        EXPECT_EQ(feedback.count("dialog"), 1) << c.what;
        if (c.placed) {
            ASSERT_EQ(work().marks().size(), expected + 1) << c.what;
            EXPECT_EQ(work().marks().last(),
                      (Mark{c.name.trimmed(), QPointF(60 + 40 * expected, 70)}))
                << c.what;
            ++expected;
        }
        EXPECT_EQ(work().marks().size(), expected) << c.what;
        // In the placing mode a click never moves the centre, placed or not.
        EXPECT_EQ(work().centre(), QPointF(200, 150)) << c.what;
        feedback.clear();
    }
    // After the loop the mark at 100 is the last one placed and lit; the one at 60 is plain red.
    EXPECT_EQ(shownAt(headOf({100, 70})), PinLit) << "the mark just placed is selected";
    EXPECT_EQ(shownAt(headOf({60, 70})), PinRed);

    // Off again from the menu: a press moves the centre as before.
    item->trigger();
    // Triggering the menu item also unchecks the toolbar button, as they share one state.
    EXPECT_FALSE(button->isChecked());
    QTest::mouseClick(area(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
    EXPECT_EQ(work().centre(), QPointF(300, 200));
    EXPECT_EQ(work().marks().size(), 2);
}

TEST_F(MarksWindow, ADragMovesTheMarkAndFollowsTheZoom) {
    work().setMarks({{QStringLiteral("台所"), {100, 100}}});
    win->planViewport()->zoomTo(2.0, QPointF(0, 0));
    const QPoint head = headOf({100, 100});
    EXPECT_EQ(shownAt(head), PinRed);
    QTest::mousePress(area(), Qt::LeftButton, Qt::NoModifier, head);
    QTest::mouseMove(area(), head + QPoint(10, 4));
    QTest::mouseMove(area(), head + QPoint(20, 8));
    QTest::mouseRelease(area(), Qt::LeftButton, Qt::NoModifier, head + QPoint(20, 8));
    // 20 x 8 area pixels at 200 % are 10 x 4 plan pixels.
    EXPECT_EQ(work().marks().value(0).point, QPointF(110, 104));
    // Grabbing a pin takes the press away from the centre, which stays where SetUp put it.
    EXPECT_EQ(work().centre(), QPointF(200, 150));
    EXPECT_EQ(shownAt(headOf({110, 104})), PinLit);
}

TEST_F(MarksWindow, ARightClickRenamesOrDeletes) {
    work().setMarks({{QStringLiteral("寝室"), {80, 80}}, {QStringLiteral("浴室"), {300, 80}}});
    answerName(QStringLiteral("子供部屋"));
    QTest::mouseClick(area(), Qt::RightButton, Qt::NoModifier, headOf({80, 80}));
    EXPECT_EQ(work().marks().value(0).name, QStringLiteral("子供部屋"));
    // The dialog offered the name it had, and the delete button.
    EXPECT_EQ(win->marks()->nameDialog()->name(), QStringLiteral("子供部屋"));

    answerName(QString(), MarkNameDialog::DeleteResult);
    QTest::mouseClick(area(), Qt::RightButton, Qt::NoModifier, headOf({80, 80}));
    EXPECT_EQ(work().marks(), MarkList({{QStringLiteral("浴室"), {300, 80}}}));
    // The deleted pin's head no longer shows red at its old place.
    EXPECT_NE(shownAt(headOf({80, 80})), PinRed);

    // Beside any pin, a right press is what it was before.
    QTest::mouseClick(area(), Qt::RightButton, Qt::NoModifier, QPoint(200, 250));
    // Feedback is not cleared in this test: the two dialogs are the rename and the delete, and the
    // click away from pins opens none.
    EXPECT_EQ(feedback.count("dialog"), 2);
    EXPECT_EQ(work().marks().size(), 1);
}

TEST_F(MarksWindow, HiddenMarksAreNeitherDrawnNorGrabbed) {
    work().setMarks({{QStringLiteral("神棚"), {200, 200}}});
    part<QAction>(win, "showMarksAction")->trigger();
    EXPECT_FALSE(work().marksShown());
    EXPECT_NE(shownAt(headOf({200, 200})), PinRed);
    QTest::mouseClick(area(), Qt::LeftButton, Qt::NoModifier, headOf({200, 200}));
    // With the marks hidden the click over the head goes through to the centre; at 100 % from the
    // origin the area pixel is also the plan point.
    EXPECT_EQ(work().centre(), QPointF(headOf({200, 200})));
    part<QAction>(win, "showMarksAction")->trigger();
    EXPECT_EQ(shownAt(headOf({200, 200})), PinRed);
}

TEST_F(MarksWindow, ThePanelFollowsEveryChangeAndItsSelectionLightsTheMark) {
    part<QAction>(win, "marksPanelAction")->trigger();
    ASSERT_TRUE(win->marksPanel()->isVisible());
    work().setMarks({{QStringLiteral("玄関"), {200, 100}}, {QStringLiteral("車庫"), {250, 150}}});
    const MarkTableModel* model = win->marksPanel()->model();
    // Reads the panel's rows in their shown order as name, angle and first label.
    const auto angles = [model] {
        QStringList out;
        for (const MarkRow& row : model->rows())
            out << row.name + u' ' + row.angle + u' ' + row.label1;
        return out;
    };
    // Default.sen: lines at 345, 15, 75 ...
    EXPECT_EQ(angles(), QStringList({"玄関 0.0 北", "車庫 90.0 東"}));
    win->toolContext().moveCentre({250, 100});
    // Moving the centre to 250,100 puts 車庫 straight below and 玄関 to the left; the rows reorder by
    // angle.
    EXPECT_EQ(angles(), QStringList({"車庫 180.0 南", "玄関 270.0 西"}));
    work().setNorthOffset(10);
    // The north offset is taken off every angle: 180 - 10 = 170.
    EXPECT_EQ(angles(), QStringList({"車庫 170.0 南", "玄関 260.0 西"}));
    work().setDeclinationText(QStringLiteral("-20.0"));
    // The declination is added on top of that: 170 + (-20) = 150, which falls in a different label
    // range.
    EXPECT_EQ(angles(), QStringList({"車庫 150.0 東南", "玄関 240.0 南西"}));

    QTableView* table = win->marksPanel()->table();
    // Row 1 at this point is 玄関, the first mark in the list, hence index 0 lit.
    table->selectRow(1);
    EXPECT_EQ(win->marks()->highlighted(), 0);
    EXPECT_EQ(shownAt(headOf({200, 100})), PinLit);
    EXPECT_EQ(shownAt(headOf({250, 150})), PinRed);
    // The rows sort again; the selection stays with the mark.
    work().setNorthOffset(-80);
    work().setDeclinationText(QStringLiteral("60.0"));
    // 車庫: 180 + 80 + 60 = 320. 玄関: 270 + 80 + 60 = 410, which wraps to 50 and moves it to the top.
    EXPECT_EQ(angles(), QStringList({"玄関 50.0 北東", "車庫 320.0 北西"}));
    EXPECT_EQ(table->selectionModel()->currentIndex().row(), 0);
}

TEST_F(MarksWindow, TheTableGoesToTheClipboardAndIntoACsvFile) {
    work().setMarks({{QStringLiteral("玄関"), {200, 100}}, {QStringLiteral("神棚"), {200, 150}}});
    part<QAction>(win, "copyMarksAction")->trigger();
    // Tab separated with CRLF ends and a header row. The mark standing on the centre reads 中心 with
    // an empty angle and a distance of 0; 玄関 is 50 pixels straight up.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("名前\t文字１\t文字２\t角度\t距離(画素)\r\n"
                             "神棚\t中心\t\t\t0\r\n"
                             "玄関\t北\t坎\t0.0\t50\r\n"));

    const QString file = TestData::programFolder() + QStringLiteral("marks.csv");
    // The file dialog is answered with this path.
    feedback.fileAnswers.push_back(file);
    part<QAction>(win, "exportMarksAction")->trigger();
    const QByteArray csv = TestData::readBytes(file);
    // The file opens with the three-byte UTF-8 byte order mark, which is cut off before decoding.
    ASSERT_TRUE(csv.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(csv.mid(3)).split(QStringLiteral("\r\n"));
    // The last CRLF leaves an empty fourth piece after the header and the two rows.
    ASSERT_EQ(lines.size(), 4);
    for (const QString& line : lines.mid(0, 3))
        EXPECT_EQ(line.split(u',').size(), MarkTable::ColumnCount) << line.toStdString();
    EXPECT_EQ(lines[2], QStringLiteral("玄関,北,坎,0.0,50"));

    // Nothing to write: a beep, and no file dialog.
    work().setMarks({});
    feedback.clear();
    part<QAction>(win, "exportMarksAction")->trigger();
    part<QAction>(win, "copyMarksAction")->trigger();
    EXPECT_EQ(feedback.count("save"), 0);
    // One beep from the export and one from the copy, and neither asked for a file.
    EXPECT_EQ(feedback.count("beep"), 2);
}

// The text of each page, without the line breaks and blanks the reader puts between the
// glyphs it does not join into words.
QStringList pdfPages(const QString& fileName) {
    QPdfDocument pdf;
    // A file that fails to load gives no pages, so the callers' page count assertions fail instead
    // of reading garbage.
    if (pdf.load(fileName) != QPdfDocument::Error::None)
        return {};
    QStringList pages;
    for (int i = 0; i < pdf.pageCount(); ++i)
        pages << pdf.getAllText(i).text().remove(QRegularExpression(QStringLiteral("\\s")));
    return pages;
}

TEST_F(MarksWindow, ThePdfCarriesTheTableAsTextBelowThePlanOrOnAPageOfItsOwn) {
    work().setMarks({{QStringLiteral("玄関"), {200, 100}}, {QStringLiteral("浴室"), {250, 150}}});
    const QString small = TestData::programFolder() + QStringLiteral("small.pdf");
    // A 400 x 300 plan leaves room on the page, so the plan and the table share one page.
    ASSERT_TRUE(win->exports()->writeWhole(small, SceneExport::Format::Pdf));
    QStringList pages = pdfPages(small);
    ASSERT_EQ(pages.size(), 1);
    for (const char* text : {"玄関", "浴室", "距離(画素)", "坎", "90.0"})
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(text))) << text;

    // A plan that fills the paper leaves no room: the table has the next page.
    QImage big(1800, 2400, QImage::Format_RGB32);
    big.fill(Qt::white);
    work().setPlan(big, {});
    const QString large = TestData::programFolder() + QStringLiteral("large.pdf");
    ASSERT_TRUE(win->exports()->writeWhole(large, SceneExport::Format::Pdf));
    pages = pdfPages(large);
    ASSERT_EQ(pages.size(), 2);
    // The pins' names are on the plan; the table's header is not.
    EXPECT_TRUE(pages[0].contains(QStringLiteral("浴室")));
    // 文字１ appears only in the table's header, so its absence shows the table is not on the first
    // page.
    EXPECT_FALSE(pages[0].contains(QStringLiteral("文字１")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("浴室")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("文字１")));

    // Hidden marks stay off the paper.
    work().setMarksShown(false);
    ASSERT_TRUE(win->exports()->writeWhole(large, SceneExport::Format::Pdf));
    // With no pins there is no table, and the plan alone takes one page.
    EXPECT_EQ(pdfPages(large).size(), 1);
}

// Runs the command line renderer with no window; a --mark is given as name@x,y in plan pixels.
TEST(RenderMarksPdf, TheRenderersPdfCarriesTheTableToo) {
    ScriptedFeedback feedback;
    // The renderer reads its lines from the shipped Default.sen, so it is installed first.
    ASSERT_TRUE(TestData::installShipped(QStringLiteral("Default.sen")));
    const QString out = TestData::programFolder() + QStringLiteral("marks.pdf");
    const auto outcome = RenderCommand::run(
        {"--out", out, "--area", "300x200", "--center", "150,100", "--mark", "勝手口@150,40"});
    ASSERT_EQ(outcome.exitCode, RenderCommand::Success) << outcome.message.toStdString();
    const QStringList pages = pdfPages(out);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("勝手口")));
    // 文字２ comes from the table's header, so the table is on that one page.
    EXPECT_TRUE(pages[0].contains(QStringLiteral("文字２")));
}

TEST_F(MarksWindow, RasterExportsShowThePinsWhileTheyShow) {
    work().setMarks({{QStringLiteral("玄関"), {120, 90}}});
    const QString png = TestData::programFolder() + QStringLiteral("whole.png");
    for (bool shown : {true, false}) {
        work().setMarksShown(shown);
        ASSERT_TRUE(win->exports()->writeWhole(png, SceneExport::Format::Png));
        // The whole export has plan coordinates, so the head's pixel is the mark's point raised by
        // the stem; it is red exactly when the marks are shown.
        EXPECT_EQ(QImage(png).pixelColor(120, 90 - MarkPins::Stem) == PinRed, shown);
    }
}

} // namespace

// Placing, dragging, renaming and deleting a mark are each one step: 元に戻す takes it back
// and やり直し does it again, named for what it did.
TEST_F(MarksWindow, EachMarkEditIsOneUndoStep) {
    // The undo item's text names the step it would take back.
    QAction* undo = part<QAction>(win, "undoAction");
    QAction* redo = part<QAction>(win, "redoAction");
    // The steps run in order and each leans on the last: after its redo the mark exists for the
    // next step to move, rename or delete.
    const struct {
        QString step;
        std::function<void()> act;
    } cases[] = {
        {QStringLiteral("印の追加"),
         [&] {
             part<QAction>(win, "placeMarkAction")->setChecked(true);
             answerName(QStringLiteral("玄関"));
             QTest::mouseClick(area(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
             part<QAction>(win, "placeMarkAction")->setChecked(false);
         }},
        {QStringLiteral("印の移動"),
         [&] {
             // Read at run time, after the previous step's redo has put the placed mark back.
             const QPoint head = headOf(work().marks().value(0).point);
             QTest::mousePress(area(), Qt::LeftButton, Qt::NoModifier, head);
             QTest::mouseMove(area(), head + QPoint(10, 5));
             QTest::mouseMove(area(), head + QPoint(30, 20));
             QTest::mouseRelease(area(), Qt::LeftButton, Qt::NoModifier, head + QPoint(30, 20));
         }},
        {QStringLiteral("印の名前の変更"),
         [&] {
             answerName(QStringLiteral("勝手口"));
             QTest::mouseClick(area(), Qt::RightButton, Qt::NoModifier,
                               headOf(work().marks().value(0).point));
         }},
        {QStringLiteral("印の削除"),
         [&] {
             answerName(QString(), MarkNameDialog::DeleteResult);
             QTest::mouseClick(area(), Qt::RightButton, Qt::NoModifier,
                               headOf(work().marks().value(0).point));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step.toStdString());
        const MarkList before = work().marks();
        const QPointF centre = work().centre();
        c.act();
        const MarkList after = work().marks();
        // A step that changes nothing would pass the undo checks trivially, so the list must
        // differ first.
        ASSERT_NE(after, before);
        EXPECT_EQ(work().centre(), centre);
        EXPECT_EQ(undo->text(), QStringLiteral("元に戻す: ") + c.step);
        undo->trigger();
        // One undo brings back the whole list from before the step, so a drag with several moves
        // is still a single step.
        EXPECT_EQ(work().marks(), before);
        redo->trigger();
        EXPECT_EQ(work().marks(), after);
    }
}
