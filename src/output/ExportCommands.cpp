/*
 * Sends the window's scene out as image or PDF files, printed pages and mark tables. Every drawing
 * command first calls drawable, which repaints the window and composes the scene once to find a
 * bad text. Only then does it write, or set up a QPrinter whose layout and title block come from
 * pageScene and titleBlock. The mark commands take the MarkTable rows of the work model, and beep
 * instead of asking anything when there are no marks. work_ is only read. window_ is both the Qt
 * parent and the parent of every message shown.
 */
#include "output/ExportCommands.h"

#include "plan/ImageDocument.h"
#include "platform/Feedback.h"
#include "platform/TextFile.h"
#include "render/MarkTable.h"
#include "work/WorkModel.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QWidget>

ExportCommands::ExportCommands(const WorkModel& work, Hooks hooks, QWidget* window)
    : QObject(window), work_(work), hooks_(std::move(hooks)), window_(window) {}

// The composed picture is thrown away; only drawn.ok and its error matter. write then composes
// again for an image, so a scene is composed twice on that path.
bool ExportCommands::drawable(const SceneState& scene) {
    // The window shows what is exported; a bad text is reported here, once, and stops it.
    hooks_.repaint();
    OverlayResult drawn;
    SceneComposer::compose(scene, &drawn);
    if (!drawn.ok) {
        Feedback::instance().error(window_, drawn.error);
        return false;
    }
    return true;
}

bool ExportCommands::write(const SceneState& scene, const QString& fileName,
                           SceneExport::Format format) {
    if (!drawable(scene))
        return false;
    QString error;
    // Only the PDF carries the title block, so it goes through writePdf. Every other format gets
    // the composed picture alone. Either writer's error is shown once, below.
    const bool written =
        format == SceneExport::Format::Pdf
            ? SceneExport::writePdf(scene, titleBlock(), fileName, &error)
            : SceneExport::writeImage(SceneComposer::compose(scene), fileName, format, &error);
    if (!written)
        Feedback::instance().error(window_, error);
    return written;
}

bool ExportCommands::writeShown(const QString& fileName, SceneExport::Format format) {
    // BMP stays the window's own save; the others take the same scene.
    if (format == SceneExport::Format::Bmp)
        return hooks_.writeShownBmp(fileName);
    return write(hooks_.shownScene(), fileName, format);
}

bool ExportCommands::writeWhole(const QString& fileName, SceneExport::Format format) {
    // The whole-plan scene is derived from the shown one, then checked and written exactly like
    // the shown area.
    return write(SceneExport::wholePlan(hooks_.shownScene()), fileName, format);
}

TitleBlock ExportCommands::titleBlock() {
    TitleBlock title;
    // A pasted plan has no file: the title says so rather than naming the last file opened.
    const QString& planFile = work_.planSource().fileName;
    // Three cases. A plan file gives its name without folders, e.g. "C:/p/house.png" gives
    // "house.png". No file and no plan give an empty name. No file but a plan means it was pasted.
    title.planName = !planFile.isEmpty()     ? QFileInfo(planFile).fileName()
                     : work_.plan().isNull() ? QString()
                                             : QStringLiteral("(貼り付け)");
    title.date = QDate::currentDate();
    title.northOffset = work_.northOffset();
    // An empty declination text prints as 0.0 in the title.
    title.declination =
        work_.declinationText().isEmpty() ? QStringLiteral("0.0") : work_.declinationText();
    title.place = work_.placeName();
    title.declinationOrigin = work_.declinationOriginText();
    title.lineSet = work_.lineSetName();
    // The table goes with the pins: hidden marks stay off the paper.
    if (work_.marksShown())
        for (const MarkRow& row : MarkTable::of(work_))
            title.markRows << MarkTable::cells(row);
    return title;
}

SceneState ExportCommands::pageScene() {
    return SceneExport::wholePlan(hooks_.shownScene());
}

void ExportCommands::preparePrinter(QPrinter* printer) {
    // Only the page scene's area decides the paper here; the area overload measures it with a
    // default TitleBlock.
    printer->setPageLayout(PageComposer::layoutFor(pageScene().area));
    // The document name is whatever titleBlock chose: the file name, empty, or (貼り付け).
    printer->setDocName(titleBlock().planName);
}

void ExportCommands::paintPage(QPrinter* printer) {
    QPainter painter;
    if (!painter.begin(printer))
        return;
    PageComposer::paint(painter, pageScene(), titleBlock());
    painter.end();
}

void ExportCommands::exportWhole() {
    if (work_.plan().isNull()) {
        Feedback::instance().beep();
        return;
    }
    Feedback::FileDialogOptions options;
    options.filter = SceneExport::saveFilter();
    options.defaultExt = QStringLiteral("bmp");
    // An empty file name means the dialog was cancelled and nothing is written.
    const Feedback::SaveChoice choice = Feedback::instance().saveFile(window_, options);
    if (choice.fileName.isEmpty())
        return;
    SceneExport::Format format = SceneExport::Format::Bmp;
    // fileNameFor fits the name to the format of the chosen filter and sets format; Bmp stays only
    // when it leaves format alone.
    const QString fileName = SceneExport::fileNameFor(
        choice.fileName, SceneExport::filterFormat(choice.filterIndex), &format);
    writeWhole(fileName, format);
}

void ExportCommands::print() {
    const SceneState scene = pageScene();
    // The check comes before the printer dialog, so a bad text stops printing without asking for a
    // printer.
    if (!drawable(scene))
        return;
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(&printer);
    if (Feedback::instance().choosePrinter(window_, &printer))
        paintPage(&printer);
}

void ExportCommands::printPreview() {
    if (!drawable(pageScene()))
        return;
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(&printer);
    // The preview calls paintPage whenever it needs the pages, so each call recomposes from the
    // work's state at that moment.
    Feedback::instance().showPrintPreview(window_, &printer, [this](QPrinter* p) { paintPage(p); });
}

bool ExportCommands::writeMarks(const QString& fileName) {
    // An empty name, a folder or a failed atomic write all give the same cannot-create message for
    // that name.
    if (fileName.isEmpty() || QFileInfo(fileName).isDir() ||
        !TextFile::writeAtomic(fileName, MarkTable::toCsv(MarkTable::of(work_)))) {
        Feedback::instance().error(window_, ImageDocument::cannotCreateMessage(fileName));
        return false;
    }
    return true;
}

void ExportCommands::exportMarks() {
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
    if (work_.marks().isEmpty()) {
        Feedback::instance().beep();
        return;
    }
    // The clipboard gets the same rows as the CSV, as tab-separated text.
    QGuiApplication::clipboard()->setText(MarkTable::toTabText(MarkTable::of(work_)));
}
