#include "app/ExportCommands.h"

#include "app/ImageDocument.h"
#include "app/MainWindow.h"
#include "declination/DeclinationDialog.h"
#include "lines/LineSettingsDialog.h"
#include "platform/Feedback.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>

ExportCommands::ExportCommands(MainWindow* window) : QObject(window), window_(window) {}

bool ExportCommands::drawable(const SceneState& scene) {
    // The window shows what is exported; a bad text is reported here, once, and stops it.
    window_->repaintPictureArea();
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
        return window_->exportComposite(true, fileName);
    return write(window_->sceneState(), fileName, format);
}

bool ExportCommands::writeWhole(const QString& fileName, SceneExport::Format format) {
    return write(SceneExport::wholePlan(window_->sceneState()), fileName, format);
}

TitleBlock ExportCommands::titleBlock() {
    const SceneState scene = window_->sceneState();
    TitleBlock title;
    // A pasted plan has no file: the title says so rather than naming the last file opened.
    const ImageDocument* document = window_->document();
    title.planName = !document->pictureFile().isEmpty()
                         ? QFileInfo(document->pictureFile()).fileName()
                     : document->picture().isNull() ? QString()
                                                    : QStringLiteral("(貼り付け)");
    title.date = QDate::currentDate();
    title.northOffset = scene.overlay.northOffset;
    title.declination = scene.overlay.declinationText.isEmpty() ? QStringLiteral("0.0")
                                                                : scene.overlay.declinationText;
    if (window_->declinationDialog)
        title.place = window_->declinationDialog->placeCombo->currentText().section(u'/', 0, 0);
    if (window_->lineSettingsDialog)
        title.lineSet = window_->lineSettingsDialog->fileNameEdit->text();
    return title;
}

SceneState ExportCommands::pageScene() {
    return SceneExport::wholePlan(window_->sceneState());
}

void ExportCommands::preparePrinter(QPrinter* printer) {
    printer->setPageLayout(PageComposer::layoutFor(pageScene().area));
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
    if (window_->plan().isNull()) {
        Feedback::instance().beep();
        return;
    }
    Feedback::FileDialogOptions options;
    options.filter = SceneExport::saveFilter();
    options.defaultExt = QStringLiteral("bmp");
    const Feedback::SaveChoice choice = Feedback::instance().saveFile(window_, options);
    if (choice.fileName.isEmpty())
        return;
    SceneExport::Format format = SceneExport::Format::Bmp;
    const QString fileName = SceneExport::fileNameFor(
        choice.fileName, SceneExport::filterFormat(choice.filterIndex), &format);
    writeWhole(fileName, format);
}

void ExportCommands::print() {
    const SceneState scene = pageScene();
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
    Feedback::instance().showPrintPreview(window_, &printer, [this](QPrinter* p) { paintPage(p); });
}
