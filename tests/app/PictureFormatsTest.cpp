// Plans as users have them: photos, scans, drawings and PDF files open, paste and drop like
// a bitmap; a damaged, oversized or cancelled one changes nothing.
#include "plan/PictureFormats.h"
#include "ShownWindow.h"
#include "app/MainWindow.h"
#include "app/PlanCommands.h"
#include "controls/RecentFiles.h"
#include "plan/DecoderProcess.h"
#include "plan/PdfPageDialog.h"
#include "plan/PictureLoader.h"
#include "plan/PictureReader.h"
#include "platform/SettingsStore.h"
#include "platform/StoredNames.h"
#include "support/HostilePictures.h"
#include "support/PictureFixtures.h"
#include "support/ScriptedFeedback.h"
#include "support/TestData.h"
#include "support/WindowParts.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMimeData>
#include <QSemaphore>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

using namespace PictureFixtures;

namespace {

// Colours survive lossy formats within this much per channel.
bool near(QColor a, QColor b) {
    // Each channel must be within 23 of the other colour's; one channel off by more fails the
    // match.
    return std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24 &&
           std::abs(a.blue() - b.blue()) < 24;
}

// Used only to print a colour in a failure message.
QString colorText(QColor c) {
    return c.name();
}

class PictureFormatsTest : public testing::Test {
protected:
    void SetUp() override {
        // A small green picture: any successful load changes its size, so an unchanged plan is
        // easy to tell.
        original = halves({7, 5}, Qt::green, Qt::green);
        setPicture(original);
        feedback.clear();
    }
    // The window's own way in for a plan; the window is never shown.
    void setPicture(const QImage& picture) {
        plans().takePicture(PictureFixtures::readOf(picture), {});
    }
    bool loadPicture(const QString& file) { return plans().loadPicture(file); }
    const QImage& picture() const { return window->plan(); }
    PlanCommands& plans() const { return *window->plans(); }
    QString path(const QString& name) const { return TestData::programFolder() + name; }
    QString write(const QString& name, const QByteArray& bytes) const {
        EXPECT_TRUE(TestData::writeBytes(path(name), bytes));
        return path(name);
    }

    ScriptedFeedback feedback;
    // Declared after feedback, so the feedback is built before the window and destroyed after it,
    // by C++ member order.
    std::unique_ptr<MainWindow> window = std::make_unique<MainWindow>();
    QImage original;
};

TEST_F(PictureFormatsTest, EachFormatOpensAtItsSize) {
    const QImage plan = halves({40, 30}, Qt::red, Qt::blue);
    struct Case {
        const char* name;
        QByteArray bytes;
        QSize size;
        QColor left;
        QColor right;
    } cases[] = {
        {"plan.png", encoded(plan, "png"), {40, 30}, Qt::red, Qt::blue},
        {"photo.JPG", encoded(plan, "jpeg"), {40, 30}, Qt::red, Qt::blue},
        {"photo.jpeg", encoded(plan, "jpeg"), {40, 30}, Qt::red, Qt::blue},
        {"scan.tif", encoded(plan, "tiff"), {40, 30}, Qt::red, Qt::blue},
        {"scan.tiff", encoded(plan, "tiff"), {40, 30}, Qt::red, Qt::blue},
        {"plan.webp", encoded(plan, "webp"), {40, 30}, Qt::red, Qt::blue},
        {"plan.bmp", encoded(plan, "bmp"), {40, 30}, Qt::red, Qt::blue},
        // The first frame of an animation.
        {"plan.gif", gif({40, 30}, {Qt::red, Qt::blue}), {40, 30}, Qt::red, Qt::red},
        {"plan.svg",
         svg({40, 30}, "<rect width=\"20\" height=\"30\" fill=\"red\"/>"),
         {40, 30},
         Qt::red,
         Qt::white},
        // 40 x 30 points at 150 dpi.
        {"plan.pdf", pdf({{QSizeF(40, 30), Qt::blue}}), {83, 63}, Qt::blue, Qt::blue},
    };
    // Each case starts from the original again, so a failed load cannot pass by showing the
    // previous case's picture.
    for (const Case& c : cases) {
        const QString file = write(QString::fromLatin1(c.name), c.bytes);
        feedback.clear();
        setPicture(original);
        ASSERT_TRUE(loadPicture(file))
            << c.name << " " << feedback.messages().join("").toStdString();
        const QImage& shown = picture();
        // PDF pages come out at 150 dpi: 40 × 150 / 72 ≈ 83.3 gives 83 and 30 × 150 / 72 = 62.5
        // gives 63.
        EXPECT_EQ(shown.size(), c.size) << c.name;
        // Sampled 2 pixels in from each side on the middle row; the SVG's 20-wide red rect fills
        // the left half and leaves the rest white.
        EXPECT_PRED2(near, shown.pixelColor(2, c.size.height() / 2), c.left)
            << c.name << " " << colorText(shown.pixelColor(2, c.size.height() / 2)).toStdString();
        EXPECT_PRED2(near, shown.pixelColor(c.size.width() - 3, c.size.height() / 2), c.right)
            << c.name;
        EXPECT_TRUE(feedback.shown.empty()) << c.name;
        // Checked after every case, so a load that leaves the wait cursor on is caught.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "hourglass left on";
    }
}

TEST_F(PictureFormatsTest, PhotoTakenSidewaysShowsUpright) {
    // Stored lying on its side: red at the left. Orientation 6 turns it right, so red
    // comes to the top; 8 turns it left, red to the bottom.
    const QImage stored = halves({40, 20}, Qt::red, Qt::blue);
    struct Case {
        int orientation;
        QSize size;
        QColor topLeft;
        QColor bottomRight;
    } cases[] = {{1, {40, 20}, Qt::red, Qt::blue},
                 {6, {20, 40}, Qt::red, Qt::blue},
                 {8, {20, 40}, Qt::blue, Qt::red}};
    for (const Case& c : cases) {
        const QString file = write(QStringLiteral("photo%1.jpg").arg(c.orientation),
                                   jpegWithOrientation(stored, c.orientation));
        ASSERT_TRUE(loadPicture(file)) << c.orientation;
        EXPECT_EQ(picture().size(), c.size) << c.orientation;
        EXPECT_PRED2(near, picture().pixelColor(2, 2), c.topLeft) << c.orientation;
        EXPECT_PRED2(near, picture().pixelColor(c.size.width() - 3, c.size.height() - 3),
                     c.bottomRight)
            << c.orientation;
    }
}

TEST_F(PictureFormatsTest, OversizedPictureIsRefusedWithItsSize) {
    const QSizeF a4(595, 842);
    // Two header bytes are overwritten so the header states the taller size of the case below
    // while the frame itself stays small.
    QByteArray tallGif = gif({6, 4}, {Qt::red});
    tallGif[8] = char(0x04);
    tallGif[9] = char(0xF5);
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* size;
        int dpi;
    } cases[] = {
        {"wide.png", encoded(QImage(20001, 1, QImage::Format_Mono), "png"), "20001 × 1", 150},
        {"huge.png", pngClaiming({15000, 15000}), "15000 × 15000", 150},
        {"huge.svg", svg({30000, 10}, QString()), "30000 × 10", 150},
        {"huge.bmp", encoded(QImage(20001, 1, QImage::Format_Mono), "bmp"), "20001 × 1", 150},
        // A small frame on a screen that the header makes taller than the limit.
        {"tall.gif", tallGif, "6 × 62724", 150},
        // A4 is fine at 150 dpi, but not at 2400.
        {"a4.pdf", pdf({{a4, Qt::white}}), "19833 × 28067", 2400},
    };
    for (const Case& c : cases) {
        const QString file = write(QString::fromLatin1(c.name), c.bytes);
        // Each file is read with its case's dpi in the options' second field.
        const PictureReader::ReadResult read = PictureReader::readPicture(file, {0, c.dpi});
        EXPECT_TRUE(read.image.isNull()) << c.name;
        // A refused picture comes back damaged with no image, and its message names both the size
        // and the file.
        EXPECT_TRUE(read.damaged) << c.name;
        EXPECT_TRUE(read.error.contains(QString::fromUtf8(c.size))) << read.error.toStdString();
        EXPECT_TRUE(read.error.contains(file)) << read.error.toStdString();
    }
    // At the default 150 dpi the same A4 page is about 1240 × 1754 and opens; at 2400 dpi 595 ×
    // 2400 / 72 ≈ 19833 and 842 × 2400 / 72 ≈ 28067.
    EXPECT_TRUE(PictureReader::readPicture(path("a4.pdf")).ok()); // at 150 dpi
}

TEST_F(PictureFormatsTest, SvgNeverReachesOutsideItself) {
    const QString red = write("red.png", encoded(halves({8, 8}, Qt::red, Qt::red), "png"));
    // An SVG that itself points at the red file, put inside a data address so the outer SVG only
    // refers to data.
    const QString inner = QString::fromLatin1(
        svg({8, 8}, "<image width=\"8\" height=\"8\" xlink:href=\"" + red + "\"/>").toBase64());
    const QString blue =
        QString::fromLatin1(encoded(halves({8, 8}, Qt::blue, Qt::blue), "png").toBase64());
    struct Case {
        const char* what;
        QString href;
        QColor shown;
    } cases[] = {
        {"absolute path", red, Qt::white},
        {"relative path", "red.png", Qt::white},
        {"file address", QUrl::fromLocalFile(red).toString(), Qt::white},
        {"web address", "http://127.0.0.1:9/red.png", Qt::white},
        {"SVG inside that refers out", "data:image/svg+xml;base64," + inner, Qt::white},
        {"embedded PNG", "data:image/png;base64," + blue, Qt::blue},
    };
    for (const Case& c : cases) {
        // Uses both the xlink:href and plain href forms, so neither form may fetch the outside
        // file; red would show only if one did.
        const QByteArray bytes = svg(
            {20, 20}, "<image x=\"0\" y=\"0\" width=\"20\" height=\"20\" xlink:href=\"" + c.href +
                          "\"/><image width=\"20\" height=\"20\" href=\"" + c.href + "\"/>");
        const QString file = write("plan.svg", bytes);
        const PictureReader::ReadResult read = PictureReader::readPicture(file);
        ASSERT_TRUE(read.ok()) << c.what;
        EXPECT_EQ(read.image.pixelColor(10, 10), c.shown) << c.what;

        // The same bytes through the clipboard path must behave the same.
        QMimeData pasted;
        pasted.setData("image/svg+xml", bytes);
        const PictureReader::ReadResult fromClipboard = PictureReader::pictureFromMime(&pasted);
        ASSERT_TRUE(fromClipboard.ok()) << c.what;
        EXPECT_EQ(fromClipboard.image.pixelColor(10, 10), c.shown) << c.what;
    }
}

TEST_F(PictureFormatsTest, PasteTakesEveryFormat) {
    const QImage plan = halves({40, 30}, Qt::red, Qt::blue);
    // mid(6) cuts "image/" to give the encoder's format name; GIF comes from the gif fixture
    // instead.
    for (const char* mime : {"image/png", "image/jpeg", "image/tiff", "image/webp", "image/gif"}) {
        QMimeData data;
        data.setData(mime, QByteArray(mime) == "image/gif"
                               ? gif({40, 30}, {Qt::red})
                               : encoded(plan, QByteArray(mime).mid(6)));
        const PictureReader::ReadResult read = PictureReader::pictureFromMime(&data);
        ASSERT_TRUE(read.ok()) << mime;
        EXPECT_EQ(read.image.size(), QSize(40, 30)) << mime;
        EXPECT_PRED2(near, read.image.pixelColor(2, 15), Qt::red) << mime;
    }
    QMimeData data;
    data.setData("application/pdf", pdf({{QSizeF(72, 36), Qt::blue}}));
    const PictureReader::ReadResult read = PictureReader::pictureFromMime(&data);
    ASSERT_TRUE(read.ok());
    // 72 × 36 points at 150 dpi give 150 × 75 pixels.
    EXPECT_EQ(read.image.size(), QSize(150, 75));
}

// A paste decodes on the worker thread too: Esc gives up and changes nothing, and a
// picture beyond the limits is refused with its size.
TEST_F(PictureFormatsTest, PasteDecodesAsideAndEscGivesUp) {
    // Allocated with new because the clipboard takes ownership of the QMimeData passed to
    // setMimeData.
    auto* png = new QMimeData;
    png->setData("image/png", encoded(halves({40, 30}, Qt::red, Qt::blue), "png"));
    QGuiApplication::clipboard()->setMimeData(png);
    // Esc is posted before the paste and is seen while the decode is waited for, so the first
    // paste gives up.
    QCoreApplication::postEvent(window.get(),
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    EXPECT_FALSE(plans().pastePicture());
    EXPECT_EQ(picture(), original);
    EXPECT_TRUE(feedback.shown.empty());
    // The same clipboard pastes on a second try, so the first refusal came from Esc alone.
    EXPECT_TRUE(plans().pastePicture());
    EXPECT_EQ(picture().size(), QSize(40, 30));

    auto* huge = new QMimeData;
    // A 30000 × 10 SVG is over the limit and is refused with its size in the message.
    huge->setData("image/svg+xml", svg({30000, 10}, QString()));
    QGuiApplication::clipboard()->setMimeData(huge);
    EXPECT_FALSE(plans().pastePicture());
    ASSERT_EQ(feedback.messages().size(), 1);
    EXPECT_TRUE(
        feedback.messages().first().startsWith("クリップボードの画像は 30000 × 10 ピクセル"))
        << feedback.messages().first().toStdString();
    EXPECT_EQ(picture().size(), QSize(40, 30));
}

TEST(PictureOpenFilter, ListsEveryFormatFirstAndAllFilesLast) {
    const QString filter = PictureFormats::openFilter();
    const QStringList parts = filter.split(u'|');
    ASSERT_GE(parts.size(), 4);
    for (const char* ext : {"bmp", "ico", "wmf", "emf", "png", "jpg", "jpeg", "gif", "tif", "tiff",
                            "webp", "svg", "pdf"}) {
        // Part 1 is the every-format entry; each extension must be in its semicolon list.
        EXPECT_TRUE(parts.at(1).split(u';').contains(QStringLiteral("*.") + QLatin1String(ext)))
            << ext;
        // The extension is given in upper case, so kindOf must not depend on case.
        EXPECT_NE(PictureFormats::kindOf(QStringLiteral("a.") + QString::fromLatin1(ext).toUpper()),
                  PictureFormats::Kind::None)
            << ext;
    }
    EXPECT_TRUE(filter.contains("BMP File (*.bmp)|*.bmp|"));
    EXPECT_TRUE(filter.endsWith("All Files (*.*)|*.*"));
}

// Waiting for the worker never blocks the window, and Esc gives up the wait at once.
TEST(PictureLoaderWait, EscEndsTheWaitWhileTheWorkGoesOn) {
    QWidget window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Held by shared_ptr because the task keeps running after runAside returns on Esc and must
    // still own what it waits on.
    auto release = std::make_shared<QSemaphore>();
    auto done = std::make_shared<QSemaphore>();
    // Seen from the window while the work runs: the hourglass, and painting goes on.
    bool hourglass = false;
    int paints = 0;
    // Fires 20 ms into the wait, while the task is blocked: it records the cursor, repaints, then
    // presses Esc.
    QTimer::singleShot(20, &window, [&] {
        hourglass = QApplication::overrideCursor() &&
                    QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        window.repaint();
        ++paints;
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    EXPECT_FALSE(PictureLoader::runAside([release, done] {
        release->acquire();
        done->release();
    }));
    EXPECT_TRUE(hourglass);
    // One paint shows the timer ran inside the wait, so events kept flowing while the work ran.
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The task is let go only now, and must finish within 5 s to show it was still alive.
    release->release();
    EXPECT_TRUE(done->tryAcquire(1, 5000));

    // Without Esc the wait ends with the work.
    bool ran = false;
    // Without Esc the wait returns true once the work has run.
    EXPECT_TRUE(PictureLoader::runAside([&ran] { ran = true; }));
    EXPECT_TRUE(ran);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The window: history, picture and messages.
class PictureFormatsWindow : public ShownWindow {
protected:
    void SetUp() override {
        ShownWindow::SetUp();
        if (HasFatalFailure())
            return;
        // The good picture is opened through the open dialog, so the history and the last file
        // both hold it.
        good = path("good.png");
        ASSERT_TRUE(TestData::writeBytes(good, encoded(halves({40, 30}, Qt::red, Qt::red), "png")));
        feedback.fileAnswers.push_back(good);
        win->plans()->openPicture();
        ASSERT_EQ(win->plan().size(), QSize(40, 30));
        feedback.clear();
    }
    QString path(const QString& name) const { return TestData::programFolder() + name; }
    // The history is stored as one text, newest first, each name followed by "\r\n".
    std::optional<QString> history() const {
        return SettingsStore::readString(StoredNames::historyKey, StoredNames::historyValue);
    }
    // The red 40 × 30 plan, a history holding only the good file, and no wait cursor.
    void expectUnchanged(const std::string& what) {
        EXPECT_EQ(win->plan().size(), QSize(40, 30)) << what;
        EXPECT_EQ(win->plan().pixelColor(5, 5), QColor(Qt::red)) << what;
        EXPECT_EQ(history(), good + "\r\n") << what;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << what;
    }

    QString good;
};

TEST_F(PictureFormatsWindow, DamagedFileOfEachFormatKeepsPlanAndHistory) {
    const QImage plan = halves({64, 48}, Qt::red, Qt::blue);
    // Each file is cut to its first half.
    const auto half = [](const QByteArray& b) { return b.left(b.size() / 2); };
    struct Case {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"cut.png", half(encoded(plan, "png"))},
        {"cut.jpg", half(encoded(plan, "jpeg"))},
        {"cut.gif", half(gif({64, 48}, {Qt::red}))},
        {"cut.tif", half(encoded(plan, "tiff"))},
        {"cut.webp", half(encoded(plan, "webp"))},
        {"cut.svg", half(svg({64, 48}, "<rect width=\"20\" height=\"30\" fill=\"red\"/>"))},
        {"junk.pdf", "%PDF-1.4\n" + QByteArray(300, '\x01')},
        {"text.png", "not a picture at all"},
        {"photo.pdf", encoded(plan, "jpeg")},
    };
    for (const Case& c : cases) {
        const QString file = path(QString::fromLatin1(c.name));
        ASSERT_TRUE(TestData::writeBytes(file, c.bytes));
        feedback.clear();
        // photo.pdf holds JPEG bytes yet is reported damaged, so the reader follows the extension.
        EXPECT_FALSE(win->plans()->loadPicture(file)) << c.name;
        EXPECT_EQ(feedback.messages(),
                  QStringList{"ファイル " + file + " は壊れているため開けません"})
            << c.name;
        expectUnchanged(c.name);
    }
    // Other extensions keep their message and, as before, go to the history.
    feedback.clear();
    const QString unknown = path("plan.psd");
    ASSERT_TRUE(TestData::writeBytes(unknown, encoded(plan, "png")));
    EXPECT_FALSE(win->plans()->loadPicture(unknown));
    EXPECT_EQ(feedback.messages(), QStringList{"拡張子 .psd の画像形式は処理できません"});
    // The unknown extension still goes to the front of the history, ahead of the good file.
    EXPECT_EQ(history(), unknown + "\r\n" + good + "\r\n");
}

TEST_F(PictureFormatsWindow, PdfOfSeveralPagesAsksForThePage) {
    const QString file = path("two.pdf");
    ASSERT_TRUE(TestData::writeBytes(
        file, pdf({{QSizeF(72, 36), Qt::blue}, {QSizeF(144, 72), QColor(0, 160, 0)}})));

    // Cancel: nothing changes, not even the open dialog's file.
    feedback.fileAnswers.push_back(file);
    // No dialog script is queued, so the page dialog is cancelled.
    win->plans()->openPicture();
    ASSERT_EQ(feedback.count("dialog"), 1);
    EXPECT_EQ(feedback.shown.back().text, "pdfPageDialog");
    EXPECT_TRUE(feedback.messages().isEmpty());
    expectUnchanged("cancelled");
    // The last file stays the good one, so the next open dialog starts there.
    EXPECT_EQ(win->plans()->lastFile(), good);

    // The second page at 72 dpi.
    int offered = 0;
    int defaultDpi = 0;
    // Records the highest page offered and the default dpi before choosing page 2 at 72 dpi.
    feedback.dialogScripts.push_back([&](QDialog* dialog) {
        auto* page = part<QSpinBox>(dialog, "pageSpin");
        auto* dpi = part<QSpinBox>(dialog, "dpiSpin");
        offered = page->maximum();
        defaultDpi = dpi->value();
        page->setValue(2);
        dpi->setValue(72);
        return int(QDialog::Accepted);
    });
    feedback.fileAnswers.push_back(file);
    win->plans()->openPicture();
    EXPECT_EQ(offered, 2);
    EXPECT_EQ(defaultDpi, 150);
    // At 72 dpi the 144 × 72 point page gives 144 × 72 pixels.
    EXPECT_EQ(win->plan().size(), QSize(144, 72));
    EXPECT_PRED2(near, win->plan().pixelColor(70, 30), QColor(0, 160, 0));
    EXPECT_EQ(history(), file + "\r\n" + good + "\r\n");
}

TEST_F(PictureFormatsWindow, EscWhileLoadingKeepsPlanAndHistory) {
    const QString big = path("big.png");
    // A large picture so the load lasts long enough for the waiting Esc to be seen.
    ASSERT_TRUE(
        TestData::writeBytes(big, encoded(halves({2000, 1500}, Qt::blue, Qt::white), "png")));
    // Esc is already waiting when the load starts; it is seen before the load ends.
    QCoreApplication::postEvent(win.get(),
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    EXPECT_FALSE(win->plans()->loadPicture(big));
    EXPECT_TRUE(feedback.shown.empty());
    expectUnchanged("cancelled");
    // A cancelled load does not change the last file either.
    EXPECT_EQ(win->plans()->lastFile(), good);

    // Without Esc the same file opens.
    EXPECT_TRUE(win->plans()->loadPicture(big));
    EXPECT_EQ(win->plan().size(), QSize(2000, 1500));
}

// A PDF made to hang its reader: Esc gives control back at once, the helper reading it is
// killed and reaped, and no worker is left behind to keep the program from quitting.
TEST_F(PictureFormatsWindow, EscStopsAHungReaderAndLeavesNothingRunning) {
    // As the program does at its start: a spare helper waits, and takes this job.
    DecoderProcess::startSpare();
    // The spare's process id, checked after the load to show it was ended.
    const qint64 spare = DecoderProcess::spareProcess();
    ASSERT_NE(spare, 0);
    const QString looping = path("looping.pdf");
    ASSERT_TRUE(TestData::writeBytes(looping, HostilePictures::loopingPdf()));
    // Esc half a second into the load, while the reader is hung.
    QTimer::singleShot(500, win.get(), [this] { QTest::keyClick(win.get(), Qt::Key_Escape); });
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(win->plans()->loadPicture(looping));
    // Control comes back within 10 s although the reader never ends by itself.
    EXPECT_LT(timer.elapsed(), 10000);
    EXPECT_TRUE(feedback.shown.empty());
    expectUnchanged("cancelled");
    // No pool thread is left waiting on the killed reader.
    EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(3000));
    EXPECT_EQ(QThreadPool::globalInstance()->activeThreadCount(), 0);
    // Signal 0 only checks whether the process exists; -1 means its id is gone, killed and reaped.
    EXPECT_EQ(kill(pid_t(spare), 0), -1) << "the spare that took the job was killed and reaped";
    // Quitting ends the spare started meanwhile; then no helper is left, not even one
    // waiting to be reaped.
    DecoderProcess::endSpare();
    EXPECT_EQ(DecoderProcess::spareProcess(), 0);
    // On Linux each thread's children file lists the child processes it started; empty for every
    // thread means no helper is left, not even an unreaped one.
    QStringList children;
    for (const QString& task :
         QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile list(QStringLiteral("/proc/self/task/%1/children").arg(task));
        if (list.open(QIODevice::ReadOnly))
            children += QString::fromLatin1(list.readAll()).split(u' ', Qt::SkipEmptyParts);
    }
    EXPECT_TRUE(children.isEmpty()) << children.join(u' ').toStdString();
}

TEST_F(PictureFormatsWindow, DroppedFileOpensLikeTheOpenCommand) {
    const QString dropped = path("dropped.svg");
    ASSERT_TRUE(TestData::writeBytes(
        dropped, svg({50, 20}, "<rect width=\"50\" height=\"20\" fill=\"blue\"/>")));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(dropped)});
    const QPoint at = win->rect().center();
    // The window must accept the drag enter for a file address before the drop is sent.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(win.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(win.get(), &drop);
    // QTRY_COMPARE waits, since the load may end after the drop event has returned.
    QTRY_COMPARE(win->plan().size(), QSize(50, 20));
    EXPECT_EQ(history(), dropped + "\r\n" + good + "\r\n");
    EXPECT_EQ(win->plans()->lastFile(), dropped);

    // Text is not a file.
    QMimeData text;
    text.setText("plan.png");
    QDragEnterEvent textEnter(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    // Reset first because an event starts out accepted, so the check shows the window declined the
    // text.
    textEnter.setAccepted(false);
    QCoreApplication::sendEvent(win.get(), &textEnter);
    EXPECT_FALSE(textEnter.isAccepted());
}

} // namespace
