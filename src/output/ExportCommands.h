#pragma once

#include "output/PageComposer.h"
#include "output/SceneExport.h"

#include <QObject>

#include <functional>

class QPrinter;
class QWidget;
class WorkModel;

// The file menu's ways out beyond the BMP of the window area: the shown area as PNG, JPEG or
// PDF, the whole plan at full resolution, the printed page and its preview. Every drawing is
// the window's own scene; a drawing that stopped at a bad text writes and prints nothing.
class ExportCommands : public QObject {
    Q_OBJECT
public:
    // What the commands need of the window that shows the work.
    struct Hooks {
        // The scene the picture area shows.
        std::function<SceneState()> shownScene;
        // Recomposes the picture area and shows it at once.
        std::function<void()> repaint;
        // The shown area into a BMP file, as the window's own save writes it.
        std::function<bool(const QString&)> writeShownBmp;
    };

    ExportCommands(const WorkModel& work, Hooks hooks, QWidget* window);

    // The shown area into the file in the given format (BMP goes through the window's save).
    bool writeShown(const QString& fileName, SceneExport::Format format);
    // The whole plan into the file.
    bool writeWhole(const QString& fileName, SceneExport::Format format);
    // What the title block says for the window's current state.
    TitleBlock titleBlock();
    // The printed page: the whole plan, or the shown area when there is no plan.
    SceneState pageScene();
    // Paints the page on the printer (print, preview).
    void paintPage(QPrinter* printer);
    // A printer on the page the scene fits.
    void preparePrinter(QPrinter* printer);

    // The 方位一覧 as a CSV file (UTF-8 with a byte-order mark); false on failure, said.
    bool writeMarks(const QString& fileName);

public slots:
    void exportWhole();
    // Asks a file name and writes the 方位一覧 there.
    void exportMarks();
    // The 方位一覧 to the clipboard as tab-separated text.
    void copyMarks();
    void print();
    void printPreview();

private:
    bool write(const SceneState& scene, const QString& fileName, SceneExport::Format format);
    bool drawable(const SceneState& scene);

    const WorkModel& work_;
    Hooks hooks_;
    QWidget* window_;
};
