/*
 * Tests that ImageDocument loads, saves, copies and pastes pictures, and that each failure is told
 * once through feedback. The fixture starts every test from a shown 7 by 5 green picture and a
 * ScriptedFeedback whose messages are checked, so a failed load, save or paste can be seen to
 * leave that picture, the pictureChanged signal and the override cursor untouched. Load cases
 * write encoded or deliberately cut bytes under chosen names and expect an exact message for each.
 * Save cases go through exportComposite to a file or the clipboard, or through writeBmp to a
 * buffer, and compare the results by pixels after reading them back.
 */
#include "plan/ImageDocument.h"
#include "plan/PictureReader.h"
#include "plan/metafile/MetafilePlayer.h"
#include "support/ScriptedFeedback.h"
#include "support/TestData.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Always Format_RGB32, so pictures read back are compared only after conversion to that format.
QImage solid(int w, int h, QColor color) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// Encodes the image in memory with Qt's own writer for the named format, giving the file bytes
// that the tests write out or put on mime data.
QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A document that already shows a picture, to see that failures leave it alone.
class ImageDocumentTest : public testing::Test {
protected:
    // Every test starts from this shown picture, and failed loads, saves and pastes must leave it
    // equal to original.
    void SetUp() override {
        folder = TestData::programFolder();
        original = solid(7, 5, Qt::green);
        document.setPicture(original);
    }

    QString path(const QString& name) const { return folder + name; }

    ScriptedFeedback feedback;
    ImageDocument document;
    QImage original;
    QString folder;
};

// Mixed-case extensions, .BmP and .ICO, must still pick the bitmap and icon readers. Each success
// emits pictureChanged once, so two loads give a count of 2, with no message shown and no busy
// cursor left set.
TEST_F(ImageDocumentTest, LoadsByExtensionInAnyCase) {
    const QImage plan = solid(30, 20, Qt::red);
    ASSERT_TRUE(TestData::writeBytes(path("plan.BmP"), encoded(plan, "bmp")));
    ASSERT_TRUE(TestData::writeBytes(path("icon.ICO"), encoded(solid(16, 16, Qt::blue), "ico")));

    QSignalSpy changed(&document, &ImageDocument::pictureChanged);
    EXPECT_TRUE(document.loadPicture(path("plan.BmP")));
    EXPECT_EQ(document.picture().size(), QSize(30, 20));
    EXPECT_EQ(document.picture().pixelColor(3, 3), QColor(Qt::red));

    EXPECT_TRUE(document.loadPicture(path("icon.ICO")));
    EXPECT_EQ(document.picture().size(), QSize(16, 16));
    // rgb() compares only the colour channels, whatever alpha or colour form the icon comes back
    // in.
    EXPECT_EQ(document.picture().pixelColor(8, 8).rgb(), QColor(Qt::blue).rgb());
    EXPECT_EQ(changed.count(), 2);
    EXPECT_TRUE(feedback.shown.empty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Three kinds of failure are kept apart. An extension with no reader is reported by its extension
// even when the file is missing, and as a bare dot when there is none. A missing file or a folder
// cannot be opened. Content that does not match its extension gets the bitmap or icon reader's own
// message.
TEST_F(ImageDocumentTest, FailedLoadsShowTheirMessageAndKeepThePicture) {
    const QByteArray jpeg = encoded(solid(10, 10, Qt::red), "jpg");
    ASSERT_TRUE(TestData::writeBytes(path("photo.psd"), jpeg));
    ASSERT_TRUE(TestData::writeBytes(path("photo.bmp"), jpeg)); // wrong content
    ASSERT_TRUE(TestData::writeBytes(path("empty.bmp"), QByteArray()));
    QByteArray cut = encoded(solid(40, 40, Qt::red), "bmp");
    // 30 bytes keep the 14-byte file header and cut the 40-byte info header off after 16 of its
    // bytes.
    cut.truncate(30); // header torn off in the middle
    ASSERT_TRUE(TestData::writeBytes(path("torn.bmp"), cut));
    ASSERT_TRUE(TestData::writeBytes(path("bad.ico"), QByteArray("not an icon")));
    // A folder named like a bitmap, which must be reported as a file that cannot be opened.
    ASSERT_TRUE(QDir().mkpath(path("folder.bmp")));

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
    QSignalSpy changed(&document, &ImageDocument::pictureChanged);
    // Feedback is cleared before each case so that exactly one error per load is checked, and the
    // cursor must be unset after every failure, not only at the end.
    for (const Case& c : cases) {
        feedback.clear();
        EXPECT_FALSE(document.loadPicture(c.file)) << c.file.toStdString();
        EXPECT_EQ(feedback.messages(), QStringList{c.message}) << c.file.toStdString();
        EXPECT_EQ(feedback.count("error"), 1);
        EXPECT_EQ(document.picture(), original) << c.file.toStdString();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "hourglass left on";
    }
    // Not one of the failed loads may emit pictureChanged.
    EXPECT_EQ(changed.count(), 0);
}

// A bitmap whose pixel data falls short of what its header promises is damaged, not a
// picture with black or stale rows at the bottom.
TEST_F(ImageDocumentTest, BitmapShorterThanItsHeaderIsDamaged) {
    // 40 pixels of 3 bytes make 120 per row, already a multiple of 4, so 30 rows give 3600 bytes
    // of pixels after the 54-byte header. Cutting 120 drops one row, cutting 15 × 120 drops half
    // the rows, and left(54) keeps the headers alone.
    const QByteArray whole = encoded(solid(40, 30, Qt::red), "bmp"); // 24 bit, rows of 120 bytes
    // 33 one-byte pixels are padded to 36 per row, so palettedcut, 36 bytes short, loses exactly
    // its last row.
    QImage indexed = solid(33, 9, Qt::blue).convertToFormat(QImage::Format_Indexed8);
    const QByteArray paletted = encoded(indexed, "bmp");
    QByteArray wider = whole;
    // Byte 18 is the low byte of the width in the info header. At 41 columns each row needs 123
    // bytes, padded to 124, and 30 rows need 3720 bytes against the 3600 the file holds.
    wider[18] = char(41); // the header claims 41 columns over data for 40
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
        // The picture is reset every round, so a case that loads does not become the picture the
        // next failing case must keep.
        document.setPicture(original);
        EXPECT_EQ(document.loadPicture(file), c.loads) << c.name;
        if (c.loads) {
            EXPECT_TRUE(feedback.shown.empty()) << c.name;
            continue;
        }
        EXPECT_EQ(feedback.messages(), QStringList{"ビットマップイメージが不正です"}) << c.name;
        EXPECT_EQ(document.picture(), original) << c.name;
        // Besides showing the message, the reader itself must flag the file as damaged.
        EXPECT_TRUE(PictureReader::readPicture(file).damaged) << c.name;
    }
}

// The expected text is what the player gives for the same bytes. When it gives no error, only the
// single message and the kept picture are checked.
TEST_F(ImageDocumentTest, MetafileErrorsAreShownAsThePlayerGivesThem) {
    const QByteArray garbage("\x01\x02\x03 definitely not a metafile");
    ASSERT_TRUE(TestData::writeBytes(path("broken.EMF"), garbage));
    ASSERT_TRUE(TestData::writeBytes(path("broken.wmf"), garbage));
    const QString playerError = MetafilePlayer::render(garbage).error;

    // Both extensions, one in upper case, must reach the metafile player.
    for (const QString name : {"broken.EMF", "broken.wmf"}) {
        feedback.clear();
        EXPECT_FALSE(document.loadPicture(path(name)));
        ASSERT_EQ(feedback.messages().size(), 1);
        if (!playerError.isEmpty()) {
            EXPECT_EQ(feedback.messages().first(), playerError);
        }
        EXPECT_EQ(document.picture(), original);
    }
}

// withBmpExtension adds .bmp only to a name with no extension or with a bare trailing dot. A dot
// in a folder name, as in my.dir, does not count, and an empty name stays empty.
TEST(ImageDocumentNames, SaveAddsBmpOnlyToABareName) {
    struct Case {
        QString typed;
        QString saved;
    } cases[] = {
        {"/tmp/plan", "/tmp/plan.bmp"},
        {"/tmp/plan.", "/tmp/plan.bmp"},
        {"/tmp/plan.BMP", "/tmp/plan.BMP"},
        {"/tmp/plan.png", "/tmp/plan.png"},
        {"/tmp/my.dir/plan", "/tmp/my.dir/plan.bmp"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImageDocument::withBmpExtension(c.typed), c.saved) << c.typed.toStdString();
}

// The target already holds 5000 unrelated bytes. The export must replace them without a question,
// and the file must read back pixel for pixel, including the single (1, 2, 3) pixel at (5, 6).
TEST_F(ImageDocumentTest, SavedBmpReadsBackAndReplacesWithoutQuestion) {
    QImage composite = solid(33, 21, Qt::white);
    composite.setPixelColor(5, 6, QColor(1, 2, 3));
    const QString target = path("out.bmp");
    ASSERT_TRUE(TestData::writeBytes(target, QByteArray(5000, 'x')));

    EXPECT_TRUE(document.exportComposite(composite, ImageDocument::Target::File, target));
    EXPECT_TRUE(feedback.shown.empty()); // no question before replacing
    const PictureReader::ReadResult back = PictureReader::readPicture(target);
    ASSERT_TRUE(back.ok()) << back.error.toStdString();
    EXPECT_EQ(back.image.convertToFormat(QImage::Format_RGB32), composite);
    EXPECT_EQ(document.picture(), original); // the picture itself is never written back
}

// The BMP is streamed row by row: the same file Qt's writer makes for the composite, and the
// picture back from every other pixel format.
TEST(ImageDocumentBmp, StreamedFileMatchesTheWholeFile) {
    QImage grid(7, 5, QImage::Format_RGB32); // rows of 21 bytes: padded to 24
    for (int y = 0; y < grid.height(); ++y)
        for (int x = 0; x < grid.width(); ++x)
            grid.setPixel(x, y, qRgb(x * 30, y * 50, (x + y) * 10));
    // Horizontal and vertical densities differ, so the streamed header must carry each one as the
    // reference file does.
    grid.setDotsPerMeterX(3780);
    grid.setDotsPerMeterY(2835);
    QBuffer streamed;
    streamed.open(QIODevice::WriteOnly);
    ASSERT_TRUE(ImageDocument::writeBmp(grid, &streamed));
    EXPECT_EQ(streamed.data(), TestData::bmpBytes(grid));

    // For the other formats only the decoded pixels are compared, with both sides converted to
    // RGB32, so the file's bit depth is not checked.
    for (QImage::Format format :
         {QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB888,
          QImage::Format_Indexed8, QImage::Format_Mono}) {
        const QImage picture = grid.convertToFormat(format);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(ImageDocument::writeBmp(picture, &buffer)) << format;
        EXPECT_EQ(QImage::fromData(buffer.data(), "BMP").convertToFormat(QImage::Format_RGB32),
                  picture.convertToFormat(QImage::Format_RGB32))
            << format;
    }
}

// A save killed before its rename left a temporary under the exports' name: the next save
// into the folder removes it.
TEST_F(ImageDocumentTest, SaveSweepsAnEarlierExportsLeftover) {
    // The name ends like an export temporary of old.bmp. Saving new.bmp, a different file in the
    // same folder, must still remove it.
    const QString leftover = path("old.bmp.zenov2-export-k1Ll3d");
    ASSERT_TRUE(TestData::writeBytes(leftover, QByteArray(5000, 'x')));
    QFile aged(leftover);
    // Append mode keeps the 5000 bytes, and setFileTime needs the file open.
    ASSERT_TRUE(aged.open(QIODevice::Append));
    // The modification time is moved ten minutes back before the save runs.
    ASSERT_TRUE(aged.setFileTime(QDateTime::currentDateTime().addSecs(-600),
                                 QFileDevice::FileModificationTime));
    aged.close();

    EXPECT_TRUE(document.exportComposite(solid(4, 4, Qt::white), ImageDocument::Target::File,
                                         path("new.bmp")));
    EXPECT_FALSE(QFile::exists(leftover));
    EXPECT_TRUE(QFile::exists(path("new.bmp")));
}

// A missing folder gives the cannot-create message with the full path, and nothing is created, not
// even the folders.
TEST_F(ImageDocumentTest, FailedSaveReportsAndLeavesNoFile) {
    const QImage composite = solid(10, 10, Qt::white);
    const QString inMissingFolder = path("no/such/folder/out.bmp");
    EXPECT_FALSE(document.exportComposite(composite, ImageDocument::Target::File, inMissingFolder));
    EXPECT_EQ(feedback.messages(),
              QStringList{"ファイル " + inMissingFolder + " を作成できません"});
    EXPECT_FALSE(QFile::exists(inMissingFolder));

    // A folder in the way: the old entry stays and no temporary file is left beside it.
    ASSERT_TRUE(QDir().mkpath(path("busy.bmp")));
    feedback.clear();
    // With a folder in the target's place, the save must fail with one error and keep the folder,
    // and no regular file may remain in the test folder, so no temporary is left beside it.
    EXPECT_FALSE(
        document.exportComposite(composite, ImageDocument::Target::File, path("busy.bmp")));
    EXPECT_EQ(feedback.count("error"), 1);
    EXPECT_TRUE(QFileInfo(path("busy.bmp")).isDir());
    const QStringList left = QDir(folder).entryList(QDir::Files);
    EXPECT_TRUE(left.isEmpty()) << left.join(",").toStdString();
}

TEST_F(ImageDocumentTest, CopyPutsTheCompositeOnTheClipboard) {
    const QImage composite = solid(12, 9, QColor(10, 20, 30));
    // A clipboard export takes an empty path. The clipboard image is compared after conversion,
    // because its stored format may differ.
    EXPECT_TRUE(document.exportComposite(composite, ImageDocument::Target::Clipboard, {}));
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
              composite);
}

TEST_F(ImageDocumentTest, PasteWithTextAloneChangesNothing) {
    // Text alone offers no picture: pastePicture returns false with no message and no signal, as
    // pictureFromMime gives a null image with an empty error.
    QGuiApplication::clipboard()->setText("only text");
    QSignalSpy changed(&document, &ImageDocument::pictureChanged);
    EXPECT_FALSE(document.pastePicture());
    EXPECT_EQ(document.picture(), original);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(feedback.shown.empty());
}

TEST_F(ImageDocumentTest, PasteTakesTheClipboardBitmap) {
    const QImage pasted = solid(50, 40, QColor(200, 100, 0));
    // An image set through QClipboard::setImage must come back through pastePicture with the same
    // pixels.
    QGuiApplication::clipboard()->setImage(pasted);
    EXPECT_TRUE(document.pastePicture());
    EXPECT_EQ(document.picture().convertToFormat(QImage::Format_RGB32), pasted);
}

// pictureFromMime is called directly on hand-built QMimeData, so the test controls the order in
// which the formats were set.
TEST(ImageDocumentMime, FirstBitmapOrMetafileInTheDataOrderWins) {
    const QImage bmp = solid(4, 3, Qt::magenta);
    const QByteArray garbageEmf("junk");

    QMimeData textThenBmp;
    textThenBmp.setText("words");
    textThenBmp.setData("image/bmp", encoded(bmp, "bmp"));
    PictureReader::ReadResult r = PictureReader::pictureFromMime(&textThenBmp);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.image.convertToFormat(QImage::Format_RGB32), bmp);

    // A metafile offered first is played (and its failure reported) before the bitmap.
    QMimeData emfFirst;
    emfFirst.setData("image/x-emf", garbageEmf);
    emfFirst.setData("image/bmp", encoded(bmp, "bmp"));
    r = PictureReader::pictureFromMime(&emfFirst);
    // The expectation follows what MetafilePlayer::render says of "junk". An error leaves the
    // image null, because the bitmap after the metafile is never reached, while no error means the
    // metafile gave the picture.
    EXPECT_EQ(r.image.isNull(), !MetafilePlayer::render(garbageEmf).error.isEmpty());

    QMimeData bmpFirst;
    bmpFirst.setData("image/bmp", encoded(bmp, "bmp"));
    bmpFirst.setData("image/x-emf", garbageEmf);
    r = PictureReader::pictureFromMime(&bmpFirst);
    EXPECT_TRUE(r.ok());

    QMimeData none;
    none.setText("x");
    none.setHtml("<b>x</b>");
    r = PictureReader::pictureFromMime(&none);
    EXPECT_TRUE(r.image.isNull());
    EXPECT_TRUE(r.error.isEmpty());
    // A null mime pointer gives a null image rather than a read through it.
    EXPECT_TRUE(PictureReader::pictureFromMime(nullptr).image.isNull());
}

} // namespace
