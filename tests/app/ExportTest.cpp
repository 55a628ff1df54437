// Exports beyond the BMP of the window area: PNG, JPEG and PDF from the save command, the
// whole plan, the printed page and its preview, the renderer's formats, and failed writes.
#include "ShownWindow.h"
#include "app/CompassBox.h"
#include "app/ExportCommands.h"
#include "app/MainWindow.h"
#include "app/PlanCommands.h"
#include "output/PageComposer.h"
#include "output/SceneExport.h"
#include "plan/PictureReader.h"
#include "settings/DeclinationDialog.h"
#include "support/ScriptedFeedback.h"
#include "support/TestData.h"
#include "support/WindowParts.h"
#include "view/PictureArea.h"
#include "view/PlanViewport.h"
#include "work/WorkModel.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The plan is all white, so any pixel of another colour in an export was drawn over it.
QImage whitePlan(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Every read image is converted to RGB32, so images decoded from different formats compare pixel
// for pixel.
QImage readImage(const QString& fileName) {
    return QImage(fileName).convertToFormat(QImage::Format_RGB32);
}

// The default line colour or the table's red: a line, not a label or the plan.
bool isLine(QRgb pixel) {
    return pixel == qRgb(0, 255, 255) || pixel == qRgb(255, 0, 0);
}

// Returns a marker text when the file does not load as a single-page PDF, so a later contains()
// check fails and prints why. If given, pagePoints receives the first page's size in points.
QString pdfText(const QString& fileName, QSizeF* pagePoints = nullptr) {
    QPdfDocument pdf;
    if (pdf.load(fileName) != QPdfDocument::Error::None || pdf.pageCount() != 1)
        return QStringLiteral("<not a one-page PDF>");
    if (pagePoints)
        *pagePoints = pdf.pagePointSize(0);
    return pdf.getAllText(0).text();
}

// Turns a paper size into points, swapping width and height for landscape: A4 is about 595 by 842
// portrait and 842 by 595 landscape.
QSizeF points(QPageSize::PageSizeId id, QPageLayout::Orientation orientation) {
    const QSizeF size = QPageSize(id).size(QPageSize::Point);
    return orientation == QPageLayout::Landscape ? size.transposed() : size;
}

// A tolerance of one point absorbs rounding in the page size read back from the PDF.
void expectPageSize(QSizeF actual, QSizeF expected) {
    EXPECT_NEAR(actual.width(), expected.width(), 1.0);
    EXPECT_NEAR(actual.height(), expected.height(), 1.0);
}

// Helpers for the window tests: open a plan from a real file, and answer the file dialog of a save
// or a whole-plan export with a typed name and a filter index.
class ExportWindow : public ShownWindow {
protected:
    // A white plan opened from a file, with the centre set as a user sets it.
    void openPlan(QSize size, QPoint centre) {
        ASSERT_TRUE(TestData::writeBytes(path("plan.bmp"), TestData::bmpBytes(whitePlan(size))));
        // The plan is loaded from a BMP file, so the history and the title block can name
        // plan.bmp.
        ASSERT_TRUE(win->plans()->loadPicture(path("plan.bmp")));
        // A large plan opens fitted; these cases read the area at 100 %, unscrolled.
        win->planViewport()->zoomTo(1.0, QPointF(0, 0));
        // The centre is given in area pixels and turned into a plan point before it is moved
        // there.
        win->toolContext().moveCentre(win->planView().planPointAt(centre));
        // Cleared so that loading the plan does not count as an error or a dialog in the checks.
        feedback.clear();
    }
    QString path(const QString& name) const { return TestData::programFolder() + name; }
    // Both answers are queued before the command runs, because the scripted feedback hands them to
    // the file dialog when the command asks for a name.
    void saveAs(const QString& typed, int filter) {
        feedback.fileAnswers.push_back(typed);
        feedback.filterAnswers.push_back(filter);
        win->exports()->saveShown();
    }
    // Same as saveAs, but through the whole-plan action, which writes the entire plan instead of
    // the shown area.
    void exportWhole(const QString& typed, int filter) {
        feedback.fileAnswers.push_back(typed);
        feedback.filterAnswers.push_back(filter);
        part<QAction>(win, "wholeAction")->trigger();
    }
};

// The format follows the extension typed, else the filter; BMP stays the default.
TEST_F(ExportWindow, SaveAsWritesTheShownAreaInTheChosenFormat) {
    // A bare name with filter 1 gives shown.bmp, so BMP is the default. Its size is that of the
    // picture area.
    openPlan({300, 200}, {120, 90});
    saveAs(path("shown"), 1);
    const QImage bmp = PictureReader::readPicture(path("shown.bmp")).image;
    ASSERT_FALSE(bmp.isNull());
    EXPECT_EQ(bmp.size(), win->pictureArea()->size());

    struct Case {
        QString typed;
        int filter;
        QString written;
        const char* magic;
    };
    // A bare name takes its filter's extension: 2 gives .png, 3 .jpg, 4 .pdf. A typed known
    // extension wins over the filter, e.g. typed.jpeg with filter 4 is still JPEG. An unknown
    // extension is kept but written as BMP.
    const Case cases[] = {
        {"by-filter", 2, "by-filter.png", "\x89PNG"},  {"typed.PNG", 1, "typed.PNG", "\x89PNG"},
        {"by-filter", 3, "by-filter.jpg", "\xFF\xD8"}, {"typed.jpeg", 4, "typed.jpeg", "\xFF\xD8"},
        {"by-filter", 4, "by-filter.pdf", "%PDF"},     {"odd.xyz", 1, "odd.xyz", "BM"},
    };
    for (const Case& c : cases) {
        saveAs(path(c.typed), c.filter);
        // Only the leading bytes are compared, which is enough to tell the four formats apart.
        EXPECT_TRUE(TestData::readBytes(path(c.written)).startsWith(c.magic))
            << c.written.toStdString();
    }
    // PNG is lossless and must match the BMP exactly; JPEG is lossy, so only its size is checked.
    EXPECT_EQ(readImage(path("by-filter.png")), bmp.convertToFormat(QImage::Format_RGB32))
        << "PNG and BMP exports differ";
    EXPECT_EQ(readImage(path("by-filter.jpg")).size(), bmp.size());
    EXPECT_EQ(feedback.count("error"), 0) << feedback.messages().join(' ').toStdString();
    // The last file dialog was given the renderer's filter list and opened on its first entry.
    EXPECT_EQ(feedback.fileDialogs.back().filter, SceneExport::saveFilter());
    EXPECT_EQ(feedback.fileDialogs.back().filterIndex, 1);
}

TEST_F(ExportWindow, WholePlanHasThePlansSizeWithLinesToItsBorders) {
    // The plan is larger than the picture area both ways, so the whole export holds regions the
    // window never shows.
    const QSize size(1500, 1100);
    openPlan(size, {200, 150});
    ASSERT_LT(win->pictureArea()->width(), size.width());
    ASSERT_LT(win->pictureArea()->height(), size.height());
    win->compassBox()->move(QPoint(300, 250)); // clear of the lines from this centre
    // Filter 2 turns the bare name into whole.png.
    exportWhole(path("whole"), 2);
    ASSERT_EQ(feedback.count("error"), 0) << feedback.messages().join(' ').toStdString();
    const QImage whole = readImage(path("whole.png"));
    // The whole export takes the plan's size, 1500 by 1100, not the area's.
    ASSERT_EQ(whole.size(), size);

    // Lines leave the centre towards every border, also the ones far outside the window.
    int right = 0, bottom = 0, left = 0, top = 0;
    // isLine gives 0 or 1, so each sum counts the line pixels along that edge.
    for (int y = 0; y < size.height(); ++y) {
        right += isLine(whole.pixel(size.width() - 1, y));
        left += isLine(whole.pixel(0, y));
    }
    for (int x = 0; x < size.width(); ++x) {
        bottom += isLine(whole.pixel(x, size.height() - 1));
        top += isLine(whole.pixel(x, 0));
    }
    EXPECT_GT(right, 0);
    EXPECT_GT(bottom, 0);
    EXPECT_GT(left, 0);
    EXPECT_GT(top, 0);

    // The rose is on the plan where the window shows it, inverting as on screen.
    EXPECT_EQ(whole.pixel(300 + 40, 250 + 1), qRgb(0, 0, 0));
}

// Zoomed out, the centre shows on a rounded area pixel; the whole plan takes its own pixel.
TEST_F(ExportWindow, WholePlanKeepsTheCentresPlanPixelAtAnyZoom) {
    // The centre's odd coordinates do not survive rounding below half zoom. The whole-plan scene
    // must still place it on plan pixel 201,151, with a default view.
    openPlan({1500, 1100}, {201, 151});
    part<QAction>(win, "fitAction")->trigger();
    // Fit must zoom below 0.5, or the rounding this test is about never happens.
    ASSERT_LT(win->planView().scale(), 0.5);
    const SceneState whole = SceneExport::wholePlan(win->sceneState());
    EXPECT_EQ(whole.centreInArea(), QPoint(201, 151));
    EXPECT_EQ(whole.view, PlanView());
}

// No plan is open here: the command beeps once and asks for no file name.
TEST_F(ExportWindow, WholeExportWithoutAPlanAsksNothing) {
    part<QAction>(win, "wholeAction")->trigger();
    EXPECT_EQ(feedback.count("save"), 0);
    EXPECT_EQ(feedback.beeps.size(), 1u);
}

TEST_F(ExportWindow, PdfHoldsTheLabelsAsTextOnTheChosenPaper) {
    // The north-east and north-west labels lie on the top border in the area and in the plan.
    openPlan({1500, 1100}, {300, 150});
    // The typed .pdf wins over filter 1.
    saveAs(path("shown.pdf"), 1);
    exportWhole(path("whole.pdf"), 1);
    // The whole export's file dialog is answered the same way with whole.pdf.
    ASSERT_EQ(feedback.count("error"), 0) << feedback.messages().join(' ').toStdString();

    QSizeF shownPage;
    const QString shown = pdfText(path("shown.pdf"), &shownPage);
    QSizeF wholePage;
    const QString whole = pdfText(path("whole.pdf"), &wholePage);
    // Both PDFs hold the two top-border labels as searchable text, and a title block naming the
    // plan and the line set.
    for (const QString& text : {shown, whole}) {
        // Labels on the top border read as words; the title block names the plan.
        for (const char* label : {"北東", "北西", "plan.bmp", "Default.sen"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(label)))
                << label << " missing from: " << text.toStdString();
    }
    // The shown area fits on A4 landscape. The 1500 by 1100 plan needs A3 landscape, as in
    // PageLayout.
    expectPageSize(shownPage, points(QPageSize::A4, QPageLayout::Landscape));
    expectPageSize(wholePage, points(QPageSize::A3, QPageLayout::Landscape));
}

// After a paste, the title block drops the file name and names the paste instead; the file history
// is left unchanged.
TEST_F(ExportWindow, AfterAPasteTheTitleNoLongerNamesTheLastFileOpened) {
    openPlan({400, 300}, {200, 150});
    QGuiApplication::clipboard()->setImage(whitePlan({300, 200}));
    ASSERT_TRUE(win->plans()->pastePicture());
    saveAs(path("pasted.pdf"), 3);
    ASSERT_EQ(feedback.count("error"), 0) << feedback.messages().join(' ').toStdString();
    const QString text = pdfText(path("pasted.pdf"));
    EXPECT_FALSE(text.contains(QStringLiteral("plan.bmp"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("貼り付け"))) << text.toStdString();
    // The open dialog still starts with the file last chosen.
    EXPECT_TRUE(win->plans()->lastFile().endsWith(QStringLiteral("plan.bmp")));
}

TEST_F(ExportWindow, TheTitleSaysWhereAComputedDeclinationCameFrom) {
    openPlan({400, 300}, {200, 150});
    // The computed value comes with its source: a flag, latitude and longitude, a model name and a
    // date.
    win->dialogs()->declinationDialog()->useComputedValue(
        QStringLiteral("7.6"),
        {true, {35.6812L, 139.7671L}, QStringLiteral("wmm2025"), QDate(2026, 6, 1)});
    saveAs(path("computed.pdf"), 3);
    // A value typed afterwards is no longer the computed one.
    win->dialogs()->declinationDialog()->setDeclinationText(QStringLiteral("7.0"));
    saveAs(path("typed.pdf"), 3);
    ASSERT_EQ(feedback.count("error"), 0) << feedback.messages().join(' ').toStdString();
    const QString computed = pdfText(path("computed.pdf"));
    // The model name was given in lower case and appears upper-cased in the title.
    for (const char* part : {"偏角 7.6", "北緯35.6812", "東経139.7671", "WMM2025", "2026-06-01"})
        EXPECT_TRUE(computed.contains(QString::fromUtf8(part)))
            << part << " missing from: " << computed.toStdString();
    const QString typed = pdfText(path("typed.pdf"));
    EXPECT_TRUE(typed.contains(QStringLiteral("偏角 7.0"))) << typed.toStdString();
    // Typing a value drops the computed source from the title.
    EXPECT_FALSE(typed.contains(QStringLiteral("WMM2025"))) << typed.toStdString();
}

// The dialogs propose a name made from the plan's, in its folder; a save, an export or a
// print to a file aimed at the plan itself asks first, No being the default.
TEST_F(ExportWindow, OutputsProposeThePlansNameAndAskBeforeReplacingThePlan) {
    // The plan's bytes are kept and written back before each row, so every row starts from the
    // same file, and "replaced" means the bytes changed.
    openPlan({300, 200}, {120, 90});
    const QByteArray plan = TestData::readBytes(path("plan.bmp"));
    const QString question = ExportCommands::replacesPlanQuestion(path("plan.bmp"));
    enum class Way { Save, Whole, PrintToFile };
    struct Case {
        Way way;
        QString typed;
        bool answer; // to the question, when asked
        bool asked;
        bool replaced;
    } cases[] = {
        {Way::Save, path("plan.bmp"), false, true, false},
        {Way::Save, path("plan"), false, true, false}, // the bare name takes ".bmp"
        {Way::Save, path("plan.bmp"), true, true, true},
        {Way::Whole, path("plan.bmp"), false, true, false},
        {Way::PrintToFile, path("plan.bmp"), false, true, false},
        {Way::Save, path("other.bmp"), false, false, false},
        {Way::PrintToFile, path("other.pdf"), false, false, false},
    };
    // name labels each failure with the typed path and the number of the way it was written.
    for (const Case& c : cases) {
        const std::string name = c.typed.toStdString() + " way " + std::to_string(int(c.way));
        ASSERT_TRUE(TestData::writeBytes(path("plan.bmp"), plan));
        feedback.clear();
        feedback.fileDialogs.clear();
        feedback.confirmDefaults.clear();
        // One answer is queued for the question; rows where no question is asked leave it unused.
        feedback.confirmAnswers = {c.answer};
        if (c.way == Way::PrintToFile) {
            feedback.printAnswers = {true};
            feedback.printFileAnswers = {c.typed};
            part<QAction>(win, "printAction")->trigger();
            ASSERT_EQ(feedback.count("print"), 1) << name;
            // Printing to a file proposes the plan's folder and name with a suffix and .pdf.
            EXPECT_EQ(feedback.shown.front().text, path("plan-方位.pdf")) << name;
        } else {
            if (c.way == Way::Save)
                saveAs(c.typed, 1);
            else
                exportWhole(c.typed, 1);
            ASSERT_EQ(feedback.fileDialogs.size(), 1u) << name;
            // The save and export dialogs propose the same name with no extension.
            EXPECT_EQ(feedback.fileDialogs.front().fileName, path("plan-方位")) << name;
        }
        EXPECT_EQ(feedback.count("confirm"), c.asked ? 1 : 0) << name;
        if (c.asked) {
            EXPECT_EQ(feedback.shown.back().text, question) << name;
            // The question defaults to No, so just confirming the box keeps the plan.
            EXPECT_EQ(feedback.confirmDefaults, std::vector{Feedback::Answer::No}) << name;
        }
        // The plan file changes only in the row answered Yes.
        EXPECT_EQ(TestData::readBytes(path("plan.bmp")) != plan, c.replaced) << name;
        EXPECT_EQ(feedback.count("error"), 0) << name;
    }
    // Other targets are written without a question; the printed PDF names the plan.
    EXPECT_TRUE(QFileInfo(path("other.bmp")).isFile());
    EXPECT_TRUE(pdfText(path("other.pdf")).contains(QStringLiteral("plan.bmp")));

    // A pasted plan has no file and no name to propose.
    QGuiApplication::clipboard()->setImage(whitePlan({300, 200}));
    ASSERT_TRUE(win->plans()->pastePicture());
    feedback.fileDialogs.clear();
    // After the paste the proposed name is empty.
    saveAs(QString(), 1);
    ASSERT_EQ(feedback.fileDialogs.size(), 1u);
    EXPECT_TRUE(feedback.fileDialogs.front().fileName.isEmpty());
}

// Exports run aside under the hourglass: Esc gives the file up and leaves nothing behind.
TEST_F(ExportWindow, EscGivesAnExportUpAndLeavesNoFile) {
    // For each format an Esc press is queued for the window before the export. Afterwards the only
    // feedback allowed is the save dialog, and the folder's file list must be as before.
    openPlan({600, 400}, {300, 200});
    const QStringList before = QDir(TestData::programFolder()).entryList(QDir::Files);
    for (const char* name : {"gone.png", "gone.bmp", "gone.pdf", "gone.jpg"}) {
        QCoreApplication::postEvent(
            win.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        exportWhole(path(QString::fromUtf8(name)), 1);
        // Waits for the global thread pool's tasks, so a background write would have finished
        // before the folder is listed.
        QThreadPool::globalInstance()->waitForDone();
        EXPECT_TRUE(feedback.shown.size() == 1 && feedback.shown.front().kind == "save") << name;
        feedback.clear();
    }
    EXPECT_EQ(QDir(TestData::programFolder()).entryList(QDir::Files), before);

    // Without Esc the same export is written.
    exportWhole(path("kept.png"), 1);
    // The plan is 600 by 400, and the typed .png decides the format.
    EXPECT_EQ(readImage(path("kept.png")).size(), QSize(600, 400));
}

// 640 by 388 fits A4 landscape and its transpose fits A4 portrait, while a square takes portrait.
// 1100 by 600 needs A3. 6000 by 4000 is larger than A3 and still gets A3 landscape.
TEST(PageLayout, SmallestPaperThatHoldsTheSceneAtScreenSize) {
    struct Case {
        QSize area;
        QPageSize::PageSizeId paper;
        QPageLayout::Orientation orientation;
    };
    const Case cases[] = {
        {{640, 388}, QPageSize::A4, QPageLayout::Landscape},
        {{388, 640}, QPageSize::A4, QPageLayout::Portrait},
        {{500, 500}, QPageSize::A4, QPageLayout::Portrait},
        {{1100, 600}, QPageSize::A3, QPageLayout::Landscape},
        {{600, 1100}, QPageSize::A3, QPageLayout::Portrait},
        {{6000, 4000}, QPageSize::A3, QPageLayout::Landscape},
    };
    for (const Case& c : cases) {
        const QPageLayout layout = PageComposer::layoutFor(c.area);
        EXPECT_EQ(layout.pageSize().id(), c.paper) << c.area.width() << "x" << c.area.height();
        EXPECT_EQ(layout.orientation(), c.orientation) << c.area.width() << "x" << c.area.height();
    }
}

TEST_F(ExportWindow, PrintAndPreviewMakeThePdfsPageWithoutWaiting) {
    openPlan({800, 600}, {400, 300});
    auto* print = part<QAction>(win, "printAction");
    // Print is bound to Ctrl+P; triggering it records one print dialog.
    EXPECT_EQ(print->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    print->trigger();
    EXPECT_EQ(feedback.count("print"), 1);

    // The preview records its paint callback instead of showing a dialog.
    part<QAction>(win, "previewAction")->trigger();
    ASSERT_EQ(feedback.previews.size(), 1u);
    QPrinter printer(QPrinter::HighResolution);
    win->exports()->preparePrinter(&printer);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path("preview.pdf"));
    // The recorded callback is called directly with a PDF printer set up by preparePrinter, and
    // the page must hold a label and the plan's name.
    feedback.previews.front()(&printer);
    const QString text = pdfText(path("preview.pdf"));
    EXPECT_TRUE(text.contains(QStringLiteral("北東"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("plan.bmp"))) << text.toStdString();

    // The real preview paints through the same call, offscreen, without being shown modally.
    int painted = 0;
    QPrinter previewPrinter(QPrinter::HighResolution);
    win->exports()->preparePrinter(&previewPrinter);
    // makePrintPreview builds the real dialog. updatePreview makes it paint through the callback,
    // and painted counts the calls, without exec.
    const auto dialog = Feedback::makePrintPreview(win.get(), &previewPrinter, [&](QPrinter* p) {
        ++painted;
        win->exports()->paintPage(p);
    });
    auto* widget = dialog->findChild<QPrintPreviewWidget*>();
    ASSERT_NE(widget, nullptr);
    widget->updatePreview();
    EXPECT_GE(painted, 1);
    EXPECT_EQ(widget->pageCount(), 1);
    EXPECT_EQ(feedback.count("error"), 0);
}

TEST_F(ExportWindow, FailedWriteNamesTheFileAndLeavesNothing) {
    openPlan({300, 200}, {120, 90});
    // A folder named taken.pdf keeps a file of that name from being created; the missing/folder
    // targets have no parent folder.
    QDir().mkpath(path("taken.pdf"));
    const QStringList targets = {path("missing/folder/out.png"), path("missing/folder/out.jpg"),
                                 path("missing/folder/out.pdf"), path("taken.pdf")};
    const QStringList before = QDir(TestData::programFolder()).entryList(QDir::Files);
    for (const QString& target : targets) {
        feedback.clear();
        saveAs(target, 1);
        // The save reports exactly one message naming the full target; the whole export adds a
        // second message.
        EXPECT_EQ(feedback.messages(), QStringList{"ファイル " + target + " を作成できません"});
        exportWhole(target, 1);
        EXPECT_EQ(feedback.messages().size(), 2);
        EXPECT_FALSE(QFileInfo(target).isFile()) << target.toStdString();
    }
    // No parent folder is created for the missing paths, and no file is left behind.
    EXPECT_FALSE(QFileInfo::exists(path("missing")));
    EXPECT_EQ(QDir(TestData::programFolder()).entryList(QDir::Files), before);
}

// ---- the renderer -------------------------------------------------------------------

struct ProgramRun {
    // -1 stays when the renderer does not finish in time; runRenderer sets -2 when it does not
    // exit normally.
    int exitCode = -1;
    QString err;
};

// Starts the renderer from the folder above the test binary's, waits up to 60000 ms, and kills it
// on timeout.
ProgramRun runRenderer(const QStringList& args) {
    QProcess process;
    process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../zenov2-render"),
                  args);
    ProgramRun run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

class RendererFormats : public testing::Test {
protected:
    void SetUp() override {
        TestData::installShipped(QStringLiteral("Default.sen"));
        ASSERT_TRUE(
            TestData::writeBytes(path("plan.bmp"), TestData::bmpBytes(whitePlan({420, 300}))));
    }
    QString path(const QString& name) const { return TestData::programFolder() + name; }
    // Every call gets the same picture, line set, centre and compass arguments; more adds the
    // area, --whole or other options.
    ProgramRun render(const QString& out, const QStringList& more = {}) {
        return runRenderer(QStringList{"--out", path(out), "--picture", path("plan.bmp"), "--sen",
                                       path("Default.sen"), "--center", "150,100", "--compass",
                                       "300,10,80"} +
                           more);
    }
};

TEST_F(RendererFormats, OutputFormatFollowsTheExtension) {
    struct Case {
        QString out;
        const char* magic;
    };
    const Case cases[] = {{"a.bmp", "BM"},
                          {"a.png", "\x89PNG"},
                          {"a.jpg", "\xFF\xD8"},
                          {"a.pdf", "%PDF"},
                          {"a.out", "BM"}};
    // Each run writes a 200 by 150 area; the unknown .out extension falls back to BMP.
    for (const Case& c : cases) {
        const ProgramRun run = render(c.out, {"--area", "200x150"});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(TestData::readBytes(path(c.out)).startsWith(c.magic)) << c.out.toStdString();
    }
    // The PNG equals the BMP pixel for pixel at the requested area size, and the PDF's text names
    // the plan.
    EXPECT_EQ(readImage(path("a.png")), readImage(path("a.bmp")));
    EXPECT_EQ(readImage(path("a.png")).size(), QSize(200, 150));
    EXPECT_TRUE(pdfText(path("a.pdf")).contains(QStringLiteral("plan.bmp")));
}

TEST_F(RendererFormats, WholeWritesThePlanAtItsSize) {
    // The same scene is rendered twice, once for the area and once with --whole.
    ASSERT_EQ(render("area.png", {"--area", "200x150"}).exitCode, 0);
    ASSERT_EQ(render("whole.png", {"--area", "200x150", "--whole"}).exitCode, 0);
    const QImage area = readImage(path("area.png"));
    const QImage whole = readImage(path("whole.png"));
    // --whole gives the plan's 420 by 300 instead of the 200 by 150 area.
    ASSERT_EQ(whole.size(), QSize(420, 300));
    int right = 0;
    for (int y = 0; y < whole.height(); ++y)
        right += isLine(whole.pixel(whole.width() - 1, y));
    EXPECT_GT(right, 0);
    EXPECT_EQ(area.size(), QSize(200, 150));
    // The rose at 300,10 lies beyond the area but inside the plan.
    EXPECT_EQ(whole.pixel(340, 11), qRgb(0, 0, 0));

    // --whole without a picture exits with code 2, and the error names the option.
    const ProgramRun noPlan = runRenderer({"--out", path("x.png"), "--center", "1,1", "--whole"});
    EXPECT_EQ(noPlan.exitCode, 2);
    EXPECT_TRUE(noPlan.err.contains("--whole")) << noPlan.err.toStdString();

    // A target whose folder is missing exits with code 1 and names the path, and no folder is
    // created.
    const ProgramRun failed = render("missing/x.pdf");
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_TRUE(failed.err.contains(path("missing/x.pdf"))) << failed.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path("missing")));
}

} // namespace
