#pragma once

#include "output/PageComposer.h"
#include "output/SceneExport.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QPrinter;
class QWidget;
class ShownPicture;
class WorkModel;

// The ways the picture leaves the program: the shown area to the clipboard or into a BMP, PNG,
// JPEG or PDF file, the whole plan at full resolution, the printed page and its preview, and
// the 方位一覧. Every drawing is the window's own scene; a drawing that stopped at a bad text
// writes and prints nothing.
// Drawing and writing run on a worker thread under the hourglass, and Esc gives them up; a
// file is replaced whole or not at all, and the open plan's own file only after a question.
class ExportCommands : public QObject {
    Q_OBJECT
public:
    ExportCommands(const WorkModel& work, ShownPicture& picture, QWidget* window);

    // The shown area into the file in the given format.
    bool writeShown(const QString& fileName, SceneExport::Format format);
    // The shown area, exactly as the window shows it, onto the clipboard.
    bool copyShown();
    // The whole plan into the file.
    bool writeWhole(const QString& fileName, SceneExport::Format format);
    // What the title block says for the window's current state.
    TitleBlock titleBlock();
    // The title block for a page of the scene. At 原寸 a plan too large for A3 asks whether
    // to fit it to the paper instead: none when the user declines.
    std::optional<TitleBlock> pageTitle(const SceneState& scene);
    // The name the save dialogs propose: "<plan>-方位" in the plan's folder, without an
    // extension (the filter gives it); empty for a pasted plan.
    QString proposedName() const;
    // The file printing to a file proposes: the same name as a PDF.
    QString proposedPrintFile() const;
    // True when the file may be written: any file but the plan's own, which only after a Yes
    // (No being the default).
    bool mayReplace(const QString& fileName);
    static QString replacesPlanQuestion(const QString& fileName);
    // The printed page: the whole plan, or the shown area when there is no plan.
    SceneState pageScene();
    // Paints the page on the printer (print, preview), a PDF plan as the drawing given, else as
    // its picture.
    void paintPage(QPrinter* printer);
    void paintPage(QPrinter* printer, const TitleBlock& title,
                   const std::shared_ptr<const PdfDrawing>& planDrawing = {});
    // A printer on the page the scene fits.
    void preparePrinter(QPrinter* printer);
    void preparePrinter(QPrinter* printer, const TitleBlock& title);

    // The 方位一覧 as a CSV file (UTF-8 with a byte-order mark); false on failure, said.
    bool writeMarks(const QString& fileName);

public slots:
    // The save command: the shown area into the file chosen.
    void saveShown();
    void exportWhole();
    // Asks a file name and writes the 方位一覧 there.
    void exportMarks();
    // The 方位一覧 to the clipboard as tab-separated text.
    void copyMarks();
    void print();
    void printPreview();

private:
    // The save dialog's file and format, once the plan's own file is cleared to be replaced.
    std::optional<std::pair<QString, SceneExport::Format>> askFile();
    bool write(const SceneState& scene, const QString& fileName, SceneExport::Format format);
    bool drawable(const SceneState& scene);

    const WorkModel& work_;
    ShownPicture& picture_;
    QWidget* window_;
};
