#pragma once

#include "output/PageComposer.h"
#include "plan/PlanSource.h"
#include "render/SceneComposer.h"

#include <QString>

#include <optional>

class QIODevice;

// Writing a scene to a file: the image formats and the PDF page, each file written whole or
// not at all (ExportFile), streamed as it is made. The format follows the file's extension.
class SceneExport {
public:
    enum class Format { Bmp, Png, Jpeg, Pdf };

    // The format an extension names (bmp, png, jpg, jpeg, pdf, in any case); none for others.
    static std::optional<Format> formatOf(const QString& fileName);
    // The save dialog's filter: BMP first, then PNG, JPEG and PDF.
    static QString saveFilter();
    // The format of the save filter's entry, counted from 1; BMP for anything else.
    static Format filterFormat(int filterIndex);
    // The name as the save command takes it: the format is the extension's, else the filter's;
    // a bare name gets the filter format's extension (".bmp" as before for BMP).
    static QString fileNameFor(const QString& fileName, Format filter, Format* format);

    // The whole plan as shown: a canvas of the plan's size at full resolution, no zoom, the
    // centre and the rose placed on the plan where they are on screen (the rose kept inside).
    // Without a picture the scene is returned as it is.
    static SceneState wholePlan(const SceneState& shown);

    // The image file's bytes into an open device (PNG through PngStream). False when a write
    // fails.
    static bool writeImage(const QImage& image, QIODevice* device, Format format);
    // The one-page PDF into an open device. drawn receives the line drawing's result.
    static bool writePdf(const SceneState& scene, const TitleBlock& title, QIODevice* device,
                         OverlayResult* drawn = nullptr);
    // Writes an image file atomically; the message names the file on failure.
    static bool writeImage(const QImage& image, const QString& fileName, Format format,
                           QString* error = nullptr);
    // A PDF plan's page drawn as vector graphics for paper (PdfDrawing, in its helper): put
    // into the scene, which the PDF file and the printer then take instead of the picture.
    // A plan that is not a PDF page is left as it is. When the helper cannot draw the page,
    // the scene keeps the picture and note says why. False when given up with Esc.
    static bool drawPlanAsVectors(SceneState& scene, const PlanSource& source, QString* note);
    // Writes the scene as a one-page PDF atomically. drawn receives the line drawing's result.
    static bool writePdf(const SceneState& scene, const TitleBlock& title, const QString& fileName,
                         QString* error = nullptr, OverlayResult* drawn = nullptr);
};
