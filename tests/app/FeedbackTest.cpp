// The real feedback seam as the program's windows use it: the look of its boxes, the filters
// of its file dialogs and the help viewer. Boxes and dialogs are built, never shown.
#include "platform/Feedback.h"
#include "platform/AppInfo.h"
#include "platform/DataFolder.h"
#include "support/TestData.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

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
    auto* model = dialog.findChild<QFileSystemModel*>();
    if (!model)
        return {QStringLiteral("no model")};
    dialog.setDirectory(folder);
    const QModelIndex root = model->index(folder);
    // The folder is read in the background; the files come in batches.
    QElapsedTimer waited;
    waited.start();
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
    Feedback::followFilterExtension(dialog.get(), options);
    EXPECT_EQ(dialog->defaultSuffix(), "bmp");
    const QStringList filters = Feedback::qtFilters(options.filter);
    const char* const expected[] = {"bmp", "png", "jpg", "jpg"}; // "*.*" names none: kept
    for (int i : {1, 2, 3, 0}) {
        emit dialog->filterSelected(filters.at(i));
        EXPECT_EQ(dialog->defaultSuffix(), expected[i]) << i;
    }
}

// The help viewer is started through the shell; a failed start is reported, not swallowed.
class HelpViewerStub : public Feedback {
public:
    bool opens = true;
    QStringList urls;
    QStringList messages;
    bool openUrl(const QString& url) override {
        urls << url;
        return opens;
    }
    void message(QWidget*, const QString& text) override { messages << text; }
};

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
    EXPECT_EQ(stub.urls.size(), 2) << "no viewer for a missing file";
    ASSERT_EQ(stub.messages.size(), 1);
    EXPECT_TRUE(stub.messages[0].contains(DataFolder::helpFilePath()));
}

} // namespace
