// The real feedback seam as the program's windows use it: the look of its boxes, the filters
// of its file dialogs and the help viewer. Boxes and dialogs are built, never shown.
#include "platform/Feedback.h"
#include "platform/AppInfo.h"
#include "platform/DataFolder.h"
#include "support/TestData.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Each box kind is built without a parent and never shown, then checked for its icon, its standard
// buttons, the program title as caption and the text passed in. Only Message has no icon; Confirm
// pairs Question with Yes and No, and Error pairs Critical with a lone Ok.
TEST(FeedbackBoxes, PlainMessageHasNoIcon) {
    struct Case {
        Feedback::Box kind;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
    } cases[] = {
        {Feedback::Box::Message, QMessageBox::NoIcon, QMessageBox::Ok},
        {Feedback::Box::Confirm, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No},
        {Feedback::Box::Error, QMessageBox::Critical, QMessageBox::Ok},
    };
    for (const Case& c : cases) {
        const auto box = Feedback::makeBox(nullptr, c.kind, QStringLiteral("本文"));
        EXPECT_EQ(box->icon(), c.icon) << int(c.kind);
        EXPECT_EQ(box->standardButtons(), c.buttons) << int(c.kind);
        EXPECT_EQ(box->windowTitle(), AppInfo::title());
        EXPECT_EQ(box->text(), QStringLiteral("本文"));
    }
}

// Names the dialog lists in a folder holding the given files.
QStringList listed(QFileDialog& dialog, const QString& folder) {
    // A native dialog has no model child. The one-item marker list then makes the caller's
    // comparison fail with a readable value instead of a null dereference.
    auto* model = dialog.findChild<QFileSystemModel*>();
    if (!model)
        return {QStringLiteral("no model")};
    // The directory is set first so the model starts reading the folder before the index below is
    // taken.
    dialog.setDirectory(folder);
    const QModelIndex root = model->index(folder);
    // The folder is read in the background; the files come in batches.
    QElapsedTimer waited;
    waited.start();
    // Starting at -1 means the first round can never count as settled. The loop stops after a 50
    // ms round in which a nonzero count did not change: counts 0, 3, 5, 5 end in the fourth round.
    // An empty folder runs the full 3000 ms and yields an empty list.
    int rows = -1;
    while (waited.elapsed() < 3000) {
        if (model->canFetchMore(root))
            model->fetchMore(root);
        QTest::qWait(50);
        if (model->rowCount(root) > 0 && model->rowCount(root) == rows)
            break; // no more came in the last round
        rows = model->rowCount(root);
    }
    QStringList names;
    for (int row = 0; row < model->rowCount(root); ++row)
        names << model->index(row, 0, root).data().toString();
    names.sort();
    return names;
}

// The pipe-separated filter alternates a description with its patterns. The type list must show
// the descriptions alone, and the files listed follow the first entry's pattern in any letter
// case. For example, "*.BMP" lists a.bmp, b.BMP and c.Bmp, while the "(*.*)" inside a description
// widens nothing, so d.txt and e.sen stay out.
TEST(FeedbackFileDialogs, FilterTextShownOnceAndExtensionsInAnyCase) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const char* name : {"a.bmp", "b.BMP", "c.Bmp", "d.txt", "e.sen"})
        ASSERT_TRUE(TestData::writeBytes(folder.filePath(QString::fromLatin1(name)), "x"));

    struct Case {
        QString filter;
        bool save;
        QStringList shown;
        QStringList firstListed;
    } cases[] = {
        {"BMP File (*.bmp)|*.bmp|All Files (*.*)|*.*",
         false,
         {"BMP File (*.bmp)", "All Files (*.*)"},
         {"a.bmp", "b.BMP", "c.Bmp"}},
        {"BMP Files (*.*)|*.BMP", true, {"BMP Files (*.*)"}, {"a.bmp", "b.BMP", "c.Bmp"}},
        {"線設定ﾌｧｲﾙ(*.sen)|*.sen", true, {"線設定ﾌｧｲﾙ(*.sen)"}, {"e.sen"}},
    };
    for (const Case& c : cases) {
        Feedback::FileDialogOptions options;
        options.filter = c.filter;
        const auto dialog = Feedback::makeFileDialog(nullptr, options, c.save);
        // Qt's own widget dialog is needed so that the "fileTypeCombo" and the file model can be
        // looked up by name.
        dialog->setOption(QFileDialog::DontUseNativeDialog, true);
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(types, nullptr);
        QStringList shown;
        for (int i = 0; i < types->count(); ++i)
            shown << types->itemText(i);
        EXPECT_EQ(shown, c.shown) << c.filter.toStdString();
        EXPECT_EQ(listed(*dialog, folder.path()), c.firstListed) << c.filter.toStdString();
    }
}

// A bare name typed in the save dialog gets the extension of the filter shown.
TEST(FeedbackFileDialogs, SaveExtensionFollowsTheFilter) {
    Feedback::FileDialogOptions options;
    options.filter = QStringLiteral("BMP Files (*.*)|*.BMP|PNG Files (*.png)|*.PNG|"
                                    "JPEG Files (*.jpg)|*.JPG;*.JPEG|All (*.*)|*.*");
    options.defaultExt = QStringLiteral("bmp");
    const auto dialog = Feedback::makeFileDialog(nullptr, options, true);
    // Before any filter is picked, the suffix is the options' defaultExt. Each filterSelected then
    // sets it to the first extension of that filter's pattern in lower case, so "*.JPG;*.JPEG"
    // gives "jpg".
    Feedback::followFilterExtension(dialog.get(), options);
    EXPECT_EQ(dialog->defaultSuffix(), "bmp");
    const QStringList filters = Feedback::qtFilters(options.filter);
    const char* const expected[] = {"bmp", "png", "jpg", "jpg"}; // "*.*" names none: kept
    // Index 3 comes right after 2 to show that "All (*.*)", which names no extension, keeps the
    // "jpg" left by JPEG. Index 0 comes last and returns the suffix to "bmp".
    for (int i : {1, 2, 3, 0}) {
        emit dialog->filterSelected(filters.at(i));
        EXPECT_EQ(dialog->defaultSuffix(), expected[i]) << i;
    }
}

// The real dialog: a type picked from its list and a name typed, as a user does it. A bare
// name takes the picked type's extension; a typed extension stays.
TEST(FeedbackFileDialogs, BareNameTakesTheTypePickedInTheDialog) {
    QTemporaryDir folder;
    Feedback::FileDialogOptions options;
    options.filter = QStringLiteral("BMP Files (*.*)|*.BMP|PNG Files (*.png)|*.PNG|"
                                    "JPEG Files (*.jpg)|*.JPG;*.JPEG");
    options.defaultExt = QStringLiteral("bmp");
    options.initialDir = folder.path();
    struct Case {
        int type; // the list's entry picked, from 0
        const char* typed;
        const char* chosen;
        // Counts from 1: picking list entry 1 (PNG) gives 2.
        int filterIndex;
    } cases[] = {
        {1, "s7", "s7.png", 2},     {2, "s7", "s7.jpg", 3},   {0, "s7", "s7.bmp", 1},
        {1, "s7.bmp", "s7.bmp", 2}, {2, "a.PNG", "a.PNG", 3},
    };
    for (const Case& c : cases) {
        const auto dialog = Feedback::makeFileDialog(nullptr, options, true);
        dialog->setOption(QFileDialog::DontUseNativeDialog, true);
        Feedback::followFilterExtension(dialog.get(), options);
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(types && name);
        types->setCurrentIndex(c.type);
        // setCurrentIndex does not emit activated, which Qt sends only on user interaction, so it
        // is emitted here to run the dialog's reaction to a pick.
        emit types->activated(c.type);
        name->setText(QString::fromUtf8(c.typed));
        // Called by name through the meta-object system, so the dialog's own accept handling turns
        // the typed text into a path without a shown dialog.
        QMetaObject::invokeMethod(dialog.get(), "accept");
        ASSERT_EQ(dialog->result(), QDialog::Accepted) << c.typed;
        const Feedback::SaveChoice choice = Feedback::closedSaveChoice(dialog.get(), options);
        // The last two cases keep a typed extension even when it differs from the pick, letter
        // case included: "a.PNG" typed under JPEG stays "a.PNG".
        EXPECT_EQ(choice.fileName, folder.path() + u'/' + QString::fromUtf8(c.chosen))
            << c.type << " " << c.typed;
        EXPECT_EQ(choice.filterIndex, c.filterIndex) << c.type << " " << c.typed;
    }
}

// The help viewer is started through the shell; a failed start is reported, not swallowed.
class HelpViewerStub : public Feedback {
public:
    bool opens = true;
    QStringList urls;
    QStringList messages;
    // Records each URL and returns opens without starting any process. The callback is ignored, so
    // no later failure can arrive.
    bool startHelpViewer(const QString& url, const std::function<void()>&) override {
        urls << url;
        return opens;
    }
    void message(QWidget*, const QString& text) override { messages << text; }
};

// xdg-open that starts and then fails (no viewer installed) is reported when it ends, and
// the window is not held up meanwhile; one that succeeds says nothing.
TEST(FeedbackHelp, ViewerStarterThatFailsLaterIsReported) {
    // The help file must exist; when it is missing, showHelp reports it and starts nothing, as the
    // next test shows.
    ASSERT_TRUE(TestData::writeBytes(DataFolder::helpFilePath(), "<html></html>"));
    QTemporaryDir bin;
    // A script named xdg-open is put first on PATH below. The default startHelpViewer, which
    // Recorder does not override, then runs this script in place of any system one.
    const QString script = bin.filePath(QStringLiteral("xdg-open"));
    const QString seen = bin.filePath(QStringLiteral("seen"));
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin.path()) + ':' + oldPath);
    struct Recorder : Feedback {
        QStringList messages;
        void message(QWidget*, const QString& text) override { messages << text; }
    } recorder;
    Feedback::install(&recorder);
    for (int exitCode : {3, 0}) {
        // The script writes its first argument to the seen file, sleeps 0.3 s and exits with the
        // case's code: 3 for failure, 0 for success. The sleep outlasts the 250 ms bound below, so
        // a showHelp that waited for the process would fail that check.
        ASSERT_TRUE(TestData::writeBytes(
            script, QStringLiteral("#!/bin/sh\necho \"$1\" > '%1'\nsleep 0.3\nexit %2\n")
                        .arg(seen)
                        .arg(exitCode)
                        .toUtf8()));
        ASSERT_TRUE(QFile::setPermissions(script, QFile::ReadOwner | QFile::ExeOwner));
        QFile::remove(seen);
        recorder.messages.clear();
        QElapsedTimer started;
        started.start();
        recorder.showHelp(nullptr, 40040);
        EXPECT_LT(started.elapsed(), 250) << exitCode; // not waited for
        EXPECT_TRUE(recorder.messages.isEmpty()) << exitCode;
        // Events are processed until the script has written the file and at least 1500 ms have
        // passed, which leaves time for the exit after 0.3 s to be reported. A message ends the
        // wait early, and 10 s caps it. For exit code 0 the full wait shows that no message comes.
        while (!QFile::exists(seen) || started.elapsed() < 1500) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            if (!recorder.messages.isEmpty() || started.elapsed() > 10000)
                break;
        }
        EXPECT_EQ(recorder.messages,
                  exitCode ? QStringList{Feedback::helpViewerFailedMessage()} : QStringList{})
            << exitCode;
        EXPECT_TRUE(TestData::readBytes(seen).trimmed().endsWith("ZENOV2.html#context-40040"));
    }
    Feedback::install(nullptr);
    qputenv("PATH", oldPath);
}

// Three steps with the stub. A start that succeeds records one URL and says nothing. A failed
// start gives the failure message. A missing help file gives a message naming its path, with no
// attempt to start a viewer.
TEST(FeedbackHelp, ViewerThatCannotStartIsReported) {
    ASSERT_TRUE(TestData::writeBytes(DataFolder::helpFilePath(), "<html></html>"));
    HelpViewerStub stub;
    stub.showHelp(nullptr, 10000);
    ASSERT_EQ(stub.urls.size(), 1);
    EXPECT_TRUE(stub.urls[0].endsWith(QStringLiteral("ZENOV2.html#context-10000")));
    EXPECT_TRUE(stub.messages.isEmpty());

    stub.opens = false;
    stub.showHelp(nullptr, 40040);
    EXPECT_EQ(stub.messages, QStringList{Feedback::helpViewerFailedMessage()});

    QFile::remove(DataFolder::helpFilePath());
    stub.messages.clear();
    stub.showHelp(nullptr, 10000);
    // Still 2 from the first two calls, because the third call never reached startHelpViewer.
    EXPECT_EQ(stub.urls.size(), 2) << "no viewer for a missing file";
    ASSERT_EQ(stub.messages.size(), 1);
    EXPECT_TRUE(stub.messages[0].contains(DataFolder::helpFilePath()));
}

} // namespace
