#pragma once

#include "output/PageComposer.h"
#include "output/PdfPlan.h"
#include "plan/PdfUnderlay.h"
#include "plan/PlanSource.h"
#include "render/SceneComposer.h"

#include <QPageLayout>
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
    // The save command's rule for BMP: a name without an extension gets ".bmp".
    static QString withBmpExtension(const QString& fileName);

    // The whole plan as shown: a canvas of the plan's size at full resolution, no zoom, the
    // centre and the rose placed on the plan where they are on screen (the rose kept inside).
    // Without a picture the scene is returned as it is.
    static SceneState wholePlan(const SceneState& shown);

    // The image file's bytes into an open device (PNG through PngStream). False when a write
    // fails.
    static bool writeImage(const QImage& image, QIODevice* device, Format format);
    // The one-page PDF into an open device. drawn receives the line drawing's result. With
    // planLeftOut the plan is left out and planLeftOut says where it goes, in the page's points
    // (PageComposer::paint).
    // The paper is the page's own (PageComposer::layoutFor) unless one is given.
    static bool writePdf(const SceneState& scene, const TitleBlock& title, QIODevice* device,
                         OverlayResult* drawn = nullptr,
                         PdfUnderlay::Placement* planLeftOut = nullptr,
                         const std::optional<QPageLayout>& paper = std::nullopt);
    // The same with a PDF plan's own page under the lines (PdfUnderlay, in its helper), its
    // drawing, text and fonts as its file has them. When the helper cannot copy it, the page
    // takes the page's drawing (drawPlanAsVectors), else the picture, and note says why. False
    // when a write fails or when given up with Esc.
    static bool writePdf(const SceneState& scene, const TitleBlock& title, const PdfPlan& plan,
                         QIODevice* device, OverlayResult* drawn, QString* note,
                         const std::optional<QPageLayout>& paper = std::nullopt);
    // The picture onto the clipboard, as the copy command puts it.
    static void copyToClipboard(const QImage& image);
    // Writes an image file atomically; the message names the file on failure.
    static bool writeImage(const QImage& image, const QString& fileName, Format format,
                           QString* error = nullptr);
    // A PDF plan's page drawn as vector graphics for paper (PdfDrawing, in its helper): put
    // into the scene, turned as the plan was, which the printer then takes instead of the
    // picture. A plan that is not a PDF page is left as it is. When the helper cannot draw the
    // page, the scene keeps the picture and note says why. False when given up with Esc.
    static bool drawPlanAsVectors(SceneState& scene, const PdfPlan& plan, QString* note);
    // Writes the scene as a one-page PDF atomically, a PDF plan's page under it as above.
    // drawn receives the line drawing's result.
    static bool writePdf(const SceneState& scene, const TitleBlock& title, const QString& fileName,
                         QString* error = nullptr, OverlayResult* drawn = nullptr,
                         const PdfPlan& plan = {}, QString* note = nullptr);
};
