// The picture document in the main window: open, paste, copy and save go through the
// composed picture area, so what leaves the program is exactly what the window shows.
#include "ShownWindow.h"
#include "app/ExportCommands.h"
#include "app/MainWindow.h"
#include "app/PlanCommands.h"
#include "lines/LineTableModel.h"
#include "plan/PictureFormats.h"
#include "plan/PictureReader.h"
#include "render/SceneComposer.h"
#include "settings/DeclinationDialog.h"
#include "settings/LineSettingsDialog.h"
#include "support/PictureFixtures.h"
#include "support/ScriptedFeedback.h"
#include "support/TestData.h"
#include "support/WindowParts.h"
#include "view/PictureArea.h"
#include "work/WorkModel.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Solid RGB32 picture; the comparisons convert the clipboard and saved files to RGB32 so they can
// be compared with it.
QImage plan(QSize size, QColor color) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

class PictureDocumentWindow : public ShownWindow {
protected:
    void SetUp() override {
        ShownWindow::SetUp();
        if (HasFatalFailure())
            return;
        // A press sets the centre and takes the banner away, as a user starts.
        win->toolContext().moveCentre(win->planView().planPointAt({150, 120}));
        // Cleared so that messages raised during setup are not counted by the tests.
        feedback.clear();
    }

    QString path(const QString& name) const { return TestData::programFolder() + name; }
    QImage shown() const { return win->pictureArea()->image(); }
};

TEST_F(PictureDocumentWindow, OpenShowsThePlanUnderTheLinesFromTheOldCentre) {
    ASSERT_TRUE(
        TestData::writeBytes(path("plan.bmp"), TestData::bmpBytes(plan({900, 700}, Qt::white))));
    // The queued answer is taken by the file dialog the open button raises.
    feedback.fileAnswers.push_back(path("plan.bmp"));
    QTest::mouseClick(part<QToolButton>(win, "openButton"), Qt::LeftButton);

    ASSERT_EQ(feedback.fileDialogs.size(), 1u);
    // Every picture format and work files first, then each format (its contents are checked
    // with PictureFormats), work files, all files.
    QStringList filter = PictureFormats::openFilter().split(u'|');
    // Part 1 is the pattern list of the every-format entry, which also takes the work-file
    // pattern.
    filter[1] += QStringLiteral(";*.zenov2");
    // Both inserts go before the last two parts, the all-files description and its pattern, so the
    // work-file entry sits just before them.
    filter.insert(filter.size() - 2, QStringLiteral("作業ファイル (*.zenov2)"));
    filter.insert(filter.size() - 2, QStringLiteral("*.zenov2"));
    EXPECT_EQ(feedback.fileDialogs[0].filter, filter.join(u'|'));
    EXPECT_EQ(feedback.fileDialogs[0].filterIndex, 1);
    EXPECT_TRUE(feedback.fileDialogs[0].defaultExt.isEmpty());
    EXPECT_EQ(win->plan().size(), QSize(900, 700));
    // The centre is kept from before the load, not reset by the new plan.
    EXPECT_EQ(win->centre(), QPoint(150, 120));
    EXPECT_EQ(shown().size(), win->pictureArea()->size()) << "the plan is clipped to the area";
    // The area shows exactly what the scene composer makes from the window's scene state.
    EXPECT_EQ(shown(), SceneComposer::compose(win->sceneState()));
    EXPECT_NE(shown(), plan(shown().size(), Qt::white)) << "lines drawn over the plan";

    // The dialog starts at the last picture; a failed load keeps the picture and the centre.
    feedback.fileAnswers.push_back(path("gone.bmp"));
    part<QAction>(win, "openAction")->trigger();
    ASSERT_EQ(feedback.fileDialogs.size(), 2u);
    // The second dialog opens at the file that loaded last.
    EXPECT_EQ(feedback.fileDialogs[1].fileName, path("plan.bmp"));
    EXPECT_EQ(feedback.messages(), QStringList{"ファイル " + path("gone.bmp") + " は開けません"});
    EXPECT_EQ(win->plan().size(), QSize(900, 700));
    EXPECT_EQ(win->centre(), QPoint(150, 120));
    // No wait cursor is left behind by a failed load.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Cancelling the dialog does nothing.
    feedback.clear();
    // No file answer is queued, so the dialog is cancelled.
    win->plans()->openPicture();
    EXPECT_EQ(feedback.count("error"), 0);
    EXPECT_EQ(win->plan().size(), QSize(900, 700));
}

TEST_F(PictureDocumentWindow, CopyAndSaveHoldExactlyTheShownAreaAtItsSize) {
    win->plans()->takePicture(PictureFixtures::readOf(plan({60, 40}, QColor(10, 120, 30))), {});
    // Two outer sizes, one of them odd, check that copy and save follow the area's size after a
    // resize.
    for (const QSize outer : {QSize(640, 483), QSize(800, 600)}) {
        win->resize(outer);
        // Lets the layout apply the resize before the area is copied.
        QApplication::processEvents();

        QTest::mouseClick(part<QToolButton>(win, "copyButton"), Qt::LeftButton);
        const QImage copied =
            QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(copied.size(), win->pictureArea()->size());
        EXPECT_EQ(copied, shown());

        // The typed name has no extension; the file is read back as name + ".bmp", from the
        // dialog's default extension.
        const QString typed = path(QStringLiteral("composite%1").arg(outer.width()));
        feedback.fileAnswers.push_back(typed);
        QTest::mouseClick(part<QToolButton>(win, "saveButton"), Qt::LeftButton);
        const PictureReader::ReadResult saved = PictureReader::readPicture(typed + ".bmp");
        ASSERT_TRUE(saved.ok()) << saved.error.toStdString();
        EXPECT_EQ(saved.image.convertToFormat(QImage::Format_RGB32), shown());
    }
    ASSERT_FALSE(feedback.fileDialogs.empty());
    EXPECT_EQ(feedback.fileDialogs.back().filter,
              "BMP Files (*.*)|*.BMP|PNG Files (*.png)|*.PNG|JPEG Files (*.jpg)|*.JPG;*.JPEG|"
              "PDF Files (*.pdf)|*.PDF");
    EXPECT_EQ(feedback.fileDialogs.back().filterIndex, 1);
    EXPECT_EQ(feedback.fileDialogs.back().defaultExt, "bmp");
    EXPECT_EQ(feedback.count("error"), 0);
}

TEST_F(PictureDocumentWindow, DrawingToggleUpOrAreaPickingExportsThePictureAlone) {
    // A 2000 × 2000 white plan covers the whole area, so with no lines drawn the copy equals a
    // white picture of the area's size.
    win->plans()->takePicture(PictureFixtures::readOf(plan({2000, 2000}, Qt::white)), {});
    const QImage white = plan(win->pictureArea()->size(), Qt::white);
    win->exports()->copyShown();
    // With the lines shown the copy differs from plain white.
    EXPECT_NE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), white);

    QTest::mouseClick(part<QToolButton>(win, "drawButton"), Qt::LeftButton);
    ASSERT_FALSE(part<QToolButton>(win, "drawButton")->isChecked());
    win->exports()->copyShown();
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), white);

    QTest::mouseClick(part<QToolButton>(win, "drawButton"), Qt::LeftButton);
    // Into area picking as a user gets there.
    QTest::mouseClick(part<QToolButton>(win, "centroidButton"), Qt::LeftButton);
    ASSERT_TRUE(win->centroidMode());
    win->exports()->copyShown();
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), white);
}

TEST_F(PictureDocumentWindow, PasteTakesABitmapAndIgnoresText) {
    win->plans()->takePicture(PictureFixtures::readOf(plan({30, 30}, Qt::yellow)), {});
    // Text on the clipboard is no picture, so the paste leaves the yellow plan.
    QGuiApplication::clipboard()->setText("no picture here");
    QTest::mouseClick(part<QToolButton>(win, "pasteButton"), Qt::LeftButton);
    EXPECT_EQ(win->plan(), plan({30, 30}, Qt::yellow));

    QGuiApplication::clipboard()->setImage(plan({70, 50}, Qt::cyan));
    part<QAction>(win, "pasteAction")->trigger();
    EXPECT_EQ(win->plan().convertToFormat(QImage::Format_RGB32), plan({70, 50}, Qt::cyan));
    // The paste keeps the centre, as an open does.
    EXPECT_EQ(win->centre(), QPoint(150, 120));
    EXPECT_EQ(shown().pixelColor(1, 1), QColor(Qt::cyan)) << "shown at once";
    // Neither paste shows a box, not even the one given only text.
    EXPECT_TRUE(feedback.shown.empty());
}

TEST_F(PictureDocumentWindow, FailedSaveReportsAndWritesNothing) {
    // The folder does not exist, so the file cannot be created.
    const QString target = path("missing/folder/out.bmp");
    feedback.fileAnswers.push_back(target);
    win->exports()->saveShown();
    EXPECT_EQ(feedback.messages(), QStringList{"ファイル " + target + " を作成できません"});
    EXPECT_FALSE(QFile::exists(target));
}

// A redraw follows every keystroke in the dialogs, so it never opens a box: the status bar
// names the text and its row, and the box comes when the user commits (here: copy).
TEST_F(PictureDocumentWindow, BadTableTextShowsInTheStatusBarAndIsReportedOnCommit) {
    auto* status = part<QLabel>(win, "drawingStatus");
    // Text that is no number in a cell the drawing reads, so every drawing fails on it.
    win->work().lineTable().setCell(2, 1, "1x5");
    for (int i = 0; i < 4; ++i)
        win->repaintPictureArea();
    EXPECT_EQ(feedback.count("error"), 0);
    EXPECT_EQ(status->text(), "2 行目: '1x5' は浮動小数点数値ではありません");
    // Each copy is a commit and reports on its own, hence two equal messages although the text
    // stayed the same.
    for (int i = 0; i < 2; ++i)
        win->exports()->copyShown();
    EXPECT_EQ(feedback.messages(), QStringList(2, "'1x5' は浮動小数点数値ではありません"));

    win->work().lineTable().setCell(2, 1, "15");
    // A number back in the cell clears the status text at the next repaint.
    win->repaintPictureArea();
    EXPECT_TRUE(status->text().isEmpty());
    win->exports()->copyShown();
    // Still 2: the copy with a drawable table reports nothing.
    EXPECT_EQ(feedback.count("error"), 2);
}

// The batch renderer refuses a table it cannot draw whole; copy and save do the same, even
// when the repaints have reported the text already.
TEST_F(PictureDocumentWindow, CopyAndSaveOfAnUndrawableTableReportAndExportNothing) {
    struct Case {
        int row;
        int column;
        QString text;
        QString message;
    } cases[] = {
        {2, 1, "1x5", "'1x5' は浮動小数点数値ではありません"},
        {3, 4, "red", "'red' は整数値ではありません"},
    };
    const QString target = path("refused.bmp");
    LineTableModel* table = &win->work().lineTable();
    for (const Case& c : cases) {
        // The old text is kept so each case ends with a drawable table again.
        const QString before = table->cell(c.row, c.column);
        table->setCell(c.row, c.column, c.text);
        // Repainted before the feedback is cleared, so the repaint path has already met the bad
        // text before the export.
        win->repaintPictureArea();
        feedback.clear();
        // The marker text shows a refused copy left the clipboard untouched.
        QGuiApplication::clipboard()->setText("kept");

        QTest::mouseClick(part<QToolButton>(win, "copyButton"), Qt::LeftButton);
        EXPECT_EQ(feedback.messages(), QStringList{c.message});
        EXPECT_EQ(feedback.count("error"), 1);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");

        feedback.clear();
        feedback.fileAnswers.push_back(target);
        QTest::mouseClick(part<QToolButton>(win, "saveButton"), Qt::LeftButton);
        EXPECT_EQ(feedback.messages(), QStringList{c.message});
        EXPECT_FALSE(QFile::exists(target));

        // The box at the export closes the latch: the next repaint stays quiet.
        feedback.clear();
        win->repaintPictureArea();
        EXPECT_EQ(feedback.count("error"), 0);
        table->setCell(c.row, c.column, before);
    }
    // With both cells restored the copy shows no box and the clipboard holds exactly the shown
    // area.
    win->repaintPictureArea();
    feedback.clear();
    win->exports()->copyShown();
    EXPECT_TRUE(feedback.shown.empty());
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), shown());
}

TEST_F(PictureDocumentWindow, EmptyDeclinationFieldBecomesZero) {
    win->dialogs()->declinationDialog()->setDeclinationText("");
    win->repaintPictureArea();
    // An empty field reads back as "0.0" after the repaint, and no box comes.
    EXPECT_EQ(win->dialogs()->declinationDialog()->declinationText(), "0.0");
    EXPECT_EQ(feedback.count("error"), 0);
}

} // namespace
