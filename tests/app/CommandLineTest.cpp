// The main program's command line and the file it opens.
#include "app/CommandLine.h"
#include "work/WorkModel.h"

#include "app/MainWindow.h"
#include "app/PlanCommands.h"
#include "lines/LineRows.h"
#include "lines/LineTableModel.h"
#include "lines/SenFile.h"
#include "settings/LineSettingsDialog.h"
#include "support/ScriptedFeedback.h"
#include "support/TestData.h"
#include "support/WindowParts.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each case puts the program name in front of the arguments, parses them, and checks four things:
// the action, the exit code, the file to open, and a fragment that the printed text must contain.
TEST(CommandLineTest, ReadsTheFileAndAnswersHelpAndVersion) {
    using Action = CommandLine::Action;
    // One row per command line: the arguments after the program name, the expected action and exit
    // code, the file expected, and a fragment the help, version or error text has to hold.
    struct Case {
        QStringList arguments;
        Action action;
        int exitCode;
        QString file;
        QString textHolds;
    };
    // A bare name becomes the file, and "--" ends the options so "-odd.bmp" is read as a name.
    // --version, -v, --help and -h each print with exit code 0. An unknown option and a second
    // file both fail with exit code 2, and each has its own text.
    const Case cases[] = {
        {{}, Action::Run, 0, {}, {}},
        {{"plan.bmp"}, Action::Run, 0, "plan.bmp", {}},
        {{"--", "-odd.bmp"}, Action::Run, 0, "-odd.bmp", {}},
        {{"--version"}, Action::Print, 0, {}, "ゼノラ Ver2.10"},
        {{"-v"}, Action::Print, 0, {}, "zenov2 2.10"},
        {{"--help"}, Action::Print, 0, {}, "方位線"},
        {{"-h"}, Action::Print, 0, {}, "--version"},
        {{"--bogus"}, Action::Fail, 2, {}, "--help"},
        {{"a.bmp", "b.bmp"}, Action::Fail, 2, {}, "開くファイルは一つだけです。"},
    };
    for (const Case& c : cases) {
        // Each failure is labelled with the arguments of its row, because all rows run inside one
        // test.
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        // The list starts with a program name, as argv does, so the rows list only what follows
        // it.
        const CommandLine line = CommandLine::parse(QStringList{"zenov2"} + c.arguments);
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.exitCode, c.exitCode);
        EXPECT_EQ(line.file, c.file);
        // On a failure the whole text is printed, so the missing fragment can be seen in context.
        EXPECT_TRUE(line.text.contains(c.textHolds)) << line.text.toStdString();
    }
}

// Every test gets a new window, created after the shipped Default.sen is installed. If installing
// fails, the fatal assertion in SetUp stops the test before its body runs.
class CommandLineOpen : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(TestData::installShipped(QStringLiteral("Default.sen")));
        window = std::make_unique<MainWindow>();
        // Cleared after the window is built, so nothing reported while it starts up is counted by
        // the tests.
        feedback.clear();
    }

    // Declared before window, so it is constructed first and destroyed after the window.
    ScriptedFeedback feedback;
    std::unique_ptr<MainWindow> window;
};

// The picture is saved and opened under a bare relative name while the current folder is the
// program folder. The history must still record the absolute path.
TEST_F(CommandLineOpen, APictureOpensAsThePlanAndJoinsTheHistory) {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QString saved = QDir::currentPath();
    // The relative name "plan.bmp" resolves against this folder both when it is saved and when it
    // is opened.
    QDir::setCurrent(TestData::programFolder());
    ASSERT_TRUE(image.save(QStringLiteral("plan.bmp"), "BMP"));
    CommandLine::open(*window, QStringLiteral("plan.bmp"));
    // The old folder is restored at once, so the later checks and the other tests run in the usual
    // folder.
    QDir::setCurrent(saved);

    // The expected history entry is the full path built from the program folder, not the name that
    // was typed.
    const QString path = TestData::programFolder() + QStringLiteral("plan.bmp");
    EXPECT_EQ(window->plan().size(), QSize(40, 30));
    EXPECT_EQ(window->plans()->lastFile(), path);
    // The file that was opened shows up as the last entry of the file menu.
    const QList<QAction*> items = part<QMenu>(window, "fileMenu")->actions();
    EXPECT_TRUE(items.last()->text().contains(QStringLiteral("plan.bmp")));
}

// A .SEN file in the program folder, opened by its full path, becomes the line set of that name.
// Its marked cell comes back, and no message is shown.
TEST_F(CommandLineOpen, ASenFileOpensAsTheLineSetOfThatName) {
    LineTableModel model;
    LineRows::numberRows(model);
    LineRows::setHeader(model, LineRows::columnNames);
    // "12" in row 1, column 1 marks this file, so the loaded table can be checked against it.
    model.setCell(1, 1, QStringLiteral("12"));
    ASSERT_TRUE(SenFile::write(model, TestData::programFolder() + QStringLiteral("Mine.SEN")));
    CommandLine::open(*window, TestData::programFolder() + QStringLiteral("Mine.SEN"));
    EXPECT_EQ(window->work().lineSetName(), QStringLiteral("Mine.SEN"));
    EXPECT_EQ(window->work().lineTable().cell(1, 1), QStringLiteral("12"));
    // A file found where it is named produces no message or box at all.
    EXPECT_TRUE(feedback.shown.empty());
}

// A line set received by mail is opened where it lies; a name found nowhere says so and
// leaves the lines and the title as they were.
TEST_F(CommandLineOpen, ASenFileElsewhereLoadsWhereItLies) {
    // The temporary folder is removed when it goes out of scope; the test stops if it could not be
    // made.
    QTemporaryDir mail;
    ASSERT_TRUE(mail.isValid());
    // Writes a minimal line table whose first angle is different for each file, so cell(1, 1)
    // shows which file was loaded.
    const auto writeSet = [](const QString& path, const QString& firstAngle) {
        LineTableModel model;
        LineRows::numberRows(model);
        LineRows::setHeader(model, LineRows::columnNames);
        model.setCell(1, 1, firstAngle);
        return SenFile::write(model, path);
    };
    // Mailed.sen exists only in the temporary folder.
    ASSERT_TRUE(writeSet(mail.path() + QStringLiteral("/Mailed.sen"), QStringLiteral("33")));
    // Both.sen exists in both folders, with 44 in the temporary folder and 55 in the data folder,
    // so the loaded angle shows which copy won.
    ASSERT_TRUE(writeSet(mail.path() + QStringLiteral("/Both.sen"), QStringLiteral("44")));
    ASSERT_TRUE(
        writeSet(TestData::programFolder() + QStringLiteral("Both.sen"), QStringLiteral("55")));
    // Here.sen exists only in the data folder.
    ASSERT_TRUE(
        writeSet(TestData::programFolder() + QStringLiteral("Here.sen"), QStringLiteral("66")));

    // The rows run in order on one window, so the last row expects what the row before it left:
    // Gone.sen is found nowhere, and the line set stays Here.sen with angle 66.
    const struct {
        QString file;
        QString name;  // the line set afterwards
        QString angle; // its first angle
        QString message;
    } cases[] = {
        {mail.path() + QStringLiteral("/Mailed.sen"),
         QStringLiteral("Mailed.sen"),
         QStringLiteral("33"),
         {}},
        // The file given wins over the data folder's of the same name.
        {mail.path() + QStringLiteral("/Both.sen"),
         QStringLiteral("Both.sen"),
         QStringLiteral("44"),
         {}},
        // Not where it is named: the data folder's of that name, as before.
        {mail.path() + QStringLiteral("/Here.sen"),
         QStringLiteral("Here.sen"),
         QStringLiteral("66"),
         {}},
        {mail.path() + QStringLiteral("/Gone.sen"), QStringLiteral("Here.sen"),
         QStringLiteral("66"), mail.path() + QStringLiteral("/Gone.sen が見つかりません。")},
    };
    for (const auto& c : cases) {
        // Cleared for each row, so messages() holds only that row's output.
        feedback.clear();
        CommandLine::open(*window, c.file);
        EXPECT_EQ(window->work().lineSetName(), c.name) << c.file.toStdString();
        EXPECT_EQ(window->work().lineTable().cell(1, 1), c.angle) << c.file.toStdString();
        // The title shows the line set's name in square brackets, e.g. "[Here.sen]".
        EXPECT_TRUE(window->windowTitle().contains(u'[' + c.name + u']'))
            << window->windowTitle().toStdString();
        // An empty message means nothing may be reported; otherwise exactly one message, naming
        // the full missing path.
        EXPECT_EQ(feedback.messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message})
            << c.file.toStdString();
    }
}

} // namespace
