// Work files in the window: the menu items, the title's mark, saving and opening again to the
// same picture, bad files, the closing question, the recovery copy and the line set's file.
#include "ShownWindow.h"
#include "app/PlanCommands.h"
#include "lines/LineTableModel.h"
#include "lines/SenFile.h"
#include "platform/DataFolder.h"
#include "render/SceneComposer.h"
#include "settings/LineSettingsDialog.h"
#include "support/PictureFixtures.h"
#include "support/WindowParts.h"
#include "work/WorkModel.h"
#include "workfile/RecoveryCopy.h"
#include "workfile/WorkDocument.h"
#include "workfile/WorkFile.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test gets a shown window with a 320 by 240 two-colour PNG plan loaded from its own
// temporary folder, and no recovery copy at the start or the end, so that a copy one test leaves
// behind is never offered in another.
class WorkFileWindow : public ShownWindow {
protected:
    void SetUp() override {
        ShownWindow::SetUp();
        // This runs after the base set-up has made the window, so a copy left by an earlier run is
        // gone before any test checks RecoveryCopy().exists().
        RecoveryCopy().remove();
        plan = dir.filePath(QStringLiteral("plan.png"));
        // Both writing the picture and loading it must succeed; the picture comparisons later in
        // these tests depend on the plan being on screen.
        ASSERT_TRUE(TestData::writeBytes(
            plan, PictureFixtures::encoded(
                      PictureFixtures::halves(QSize(320, 240), QColor(250, 240, 200), Qt::white),
                      "png")));
        ASSERT_TRUE(win->plans()->loadPicture(plan));
    }
    void TearDown() override {
        ShownWindow::TearDown();
        // The copy is removed only after the window is torn down, so nothing this test wrote can
        // reach the next one.
        RecoveryCopy().remove();
    }
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    // The title, the picture and the recovery copy are checked only after the pending events have
    // been processed.
    static void settle() { QApplication::processEvents(); }
    // The picture is composed from the window's scene state rather than read off a widget, so the
    // pictures of two different windows, one of them newly started, can be compared.
    static QImage composed(MainWindow& window) {
        return SceneComposer::compose(window.sceneState());
    }
    // A measured outline and some settings: a work worth keeping.
    void buildWork() {
        WorkModel& work = win->work();
        // The tests below read back these values: the north offset of -20 after reopening, and
        // three outline points once the work is saved or restored.
        work.setNorthOffset(-20);
        work.setDeclinationText(QStringLiteral("-7.0"));
        work.setCentre(QPointF(100, 90));
        CentrePoints points;
        points.median = QPointF(100, 90);
        work.setOutline({QPointF(20, 20), QPointF(200, 20), QPointF(200, 180)}, points);
        settle();
    }

    QTemporaryDir dir;
    QString plan;
};

} // namespace

TEST_F(WorkFileWindow, TheWorkItemsFollowSaveInTheFileMenu) {
    QStringList names;
    // Only named actions that are not separators are collected, and only the first six are checked
    // in order.
    for (QAction* a : part<QMenu>(win.get(), "fileMenu")->actions())
        if (!a->objectName().isEmpty() && !a->isSeparator())
            names << a->objectName();
    EXPECT_EQ(names.mid(0, 6), (QStringList{"openAction", "saveAction", "openWorkAction",
                                            "saveWorkAction", "saveWorkAsAction", "wholeAction"}));
    EXPECT_EQ(part<QAction>(win.get(), "saveWorkAction")->shortcut(),
              QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(part<QAction>(win.get(), "openWorkAction")->text(),
              QStringLiteral("作業を開く(&W)…"));
}

TEST_F(WorkFileWindow, ASavedWorkOpensAgainToTheSamePicture) {
    buildWork();
    const QImage before = composed(*win);
    // The name has no extension, and the saved file is expected under the name with ".zenov2"
    // added; the non-ASCII name also checks the title.
    const QString file = path("家");
    // The queued file answer is what the scripted feedback gives the file dialog that Save As
    // opens.
    feedback.fileAnswers.push_back(file);
    part<QAction>(win.get(), "saveWorkAsAction")->trigger();
    const QString saved = file + QStringLiteral(".zenov2");
    ASSERT_TRUE(QFile::exists(saved));
    EXPECT_TRUE(win->windowTitle().startsWith(QStringLiteral("家 - ")))
        << win->windowTitle().toStdString();
    EXPECT_FALSE(win->workDocument().isModified());

    // A change after saving puts the "*" mark back into the title.
    win->work().setNorthOffset(5);
    settle();
    EXPECT_TRUE(win->windowTitle().startsWith(QStringLiteral("家* - ")));
    // Closing asks; キャンセル keeps the window and the changes.
    feedback.saveAnswers.push_back(Feedback::SaveAnswer::Cancel);
    // With the answer Cancel, close() returns false and the work stays modified.
    EXPECT_FALSE(win->close());
    EXPECT_TRUE(win->workDocument().isModified());
    feedback.saveAnswers.push_back(Feedback::SaveAnswer::Discard);
    EXPECT_TRUE(win->close());
    // The window is destroyed and the plan file deleted, so the reopened work can only show the
    // same picture if it comes from the work file itself.
    win.reset();
    ASSERT_TRUE(QFile::remove(plan));

    // A new start opens it as a dropped or recent file would, and asks nothing.
    MainWindow again;
    again.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
    // This counts what has been shown so far; opening the work must add no question or message.
    const std::size_t asked = feedback.shown.size();
    ASSERT_TRUE(again.plans()->loadPicture(saved));
    settle();
    EXPECT_EQ(feedback.shown.size(), asked);
    EXPECT_EQ(again.work().northOffset(), -20);
    // This equals the picture composed before the save, although the plan file no longer exists.
    EXPECT_EQ(composed(again), before);
    EXPECT_EQ(again.workDocument().fileName(), saved);
    EXPECT_FALSE(again.workDocument().isModified());
    again.close();
}

TEST_F(WorkFileWindow, ClosingAsksOnlyWhenTheChangesAreWorthKeeping) {
    // A plan opened and lines turned: closing stays as it was, with no question.
    win->work().setNorthOffset(12);
    settle();
    EXPECT_TRUE(win->close());
    EXPECT_TRUE(feedback.shown.empty());

    // Room marks are worth keeping: キャンセル keeps the window open.
    win = std::make_unique<MainWindow>();
    win->show();
    win->work().addMark({QStringLiteral("玄関"), QPointF(10, 10)});
    settle();
    feedback.saveAnswers.push_back(Feedback::SaveAnswer::Cancel);
    EXPECT_FALSE(win->close());
    // Exactly one message, the closing question, was shown for the Cancel answer.
    ASSERT_EQ(feedback.shown.size(), 1u);
    EXPECT_EQ(feedback.shown.front().kind, QStringLiteral("ask"));
    feedback.saveAnswers.push_back(Feedback::SaveAnswer::Discard);
    EXPECT_TRUE(win->close());
    // Clearing here makes shown.front() below refer to the third close alone.
    feedback.clear();

    // A measured outline is worth keeping: 保存 asks for a name and writes the work.
    win = std::make_unique<MainWindow>();
    win->show();
    buildWork();
    EXPECT_TRUE(win->windowTitle().startsWith(QStringLiteral("無題* - ")));
    feedback.saveAnswers.push_back(Feedback::SaveAnswer::Save);
    // This name already has the extension; the file is then read back under the same name.
    feedback.fileAnswers.push_back(path("kept.zenov2"));
    EXPECT_TRUE(win->close());
    ASSERT_FALSE(feedback.shown.empty());
    EXPECT_EQ(feedback.shown.front().kind, QStringLiteral("ask"));
    // The saved file is read into a separate model; an empty QString from open means no error.
    WorkModel read;
    EXPECT_EQ(WorkFile::open(read, path("kept.zenov2")), QString());
    EXPECT_EQ(read.outline().size(), 3);
    // Saving while closing leaves no recovery copy behind.
    EXPECT_FALSE(RecoveryCopy().exists());
}

TEST_F(WorkFileWindow, ABadWorkFileIsReportedAndChangesNothing) {
    win->work().setNorthOffset(7);
    settle();
    const QImage before = composed(*win);
    const QString bad = path("bad.zenov2");
    // These bytes are not a valid work file.
    ASSERT_TRUE(TestData::writeBytes(bad, "damaged"));
    // loadPicture refuses the file and shows one error whose text is WorkFile::damagedMessage for
    // that path.
    EXPECT_FALSE(win->plans()->loadPicture(bad));
    ASSERT_EQ(feedback.shown.size(), 1u);
    EXPECT_EQ(feedback.shown.front().kind, QStringLiteral("error"));
    EXPECT_EQ(feedback.shown.front().text, WorkFile::damagedMessage(bad));
    // The picture and the north offset stay as they were, and the document takes no file name from
    // the bad file.
    EXPECT_EQ(composed(*win), before);
    EXPECT_TRUE(win->workDocument().fileName().isEmpty());
}

TEST_F(WorkFileWindow, AMeasurementLeavesARecoveryCopyTheNextStartOffers) {
    buildWork();
    settle();
    // The measurement alone, without a save, has written the recovery copy.
    ASSERT_TRUE(RecoveryCopy().exists());
    const QImage before = composed(*win);
    // The program dies: the window is gone without closing.
    win->hide();
    win.reset();
    ASSERT_TRUE(RecoveryCopy().exists());

    struct Case {
        bool restore;
    };
    // The first pass answers No, which deletes the copy, so it is backed up to copy.zenov2 first;
    // the second pass puts that backup back and answers Yes.
    for (const Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.restore);
        if (!c.restore) {
            // No deletes the copy: back it up to offer it once more.
            ASSERT_TRUE(QFile::copy(RecoveryCopy().path(), path("copy.zenov2")));
        } else {
            ASSERT_TRUE(QFile::copy(path("copy.zenov2"), RecoveryCopy().path()));
        }
        feedback.shown.clear();
        // The scripted answer to the recovery question: true restores the copy.
        feedback.confirmAnswers.push_back(c.restore);
        MainWindow next;
        next.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&next));
        // The offer is made explicitly here; the test does not wait for the window to make it on
        // its own.
        next.workDocument().offerRecovery();
        settle();
        ASSERT_EQ(feedback.shown.size(), 1u);
        EXPECT_EQ(feedback.shown.front().text, QStringLiteral("前回の作業を復元しますか？"));
        // After No the copy must be gone; after Yes it may or may not remain.
        EXPECT_FALSE(RecoveryCopy().exists() && !c.restore);
        EXPECT_EQ(next.work().outline().size(), c.restore ? 3 : 0);
        if (c.restore) {
            EXPECT_EQ(composed(next), before);
            // A restored work counts as modified, so closing it asks; Discard is queued for that
            // question.
            EXPECT_TRUE(next.workDocument().isModified());
        }
        feedback.saveAnswers.push_back(Feedback::SaveAnswer::Discard);
        next.close();
        // After closing with Discard, no copy remains in either pass.
        EXPECT_FALSE(RecoveryCopy().exists());
    }
}

TEST_F(WorkFileWindow, OkInTheLineSettingsNeverSilentlyReplacesAnotherTable) {
    // The work keeps a table of its own under the name of the shipped set.
    win->work().lineTable().setCell(1, LineTableModel::Label1Column, QStringLiteral("作業"));
    const QString saved = path("lines.zenov2");
    // WorkFile::save returns an empty QString on success.
    ASSERT_EQ(WorkFile::save(win->work(), saved), QString());
    // The shipped set's file lies in the data folder under the work's line set name; its bytes are
    // kept to see whether OK overwrote it.
    const QString senFile = DataFolder::current() + win->work().lineSetName();
    const QByteArray senBefore = TestData::readBytes(senFile);
    ASSERT_FALSE(senBefore.isEmpty());
    win->close();
    win = std::make_unique<MainWindow>();
    win->show();
    ASSERT_TRUE(win->workDocument().openFile(saved));

    // One dialog pointer is taken once and used in both passes.
    LineSettingsDialog* dialog = win->dialogs()->lineSettingsDialog();
    struct Case {
        bool replace;
    };
    // The first pass refuses the replacement and the second accepts it.
    for (const Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.replace);
        feedback.shown.clear();
        feedback.confirmAnswers.push_back(c.replace);
        // The queued script is what the window gets in place of running the dialog: it shows the
        // dialog, clicks OK and hands back the dialog's result as exec would.
        feedback.dialogScripts.push_back([dialog](QDialog*) {
            dialog->show();
            part<QPushButton>(dialog, "okButton")->click();
            return dialog->result();
        });
        win->dialogs()->showLineSettings();
        // Showing the dialog kept the work's table.
        EXPECT_EQ(win->work().lineTable().cell(1, LineTableModel::Label1Column),
                  QStringLiteral("作業"));
        ASSERT_FALSE(feedback.shown.empty());
        // Among everything shown there must be a confirmation question about the replacement.
        bool asked = false;
        for (const auto& shown : feedback.shown)
            asked = asked || shown.kind == QStringLiteral("confirm");
        EXPECT_TRUE(asked);
        // The file is unchanged only when the replacement was refused.
        EXPECT_EQ(TestData::readBytes(senFile) == senBefore, !c.replace);
    }
}
