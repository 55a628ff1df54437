// How a plan comes in through the window's commands: by extension in any case, with the
// reader's own message for a file it cannot take, which then changes nothing.
#include "app/PlanCommands.h"
#include "app/MainWindow.h"
#include "plan/PictureReader.h"
#include "plan/metafile/MetafilePlayer.h"
#include "support/PictureFixtures.h"
#include "support/ScriptedFeedback.h"
#include "support/TestData.h"
#include "work/WorkModel.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

using PictureFixtures::encoded;

QImage solid(int w, int h, QColor color) {
    return PictureFixtures::halves({w, h}, color, color);
}

// A window that already shows a plan, to see that failures leave it alone. It is never shown.
class PlanCommandsTest : public testing::Test {
protected:
    // Every test starts with a 7 x 5 green plan already taken, so each failure can be checked
    // against it. Feedback is cleared afterwards so that anything said while taking it is not
    // counted.
    void SetUp() override {
        folder = TestData::programFolder();
        original = solid(7, 5, Qt::green);
        plans().takePicture(PictureFixtures::readOf(original), {});
        feedback.clear();
    }

    QString path(const QString& name) const { return folder + name; }
    PlanCommands& plans() const { return *window->plans(); }
    const QImage& picture() const { return window->plan(); }

    ScriptedFeedback feedback;
    // Feedback is declared before the window, so it is built before the window and destroyed after
    // it.
    std::unique_ptr<MainWindow> window = std::make_unique<MainWindow>();
    QImage original;
    QString folder;
};

TEST_F(PlanCommandsTest, LoadsByExtensionInAnyCase) {
    const QImage plan = solid(30, 20, Qt::red);
    // The mixed-case extensions "BmP" and "ICO" check that the extension is matched regardless of
    // case.
    ASSERT_TRUE(TestData::writeBytes(path("plan.BmP"), encoded(plan, "bmp")));
    ASSERT_TRUE(TestData::writeBytes(path("icon.ICO"), encoded(solid(16, 16, Qt::blue), "ico")));

    // Two successful loads must give exactly two planChanged signals.
    QSignalSpy changed(&window->work(), &WorkModel::planChanged);
    EXPECT_TRUE(plans().loadPicture(path("plan.BmP")));
    EXPECT_EQ(picture().size(), QSize(30, 20));
    EXPECT_EQ(picture().pixelColor(3, 3), QColor(Qt::red));

    EXPECT_TRUE(plans().loadPicture(path("icon.ICO")));
    EXPECT_EQ(picture().size(), QSize(16, 16));
    // The colours are compared as rgb() values, so only the colour channels count and not alpha or
    // colour spec.
    EXPECT_EQ(picture().pixelColor(8, 8).rgb(), QColor(Qt::blue).rgb());
    EXPECT_EQ(changed.count(), 2);
    EXPECT_TRUE(feedback.shown.empty());
    // A null override cursor means any busy cursor set during the load was taken down again.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(PlanCommandsTest, FailedLoadsShowTheirMessageAndKeepThePicture) {
    const QByteArray jpeg = encoded(solid(10, 10, Qt::red), "jpg");
    ASSERT_TRUE(TestData::writeBytes(path("photo.psd"), jpeg));
    ASSERT_TRUE(TestData::writeBytes(path("photo.bmp"), jpeg)); // wrong content
    ASSERT_TRUE(TestData::writeBytes(path("empty.bmp"), QByteArray()));
    QByteArray cut = encoded(solid(40, 40, Qt::red), "bmp");
    cut.truncate(30); // header torn off in the middle
    ASSERT_TRUE(TestData::writeBytes(path("torn.bmp"), cut));
    ASSERT_TRUE(TestData::writeBytes(path("bad.ico"), QByteArray("not an icon")));
    // This is a directory with a picture extension, which must fail as a file that cannot be
    // opened.
    ASSERT_TRUE(QDir().mkpath(path("folder.bmp")));

    // An unknown extension such as .psd gives the extension message whether or not the file
    // exists, so the extension is judged first. A missing .jpg or .pdf gets the cannot-open
    // message naming the full path instead. A name with no extension reports ".".
    struct Case {
        QString file;
        QString message;
    } cases[] = {
        {path("photo.psd"), "拡張子 .psd の画像形式は処理できません"},
        {path("missing.psd"), "拡張子 .psd の画像形式は処理できません"},
        {path("missing.jpg"), "ファイル " + path("missing.jpg") + " は開けません"},
        {path("missing.pdf"), "ファイル " + path("missing.pdf") + " は開けません"},
        {path("folder.bmp"), "ファイル " + path("folder.bmp") + " は開けません"},
        {path("noextension"), "拡張子 . の画像形式は処理できません"},
        {path("photo.bmp"), "ビットマップイメージが不正です"},
        {path("empty.bmp"), "ビットマップイメージが不正です"},
        {path("torn.bmp"), "ビットマップイメージが不正です"},
        {path("missing.bmp"), "ファイル " + path("missing.bmp") + " は開けません"},
        {path("bad.ico"), "アイコンイメージが不正です"},
    };
    // One spy watches all the cases, since no failed load may change the plan.
    QSignalSpy changed(&window->work(), &WorkModel::planChanged);
    for (const Case& c : cases) {
        feedback.clear();
        EXPECT_FALSE(plans().loadPicture(c.file)) << c.file.toStdString();
        EXPECT_EQ(feedback.messages(), QStringList{c.message}) << c.file.toStdString();
        // Each failure raises exactly one error.
        EXPECT_EQ(feedback.count("error"), 1);
        EXPECT_EQ(picture(), original) << c.file.toStdString();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "hourglass left on";
    }
    EXPECT_EQ(changed.count(), 0);
}

// A bitmap whose pixel data falls short of what its header promises is damaged, not a
// picture with black or stale rows at the bottom.
TEST_F(PlanCommandsTest, BitmapShorterThanItsHeaderIsDamaged) {
    // A 40 x 30 bitmap at 3 bytes per pixel has rows of 120 bytes with no padding. That makes 3600
    // bytes of pixels after the 54-byte header.
    const QByteArray whole = encoded(solid(40, 30, Qt::red), "bmp"); // 24 bit, rows of 120 bytes
    // With one byte per pixel, a row 33 pixels wide is padded to 36 bytes.
    QImage indexed = solid(33, 9, Qt::blue).convertToFormat(QImage::Format_Indexed8);
    const QByteArray paletted = encoded(indexed, "bmp");
    QByteArray wider = whole;
    // Byte 18 of a BMP file is the low byte of the width. At 41 columns a row needs 124 bytes, so
    // 30 rows need 3720 bytes, more than the 3600 present.
    wider[18] = char(41); // the header claims 41 columns over data for 40
    // Cutting 120 bytes removes one row, 15 * 120 removes half the rows, and 54 bytes leaves only
    // the header. The paletted cut of 36 removes one padded row.
    struct Case {
        const char* name;
        QByteArray bytes;
        bool loads;
    } cases[] = {
        {"whole.bmp", whole, true},
        {"paletted.bmp", paletted, true},
        {"lastbyte.bmp", whole.left(whole.size() - 1), false},
        {"onerow.bmp", whole.left(whole.size() - 120), false},
        {"halfrows.bmp", whole.left(whole.size() - 15 * 120), false},
        {"headeronly.bmp", whole.left(54), false},
        {"palettedcut.bmp", paletted.left(paletted.size() - 36), false},
        {"wider.bmp", wider, false},
    };
    for (const Case& c : cases) {
        const QString file = path(QString::fromLatin1(c.name));
        ASSERT_TRUE(TestData::writeBytes(file, c.bytes));
        feedback.clear();
        // The original is taken again before each case, because a loading case replaces it.
        plans().takePicture(PictureFixtures::readOf(original), {});
        EXPECT_EQ(plans().loadPicture(file), c.loads) << c.name;
        if (c.loads) {
            EXPECT_TRUE(feedback.shown.empty()) << c.name;
            continue;
        }
        EXPECT_EQ(feedback.messages(), QStringList{"ビットマップイメージが不正です"}) << c.name;
        EXPECT_EQ(picture(), original) << c.name;
        // The reader itself must mark the file damaged, not only the command.
        EXPECT_TRUE(PictureReader::readPicture(file).damaged) << c.name;
    }
}

TEST_F(PlanCommandsTest, MetafileErrorsAreShownAsThePlayerGivesThem) {
    const QByteArray garbage("\x01\x02\x03 definitely not a metafile");
    ASSERT_TRUE(TestData::writeBytes(path("broken.EMF"), garbage));
    ASSERT_TRUE(TestData::writeBytes(path("broken.wmf"), garbage));
    // The player's own message is asked for directly. If it gives none, only the message count is
    // checked.
    const QString playerError = MetafilePlayer::render(garbage).error;

    // The uppercase "EMF" and lowercase "wmf" both have to reach the metafile player.
    for (const QString name : {"broken.EMF", "broken.wmf"}) {
        feedback.clear();
        EXPECT_FALSE(plans().loadPicture(path(name)));
        ASSERT_EQ(feedback.messages().size(), 1);
        if (!playerError.isEmpty()) {
            EXPECT_EQ(feedback.messages().first(), playerError);
        }
        EXPECT_EQ(picture(), original);
    }
}

// The clipboard holds text only, so pasting must fail without any message or signal.
TEST_F(PlanCommandsTest, PasteWithTextAloneChangesNothing) {
    QGuiApplication::clipboard()->setText("only text");
    QSignalSpy changed(&window->work(), &WorkModel::planChanged);
    EXPECT_FALSE(plans().pastePicture());
    EXPECT_EQ(picture(), original);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(feedback.shown.empty());
}

TEST_F(PlanCommandsTest, PasteTakesTheClipboardBitmap) {
    const QImage pasted = solid(50, 40, QColor(200, 100, 0));
    QGuiApplication::clipboard()->setImage(pasted);
    EXPECT_TRUE(plans().pastePicture());
    // The clipboard can return another format, so the plan is converted to RGB32 before comparing.
    EXPECT_EQ(picture().convertToFormat(QImage::Format_RGB32), pasted);
}

} // namespace
