/*
 * Saves the scene as BMP, PNG, JPEG or PDF, and copies images to the clipboard. A file name is
 * matched to a Format by its extension, or takes the save filter's format. Files go through
 * ExportFile, which is opened, written and then committed; any failing step reports the
 * cannot-create message. A PDF is painted by PageComposer on a QPdfWriter. When the plan is a PDF
 * page, the sheet is first written with the plan's room left bare, and PdfUnderlay puts the source
 * page under it, falling back to the plan drawn as vectors or as its picture.
 */
#include "output/SceneExport.h"

#include "output/BmpStream.h"
#include "output/PngStream.h"
#include "platform/ExportFile.h"

#include <QBuffer>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace {

// Always returns false, so callers can return it directly; error may be null.
bool fail(QString* error, const QString& fileName) {
    if (error)
        *error = ExportFile::cannotCreateMessage(fileName);
    return false;
}

} // namespace

// The suffix is compared in lower case, so "plan.JPEG" gives Jpeg; no suffix, or one not listed,
// gives none.
std::optional<SceneExport::Format> SceneExport::formatOf(const QString& fileName) {
    const QString ext = QFileInfo(fileName).suffix().toLower();
    if (ext == u"bmp")
        return Format::Bmp;
    if (ext == u"png")
        return Format::Png;
    if (ext == u"jpg" || ext == u"jpeg")
        return Format::Jpeg;
    if (ext == u"pdf")
        return Format::Pdf;
    return std::nullopt;
}

// Description and pattern pairs joined by "|"; their order is the one filterFormat counts from 1.
QString SceneExport::saveFilter() {
    return QStringLiteral("BMP Files (*.*)|*.BMP|PNG Files (*.png)|*.PNG|"
                          "JPEG Files (*.jpg)|*.JPG;*.JPEG|PDF Files (*.pdf)|*.PDF");
}

// Indexes run from 1: 2 is PNG, 3 JPEG, 4 PDF, and 1 or any other value is BMP.
SceneExport::Format SceneExport::filterFormat(int filterIndex) {
    switch (filterIndex) {
    case 2:
        return Format::Png;
    case 3:
        return Format::Jpeg;
    case 4:
        return Format::Pdf;
    default:
        return Format::Bmp;
    }
}

// format must not be null; it is set on every path. With the PNG filter, "plan" gives "plan.png",
// "plan." gives "plan.png", and "plan.txt" stays as it is and is written as PNG.
QString SceneExport::fileNameFor(const QString& fileName, Format filter, Format* format) {
    if (const std::optional<Format> named = formatOf(fileName)) {
        *format = *named;
        return fileName;
    }
    // An extension nobody knows keeps the name and takes the filter's format, as a name
    // with any extension was written as BMP before.
    *format = filter;
    // For a filter other than BMP, this branch only returns an empty or already suffixed name
    // unchanged, since withBmpExtension adds nothing to those.
    if (filter == Format::Bmp || fileName.isEmpty() || !QFileInfo(fileName).suffix().isEmpty())
        return withBmpExtension(fileName);
    // The table is indexed by the enumerator's value, so its order must follow Format's.
    static const char* const extensions[] = {"bmp", "png", "jpg", "pdf"};
    const QString ext = QString::fromLatin1(extensions[int(filter)]);
    return fileName.endsWith(u'.') ? fileName + ext : fileName + u'.' + ext;
}

QString SceneExport::withBmpExtension(const QString& fileName) {
    if (fileName.isEmpty() || !QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    if (fileName.endsWith(u'.'))
        return fileName + QStringLiteral("bmp");
    return fileName + QStringLiteral(".bmp");
}

void SceneExport::copyToClipboard(const QImage& image) {
    // With no clipboard, nothing is copied.
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setImage(image);
}

// Returns the scene laid over the whole picture at 100 %: its area is the picture's size and the
// view is the default. Without a picture, the scene is returned as it is.
SceneState SceneExport::wholePlan(const SceneState& shown) {
    if (shown.picture.isNull())
        return shown;
    SceneState whole = shown;
    whole.area = shown.picture.size();
    whole.view = PlanView{};
    // The centre is a point on the plan: at 100 % it lies on the plan pixel that holds it.
    whole.planCache = nullptr;
    whole.showBanner = false;
    whole.pickingLayer = nullptr;
    if (whole.showCompass) {
        // The rose keeps its size in pixels; where it lies over the plan on screen it lies on
        // the plan, pulled inside when the plan shows only in part.
        const QPoint at = shown.view.toPlan(QPointF(shown.compassTopLeft)).toPoint();
        const int size = whole.compassSize;
        whole.compassTopLeft =
            QPoint(std::clamp(at.x(), 0, std::max(0, whole.area.width() - size)),
                   std::clamp(at.y(), 0, std::max(0, whole.area.height() - size)));
    }
    return whole;
}

bool SceneExport::writeImage(const QImage& image, QIODevice* device, Format format) {
    if (format == Format::Bmp)
        return BmpStream::write(image, device);
    if (format == Format::Png)
        return PngStream::write(image, device);
    // PDF is not an image format here; JPEG goes through QImageWriter at quality 95.
    if (format == Format::Pdf || image.isNull())
        return false;
    QImageWriter writer(device, "jpeg");
    writer.setQuality(95);
    return writer.write(image);
}

bool SceneExport::writeImage(const QImage& image, const QString& fileName, Format format,
                             QString* error) {
    // The file is committed only after every write has succeeded.
    ExportFile file(fileName);
    if (image.isNull() || format == Format::Pdf || !file.open() ||
        !writeImage(image, &file, format) || !file.commit())
        return fail(error, fileName);
    return true;
}

namespace {

// From the PDF writer's pixels to the points of its page, as the writer places them: from the
// printable area's top left, upwards from the foot of the page.
QTransform writerPixelsToPoints(const QPageLayout& layout, int resolution) {
    // Converts device pixels to points at 72 per inch; at 600 dpi one pixel is 0.12 pt. Applied in
    // turn, the steps scale, shift by the printable area's offset unless full-page, then flip y
    // from the page's foot, as PDF points count upwards.
    const qreal scale = 72.0 / resolution;
    QTransform points(1, 0, 0, -1, 0, layout.fullRectPoints().height());
    if (layout.mode() != QPageLayout::FullPageMode) {
        const QRect paint = layout.paintRectPixels(resolution);
        points.translate(paint.left() * scale, paint.top() * scale);
    }
    points.scale(scale, scale);
    return points;
}

} // namespace

bool SceneExport::writePdf(const SceneState& scene, const TitleBlock& title, QIODevice* device,
                           OverlayResult* drawn, PdfUnderlay::Placement* planLeftOut,
                           const std::optional<QPageLayout>& paper) {
    QPdfWriter writer(device);
    // A paper given by the caller takes precedence over the one chosen from the scene.
    writer.setPageLayout(paper ? *paper : PageComposer::layoutFor(scene, title));
    writer.setResolution(600);
    writer.setTitle(title.planName);
    writer.setCreator(QStringLiteral("zenov2"));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    const OverlayResult result = PageComposer::paint(painter, scene, title, planLeftOut);
    if (drawn)
        *drawn = result;
    // paint returns the plan's room in device pixels; PdfUnderlay needs it in page points, so the
    // conversion is appended to unitToPage and applied to clip. An empty clip means there is no
    // plan.
    if (planLeftOut && !planLeftOut->clip.isEmpty()) {
        const QTransform toPoints = writerPixelsToPoints(writer.pageLayout(), writer.resolution());
        planLeftOut->unitToPage *= toPoints;
        planLeftOut->clip = toPoints.mapRect(planLeftOut->clip);
    }
    // Ending the painter finishes the PDF; its success is the result.
    return painter.end();
}

bool SceneExport::writePdf(const SceneState& scene, const TitleBlock& title, const PdfPlan& plan,
                           QIODevice* device, OverlayResult* drawn, QString* note,
                           const std::optional<QPageLayout>& paper) {
    // Without a PDF page or a picture, the plan is painted as it stands.
    if (!plan.isPage() || scene.picture.isNull())
        return writePdf(scene, title, device, drawn, nullptr, paper);
    SceneState turned = scene;
    turned.planPageTurn = plan.turn;
    QByteArray page;
    PdfUnderlay::Placement where;
    {
        // The buffer lives in this block only, so it is closed before page is read.
        QBuffer buffer(&page);
        if (!buffer.open(QIODevice::WriteOnly) || !writePdf(turned, title, &buffer, drawn, &where))
            return false;
    }
    // The page left no room for a plan, so it goes out unchanged.
    if (where.clip.isEmpty())
        return device->write(page) == page.size();
    const QString name =
        plan.source.fileName.isEmpty() ? QStringLiteral("(PDF)") : plan.source.fileName;
    const PdfUnderlay::Result placed =
        PdfUnderlay::place(page, plan.source.bytes, plan.source.pdfPage, where, name);
    // A cancelled placement writes nothing.
    if (placed.cancelled)
        return false;
    if (!placed.pdf.isEmpty())
        return device->write(placed.pdf) == placed.pdf.size();
    // A plan the copying cannot read may still be drawn; one that hung or crashed it is not
    // tried again.
    if (placed.unreadable)
        return drawPlanAsVectors(turned, plan, note) &&
               writePdf(turned, title, device, drawn, nullptr, paper);
    // Any other failure keeps the placement's error and paints the plan as its picture; the
    // untouched scene is used, without the page's turn.
    if (note)
        *note = placed.error + QStringLiteral("\n図面は画像のまま描きました。");
    return writePdf(scene, title, device, drawn, nullptr, paper);
}

// Returns false only when reading is cancelled. Without a page or a picture, the scene is left
// unchanged. A null drawing leaves the plan to be painted as its picture, with the reason given in
// note.
bool SceneExport::drawPlanAsVectors(SceneState& scene, const PdfPlan& plan, QString* note) {
    if (!plan.isPage() || scene.picture.isNull())
        return true;
    const PlanSource& source = plan.source;
    const QString name = source.fileName.isEmpty() ? QStringLiteral("(PDF)") : source.fileName;
    const PdfDrawing::Result drawn = PdfDrawing::read(source.bytes, source.pdfPage, name);
    if (drawn.cancelled)
        return false;
    scene.planDrawing = drawn.drawing;
    scene.planPageTurn = plan.turn;
    if (!drawn.drawing && note)
        *note = drawn.error + QStringLiteral("\n図面は画像のまま描きました。");
    return true;
}

bool SceneExport::writePdf(const SceneState& scene, const TitleBlock& title,
                           const QString& fileName, QString* error, OverlayResult* drawn,
                           const PdfPlan& plan, QString* note) {
    // note may be set even when the file is written.
    ExportFile file(fileName);
    if (!file.open() || !writePdf(scene, title, plan, &file, drawn, note) || !file.commit())
        return fail(error, fileName);
    return true;
}
