// 方位線の設定 from the window: each showing starts from the line set's file, which the field
// names, and what the dialog then does with a file that is no table file.
#include "app/MainWindow.h"
#include "lines/LineGridView.h"
#include "lines/LineRows.h"
#include "lines/LineTableModel.h"
#include "lines/SenFile.h"
#include "platform/AppInfo.h"
#include "platform/SettingsStore.h"
#include "platform/StoredNames.h"
#include "settings/LineSettingsDialog.h"
#include "support/LineSets.h"
#include "support/ScriptedFeedback.h"
#include "support/TestData.h"
#include "work/WorkModel.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace LineSets;

// Each test starts with Default.sen built from FiveRows, the shipped place list and a fresh main
// window.
class LineSettingsWindow : public testing::Test {
protected:
    void SetUp() override {
        writeSen(QStringLiteral("Default.sen"), FiveRows);
        ASSERT_TRUE(TestData::installShipped(QStringLiteral("Henkaku.dat")));
        start();
    }
    void TearDown() override { win->close(); }

    // The previous window is closed before it is replaced. The feedback is cleared after
    // construction, so reports made while the window was built are not counted.
    void start() {
        if (win)
            win->close();
        win = std::make_unique<MainWindow>();
        feedback.clear();
    }
    LineSettingsDialog& dialog() const { return *win->dialogs()->lineSettingsDialog(); }
    QString cell(int row, int col) const { return win->work().lineTable().cell(row, col); }
    QByteArray fileBytes(const QString& name) const {
        return TestData::readBytes(AppInfo::programFolder() + name);
    }
    QLineEdit* fileNameEdit() const {
        return dialog().findChild<QLineEdit*>(StoredNames::lineFileName);
    }
    template <class T = QPushButton> T* child(const char* name) const {
        T* w = dialog().findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    // 方位線の設定 as the window's command shows it, the steps running while it is up; a
    // dialog the steps left open is cancelled.
    void whileShown(const std::function<void(LineSettingsDialog&)>& steps) {
        // Pushed for the next dialog the feedback is asked to run. The script shows the dialog and
        // processes events, so the work done on showing, such as loading the file, has happened
        // before the steps. It then returns the dialog's result as the modal result.
        feedback.dialogScripts.push_back([this, steps](QDialog*) {
            dialog().show();
            QApplication::processEvents();
            steps(dialog());
            if (dialog().isVisible())
                dialog().reject();
            return dialog().result();
        });
        // Runs the window's command, which reaches the script above through the feedback.
        win->dialogs()->showLineSettings();
    }

    ScriptedFeedback feedback;
    std::unique_ptr<MainWindow> win;
};

} // namespace

// A file that did not load is the user's own: OK and save ask before replacing it, No by
// default, and No keeps everything as it was.
TEST_F(LineSettingsWindow, FileThatIsNoTableFileIsReplacedOnlyAfterAsking) {
    // loadReported tells whether loading shows an error box. A wrong first line does not; an empty
    // file or bytes outside code page 932 do.
    const struct {
        const char* what;
        QByteArray bytes;
        bool loadReported;
    } files[] = {
        {"wrong first line", "my notes\r\n", false},
        {"empty", QByteArray(), true},
        {"not code page 932", "**********SEN_DAtTA FILE\r\n\x81\r\n", true},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.what);
        // FileE is reset to Default.sen for each new window, so the table starts from
        // Default.sen's rows before Mine.sen is named in the field.
        SettingsStore::writeString(SettingsStore::sectionKey(QStringLiteral("SenF")),
                                   QStringLiteral("FileE"), QStringLiteral("Default.sen"));
        ASSERT_TRUE(TestData::writeBytes(AppInfo::programFolder() + QStringLiteral("Mine.sen"),
                                         file.bytes));
        start();
        fileNameEdit()->setText(QStringLiteral("Mine.sen"));
        // These steps run during the showing that loads Mine.sen.
        whileShown([&](LineSettingsDialog& f) { // the next showing tries to load it
            EXPECT_EQ(feedback.count(QStringLiteral("error")), file.loadReported ? 1 : 0);
            EXPECT_EQ(cell(2, 2), QStringLiteral("北東")) << "the table stays as it was";

            const QString question =
                QStringLiteral("Mine.sen は方位線のファイルではありません。上書きしますか？");
            // Both ways of keeping the table must ask first: OK, and saving under the name given
            // to the file dialog. Each must default to No and leave the dialog up and the file's
            // bytes as they were.
            for (bool viaOk : {true, false}) {
                feedback.clear();
                if (viaOk) {
                    QTest::mouseClick(child("okButton"), Qt::LeftButton);
                } else {
                    feedback.fileAnswers = {QStringLiteral("/elsewhere/Mine.sen")};
                    QTest::mouseClick(child<QToolButton>("saveButton"), Qt::LeftButton);
                }
                ASSERT_EQ(feedback.count(QStringLiteral("confirm")), 1);
                EXPECT_EQ(feedback.shown.back().text, question);
                EXPECT_EQ(feedback.confirmDefaults, std::vector{Feedback::Answer::No});
                EXPECT_TRUE(f.isVisible());
                EXPECT_EQ(fileBytes(QStringLiteral("Mine.sen")), file.bytes);
            }

            feedback.clear();
            // Answering Yes lets OK close the dialog and write a line set file over Mine.sen.
            feedback.confirmAnswers = {true};
            QTest::mouseClick(child("okButton"), Qt::LeftButton);
            EXPECT_FALSE(f.isVisible());
            EXPECT_TRUE(
                fileBytes(QStringLiteral("Mine.sen")).startsWith("**********SEN_DAtTA FILE"));
        });
    }
}

// Cancel leaves the edit in the work's table and signals a redraw. The next showing reloads
// Default.sen and puts the current cell at (1,1).
TEST_F(LineSettingsWindow, CancelKeepsEditsUntilTheNextShowingReloads) {
    whileShown([&](LineSettingsDialog& f) {
        win->work().lineTable().setCell(2, 2, QStringLiteral("編集"));
        QSignalSpy drawing(&f, &LineSettingsDialog::drawingChanged);
        QTest::mouseClick(child("cancelButton"), Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(cell(2, 2), QStringLiteral("編集"));
        EXPECT_GE(drawing.count(), 1);
    });
    whileShown([&](LineSettingsDialog&) {
        EXPECT_EQ(cell(2, 2), QStringLiteral("北東"));
        EXPECT_EQ(child<LineGridView>("lineGrid")->currentIndex(),
                  win->work().lineTable().index(1, 1));
    });
}

// A field naming a missing file gives one message quoting the bare name and leaves the edited grid
// alone.
TEST_F(LineSettingsWindow, ShowingWithFileEMissingKeepsTheGridAndQuotesTheBareName) {
    fileNameEdit()->setText(QStringLiteral("Nothing.sen"));
    win->work().lineTable().setCell(2, 2, QStringLiteral("編集"));
    whileShown([](LineSettingsDialog&) {});
    EXPECT_EQ(feedback.messages(), QStringList{QStringLiteral("Nothing.sen が見つかりません。")});
    EXPECT_EQ(cell(2, 2), QStringLiteral("編集"));
}
