/*
 * Renders one PDF page to a picture through a reader made by the PDF module. Each call opens the
 * document anew: open checks the file, makes a reader and sorts its load result into a Status.
 * pages only counts the pages. render checks the page index and the page size, checks the pixel
 * size against PictureLimits, then draws the page onto white.
 */
#include "plan/PdfPageRenderer.h"

#include "plan/PdfReaderLibrary.h"
#include "plan/PictureLimits.h"

#include <QFileInfo>
#include <QPainter>

#include <cmath>

namespace {

// The document, or null with the reason it cannot be read.
std::unique_ptr<PdfReader> open(const QString& fileName, PdfPageRenderer::Status& status) {
    // The file is checked before any reader is made, so a missing file reports CannotOpen even
    // when the module is missing too.
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile() || !QFileInfo(fileName).isReadable()) {
        status = PdfPageRenderer::Status::CannotOpen;
        return nullptr;
    }
    std::unique_ptr<PdfReader> document = PdfReaderLibrary::create();
    if (!document) {
        status = PdfPageRenderer::Status::NoReader;
        return nullptr;
    }
    switch (document->load(fileName)) {
    case PdfReader::LoadResult::Ok:
        // A document that loads but has no pages counts as Damaged.
        status = document->pageCount() > 0 ? PdfPageRenderer::Status::Ok
                                           : PdfPageRenderer::Status::Damaged;
        break;
    case PdfReader::LoadResult::NotFound:
        status = PdfPageRenderer::Status::CannotOpen;
        break;
    case PdfReader::LoadResult::Locked:
        status = PdfPageRenderer::Status::Locked;
        break;
    case PdfReader::LoadResult::Damaged:
        status = PdfPageRenderer::Status::Damaged;
        break;
    }
    // Callers get null for any status other than Ok.
    if (status != PdfPageRenderer::Status::Ok)
        return nullptr;
    return document;
}

} // namespace

QSizeF PdfPageRenderer::pixelSize(QSizeF points, int dpi) {
    // A point is 1/72 inch. An A4 page of 595.28 × 841.89 points at 150 dpi gives 1240 × 1754
    // pixels.
    return QSizeF(std::round(points.width() * dpi / 72.0),
                  std::round(points.height() * dpi / 72.0));
}

PdfPageRenderer::Pages PdfPageRenderer::pages(const QString& fileName) {
    Pages result;
    if (const std::unique_ptr<PdfReader> document = open(fileName, result.status))
        result.count = document->pageCount();
    return result;
}

PdfPageRenderer::Page PdfPageRenderer::render(const QString& fileName, int page, int dpi) {
    Page result;
    const std::unique_ptr<PdfReader> document = open(fileName, result.status);
    if (!document)
        return result;
    if (page < 0 || page >= document->pageCount()) {
        result.status = Status::NoSuchPage;
        return result;
    }
    const QSizeF points = document->pagePointSize(page);
    // Written as a negation so that NaN also fails, because every comparison with NaN is false.
    if (!(points.width() > 0 && points.height() > 0 && std::isfinite(points.width()) &&
          std::isfinite(points.height()))) {
        result.status = Status::Damaged;
        return result;
    }
    const QSizeF size = pixelSize(points, dpi);
    // The check is made on the floating-point size, before toSize could overflow int.
    if (!PictureLimits::fits(size)) {
        // Only for the message: the size as far as it can be told in whole pixels.
        result.size = QSize(int(std::min(size.width(), 2e9)), int(std::min(size.height(), 2e9)));
        result.status = Status::TooLarge;
        return result;
    }
    result.size = size.toSize();
    // A tiny page can round to nothing: 0.2 points at 10 dpi gives 0.03, which rounds to 0 pixels.
    if (result.size.isEmpty()) {
        result.status = Status::Damaged;
        return result;
    }
    // The page comes without a paper colour: what it leaves clear is white paper.
    const QImage drawn = document->render(page, result.size);
    if (drawn.isNull()) {
        result.status = Status::Damaged;
        return result;
    }
    // RGB32 has no alpha, so painting the page over the white fill turns every clear area into
    // white.
    QImage paper(result.size, QImage::Format_RGB32);
    if (paper.isNull()) {
        result.status = Status::Damaged;
        return result;
    }
    paper.fill(Qt::white);
    QPainter painter(&paper);
    painter.drawImage(0, 0, drawn);
    painter.end();
    result.image = paper;
    return result;
}
