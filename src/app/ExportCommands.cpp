/*
 * Writes the work to image and PDF files, the printer, the clipboard and CSV. Image and PDF export
 * (write) and printing copy the scene, the title block and the PDF plan into a shared job. That
 * job runs through PictureLoader::runAside, and only when it returns does the window report a
 * drawing error, a failed write or a note. The ExportFile is committed only after the drawing and
 * the writing both succeeded, and it is cancelled when runAside reports that the run was given up.
 * The save dialogs go through askFile, which proposes a name beside the plan file and asks before
 * the plan file itself is replaced.
 */
#include "app/ExportCommands.h"

#include "app/ShownPicture.h"

#include "output/PdfPlan.h"
#include "output/WorkPage.h"
#include "plan/PictureLoader.h"
#include "platform/ExportFile.h"
#include "platform/Feedback.h"
#include "platform/TextFile.h"
#include "reading/MarkTable.h"
#include "work/WorkModel.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QWidget>

#include <atomic>
#include <memory>

ExportCommands::ExportCommands(const WorkModel& work, ShownPicture& picture, QWidget* window)
    : QObject(window), work_(work), picture_(picture), window_(window) {}

// Composes the scene once only to find out whether it can be drawn; the image is thrown away and
// only the OverlayResult is used.
bool ExportCommands::drawable(const SceneState& scene) {
    // The window shows what is exported; a bad text is reported here, once, and stops it.
    picture_.repaint();
    OverlayResult drawn;
    SceneComposer::compose(scene, &drawn);
    if (!drawn.ok) {
        Feedback::instance().error(window_, drawn.error);
        return false;
    }
    return true;
}

namespace {

// One export as the worker makes it: the drawing, then the file's bytes. The worker and the
// window share it; after Esc the worker finishes with it alone, and the file goes with it.
struct ExportJob {
    // Keeps its own copies of the scene, title and plan, so the worker never reads the window's
    // objects.
    ExportJob(const SceneState& s, const TitleBlock& t, const PdfPlan& p, const QString& fileName,
              SceneExport::Format f)
        : scene(s), title(t), plan(p), format(f), file(fileName) {}
    SceneState scene;
    TitleBlock title;
    PdfPlan plan;
    SceneExport::Format format;
    ExportFile file;
    OverlayResult drawn;
    // Stays false unless every step of run() succeeded.
    bool written = false;
    QString note; // why a PDF plan went onto the page as its picture

    void run() {
        // The steps are chained with &&: a failed open stops the writing, and a failed write skips
        // finish.
        if (format == SceneExport::Format::Pdf) {
            written = file.open() &&
                      SceneExport::writePdf(scene, title, plan, &file, &drawn, &note) &&
                      file.finish();
            return;
        }
        // For an image format the drawing comes first, so a bad text is found before the file is
        // opened.
        const QImage image = SceneComposer::compose(scene, &drawn);
        // A drawing that stopped at a bad text writes nothing.
        if (drawn.ok)
            written = file.open() && SceneExport::writeImage(image, &file, format) && file.finish();
    }
};

} // namespace

bool ExportCommands::write(const SceneState& scene, const QString& fileName,
                           SceneExport::Format format) {
    // The window shows what is exported; the drawing and the writing run aside, under the
    // hourglass, and Esc gives the file up.
    picture_.repaint();
    TitleBlock title = titleBlock();
    // Only a PDF asks about the paper; declining a plan too large for A3 returns false with no
    // file made.
    if (format == SceneExport::Format::Pdf) {
        const std::optional<TitleBlock> page = pageTitle(scene);
        if (!page)
            return false;
        title = *page;
    }
    // Held by shared_ptr so the lambda keeps the job alive after runAside gives up and write()
    // returns.
    auto job = std::make_shared<ExportJob>(scene, title, PdfPlan::of(work_), fileName, format);
    // The window's scaled copy of the plan stays the window's: it may repaint meanwhile.
    job->scene.planCache = nullptr;
    // false means the run was given up; the file is cancelled and no error is shown.
    if (!PictureLoader::runAside([job] { job->run(); })) {
        job->file.cancel();
        return false;
    }
    // The drawing error is checked first, so a bad text reports its own message and not the
    // cannot-create one.
    if (!job->drawn.ok) {
        Feedback::instance().error(window_, job->drawn.error);
        return false;
    }
    // commit is attempted only after a full write; either failure gets the same message, naming
    // fileName.
    if (!job->written || !job->file.commit()) {
        Feedback::instance().error(window_, ExportFile::cannotCreateMessage(fileName));
        return false;
    }
    if (!job->note.isEmpty())
        Feedback::instance().message(window_, job->note);
    return true;
}

bool ExportCommands::writeShown(const QString& fileName, SceneExport::Format format) {
    return write(picture_.scene(), fileName, format);
}

// The picture returned by repaint() is the one copied, so the clipboard matches the shown area.
bool ExportCommands::copyShown() {
    // Exactly what the window shows, at the size of the picture area. A drawing that ended at
    // a text that is not a number holds only the lines before it: it is reported here
    // whatever the repaints said before, and nothing leaves the program.
    const QImage shown = picture_.repaint();
    if (!picture_.reportDrawingError())
        return false;
    SceneExport::copyToClipboard(shown);
    return true;
}

bool ExportCommands::writeWhole(const QString& fileName, SceneExport::Format format) {
    // The whole plan is built from the shown scene, not at the window's view.
    return write(SceneExport::wholePlan(picture_.scene()), fileName, format);
}

TitleBlock ExportCommands::titleBlock() {
    return WorkPage::title(work_);
}

std::optional<TitleBlock> ExportCommands::pageTitle(const SceneState& scene) {
    TitleBlock title = titleBlock();
    bool tooLarge = false;
    // actualPaper sets tooLarge when the page does not fit; the title is kept as it is when it
    // fits.
    PageComposer::actualPaper(scene, title, &tooLarge);
    if (!tooLarge)
        return title;
    // The question defaults to Yes; a No ends the export or print with nullopt.
    if (!Feedback::instance().confirm(window_, PageComposer::tooLargeForA3Question(),
                                      Feedback::Answer::Yes))
        return std::nullopt;
    // On Yes the plan is scaled to fit the paper.
    title.paperScale = PaperScale::Fit;
    return title;
}

SceneState ExportCommands::pageScene() {
    return SceneExport::wholePlan(picture_.scene());
}

void ExportCommands::preparePrinter(QPrinter* printer) {
    preparePrinter(printer, titleBlock());
}

void ExportCommands::preparePrinter(QPrinter* printer, const TitleBlock& title) {
    // The page layout always comes from the whole-plan scene, whatever the window shows.
    printer->setPageLayout(PageComposer::layoutFor(pageScene(), title));
    printer->setDocName(title.planName);
}

void ExportCommands::paintPage(QPrinter* printer) {
    paintPage(printer, titleBlock());
}

void ExportCommands::paintPage(QPrinter* printer, const TitleBlock& title,
                               const std::shared_ptr<const PdfDrawing>& planDrawing) {
    QPainter painter;
    // If the printer cannot be opened, nothing is painted.
    if (!painter.begin(printer))
        return;
    SceneState scene = pageScene();
    // A plan drawing made beforehand (for the preview) is reused, so repaints do not draw it
    // again.
    scene.planDrawing = planDrawing;
    scene.planPageTurn = PdfPlan::of(work_).turn;
    PageComposer::paint(painter, scene, title);
    painter.end();
}

QString ExportCommands::proposedName() const {
    // Example: a plan at /plans/floor.pdf proposes /plans/floor-方位; with no plan file the name is
    // empty.
    const QString& planFile = work_.planSource().fileName;
    if (planFile.isEmpty())
        return {};
    const QFileInfo plan(planFile);
    return plan.absoluteDir().filePath(plan.completeBaseName() + QStringLiteral("-方位"));
}

bool ExportCommands::mayReplace(const QString& fileName) {
    // Any target other than the plan file passes without a question.
    if (!ExportFile::sameFile(fileName, work_.planSource().fileName))
        return true;
    // The question defaults to No, so confirming is needed before the plan file is overwritten.
    return Feedback::instance().confirm(window_, replacesPlanQuestion(fileName),
                                        Feedback::Answer::No);
}

QString ExportCommands::replacesPlanQuestion(const QString& fileName) {
    return QStringLiteral(
               "%1 は開いている図面のファイルです。\n図面を書き出した図で置き換えますか？")
        .arg(fileName);
}

std::optional<std::pair<QString, SceneExport::Format>> ExportCommands::askFile() {
    Feedback::FileDialogOptions options;
    options.filter = SceneExport::saveFilter();
    options.defaultExt = QStringLiteral("bmp");
    options.fileName = proposedName();
    const Feedback::SaveChoice choice = Feedback::instance().saveFile(window_, options);
    if (choice.fileName.isEmpty())
        return std::nullopt;
    // Bmp is only the starting value; fileNameFor gets the filter's format and may set format and
    // fix up the name.
    SceneExport::Format format = SceneExport::Format::Bmp;
    const QString fileName = SceneExport::fileNameFor(
        choice.fileName, SceneExport::filterFormat(choice.filterIndex), &format);
    // A declined replacement cancels, just as closing the dialog does.
    if (!mayReplace(fileName))
        return std::nullopt;
    return std::make_pair(fileName, format);
}

void ExportCommands::saveShown() {
    if (const auto target = askFile())
        writeShown(target->first, target->second);
}

void ExportCommands::exportWhole() {
    // With no plan there is no whole plan to export, so there is only a beep.
    if (work_.plan().isNull()) {
        Feedback::instance().beep();
        return;
    }
    if (const auto target = askFile())
        writeWhole(target->first, target->second);
}

QString ExportCommands::proposedPrintFile() const {
    const QString name = proposedName();
    // Example: /plans/floor-方位.pdf; with no plan file the printer dialog starts without a file
    // name.
    return name.isEmpty() ? QString() : name + QStringLiteral(".pdf");
}

// The order matters: the paper question comes before the printer dialog, the replace check comes
// after the output file is chosen, and the page is painted last.
void ExportCommands::print() {
    const SceneState scene = pageScene();
    const std::optional<TitleBlock> title = pageTitle(scene);
    if (!title)
        return;
    // Shared so the worker keeps the printer alive if the window gives up the run.
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    preparePrinter(printer.get(), *title);
    if (!Feedback::instance().choosePrinter(window_, printer.get(), proposedPrintFile()))
        return;
    if (!printer->outputFileName().isEmpty() && !mayReplace(printer->outputFileName()))
        return;
    picture_.repaint();
    // The page is painted aside; Esc, or a drawing that stopped at a bad text, aborts the
    // print run before anything is sent.
    struct PrintJob {
        std::shared_ptr<QPrinter> printer;
        SceneState scene;
        TitleBlock title;
        PdfPlan plan;
        // Set by the window when the run is given up and read by the worker after painting, so it
        // needs to be atomic.
        std::atomic<bool> cancelled{false};
        OverlayResult drawn;
        QString note;
        // Printing into a PDF file writes it as the PDF export does, whole or not at all and
        // with a PDF plan's own page under the lines, on the paper chosen.
        std::unique_ptr<ExportFile> file;
        QPageLayout paper;
        bool written = false;
    };
    auto job = std::make_shared<PrintJob>();
    job->printer = printer;
    job->scene = scene;
    job->title = *title;
    job->plan = PdfPlan::of(work_);
    // Printing to a PDF file bypasses the printer and uses the PDF export, on the paper chosen in
    // the dialog.
    if (printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty()) {
        job->file = std::make_unique<ExportFile>(printer->outputFileName());
        job->paper = printer->pageLayout();
    }
    const bool finished = PictureLoader::runAside([job] {
        if (job->file) {
            job->written = job->file->open() &&
                           SceneExport::writePdf(job->scene, job->title, job->plan, job->file.get(),
                                                 &job->drawn, &job->note, job->paper) &&
                           job->file->finish();
            return;
        }
        // When this fails the painter is never begun and no page is sent.
        if (!SceneExport::drawPlanAsVectors(job->scene, job->plan, &job->note))
            return;
        QPainter painter;
        if (!painter.begin(job->printer.get()))
            return;
        job->drawn = PageComposer::paint(painter, job->scene, job->title);
        // abort drops the print job after a cancel or a bad text, so a partial page is not sent.
        if (job->cancelled.load() || !job->drawn.ok)
            job->printer->abort();
        painter.end();
    });
    if (!finished) {
        // The worker may still be painting; the flag makes it abort the printer when it gets
        // there.
        job->cancelled.store(true);
        if (job->file)
            job->file->cancel();
        return;
    }
    if (!job->drawn.ok) {
        Feedback::instance().error(window_, job->drawn.error);
        return;
    }
    // Only a print to a PDF file has a file to check and commit.
    if (job->file && (!job->written || !job->file->commit())) {
        Feedback::instance().error(window_, ExportFile::cannotCreateMessage(job->file->target()));
        return;
    }
    if (!job->note.isEmpty())
        Feedback::instance().message(window_, job->note);
}

void ExportCommands::printPreview() {
    const SceneState scene = pageScene();
    // A bad text is reported before the paper question and before any preview.
    if (!drawable(scene))
        return;
    const std::optional<TitleBlock> title = pageTitle(scene);
    if (!title)
        return;
    // The PDF plan's page is drawn once, aside, and the preview repaints from it.
    struct Drawn {
        SceneState scene;
        PdfPlan plan;
        QString note;
    };
    auto drawn = std::make_shared<Drawn>(Drawn{scene, PdfPlan::of(work_), {}});
    // The window's scaled copy stays with the window while the worker draws.
    drawn->scene.planCache = nullptr;
    // Given up (Esc): no preview is shown.
    if (!PictureLoader::runAside(
            [drawn] { SceneExport::drawPlanAsVectors(drawn->scene, drawn->plan, &drawn->note); }))
        return;
    if (!drawn->note.isEmpty())
        Feedback::instance().message(window_, drawn->note);
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(&printer, *title);
    // The title and the plan drawing are captured by value, so each repaint of the preview paints
    // the same page without drawing the PDF plan again.
    Feedback::instance().showPrintPreview(
        window_, &printer,
        [this, page = *title, planDrawing = drawn->scene.planDrawing](QPrinter* p) {
            paintPage(p, page, planDrawing);
        });
}

bool ExportCommands::writeMarks(const QString& fileName) {
    // An empty name or a directory is reported as cannot-create without trying to write.
    if (fileName.isEmpty() || QFileInfo(fileName).isDir() ||
        !TextFile::writeAtomic(fileName,
                               MarkTable::toCsv(MarkTable::of(work_), work_.scale().usable()))) {
        Feedback::instance().error(window_, ExportFile::cannotCreateMessage(fileName));
        return false;
    }
    return true;
}

void ExportCommands::exportMarks() {
    // With no marks there is nothing to write, so there is only a beep.
    if (work_.marks().isEmpty()) {
        Feedback::instance().beep();
        return;
    }
    Feedback::FileDialogOptions options;
    options.filter = QStringLiteral("CSV Files (*.csv)|*.CSV");
    options.defaultExt = QStringLiteral("csv");
    const QString fileName = Feedback::instance().saveFileName(window_, options);
    if (!fileName.isEmpty())
        writeMarks(fileName);
}

void ExportCommands::copyMarks() {
    // With no marks the clipboard is left as it is and there is a beep.
    if (work_.marks().isEmpty()) {
        Feedback::instance().beep();
        return;
    }
    // The same table as the CSV, as tab-separated text, using the same usable() scale.
    QGuiApplication::clipboard()->setText(
        MarkTable::toTabText(MarkTable::of(work_), work_.scale().usable()));
}
