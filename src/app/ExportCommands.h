#pragma once

#include "app/PageComposer.h"
#include "app/SceneExport.h"

#include <QObject>

class MainWindow;
class QPrinter;

// The file menu's ways out beyond the BMP of the window area: the shown area as PNG, JPEG or
// PDF, the whole plan at full resolution, the printed page and its preview. Every drawing is
// the window's own scene; a drawing that stopped at a bad text writes and prints nothing.
class ExportCommands : public QObject {
    Q_OBJECT
public:
    explicit ExportCommands(MainWindow* window);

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

public slots:
    void exportWhole();
    void print();
    void printPreview();

private:
    bool write(const SceneState& scene, const QString& fileName, SceneExport::Format format);
    bool drawable(const SceneState& scene);

    MainWindow* window_;
};
