// The helper that puts a PDF plan's page onto paper as vector graphics: drawn for the printer
// (PdfDrawing), or copied under a PDF the program made (PdfUnderlay). The PDF libraries run
// here alone, under the limits of the decoding helper, so that a file made to hang or crash
// them costs this process only.
#include "plan/DecoderChild.h"
#include "plan/PdfDrawing.h"
#include "plan/PdfPageRenderer.h"
#include "plan/PdfUnderlay.h"
#include "plan/decoder/LeakCheckOff.h"
#include "plan/pdfunderlay/PdfUnderlayWriter.h"

#include <QPainter>
#include <QPicture>

#include <poppler-qt6.h>

#include <memory>
#include <utility>

namespace {

DecoderChild::OwnJob::Answer drawPage(const QByteArray& bytes, const QList<QByteArray>& arguments) {
    using Status = PdfPageRenderer::Status;
    bool ok = false;
    const int number = arguments.value(0).toInt(&ok);
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(bytes);
    if (!document)
        return {int(Status::Damaged), {}};
    if (document->isLocked())
        return {int(Status::Locked), {}};
    if (!ok || number < 0 || number >= document->numPages())
        return {int(Status::NoSuchPage), {}};
    document->setRenderBackend(Poppler::Document::QPainterBackend);
    const std::unique_ptr<Poppler::Page> page = document->page(number);
    if (!page)
        return {int(Status::Damaged), {}};
    const QSizeF points = page->pageSizeF();
    if (points.isEmpty())
        return {int(Status::Damaged), {}};
    // One unit per point, the page's top left at the origin.
    QPicture picture;
    {
        QPainter painter(&picture);
        if (!page->renderToPainter(&painter, 72.0, 72.0, -1, -1, -1, -1))
            return {int(Status::Damaged), {}};
    }
    QList<PdfDrawing::Word> words;
    for (const std::unique_ptr<Poppler::TextBox>& box : page->textList())
        words << PdfDrawing::Word{box->text(), box->boundingBox()};
    return {int(Status::Ok),
            PdfDrawing::pack(points, QByteArray(picture.data(), qsizetype(picture.size())), words)};
}

DecoderChild::OwnJob::Answer underlay(const QByteArray& bytes, const QList<QByteArray>& arguments) {
    PdfUnderlayWriter::Answer answer = PdfUnderlayWriter::run(bytes, arguments);
    return {answer.status, std::move(answer.data)};
}

} // namespace

int main(int argc, char** argv) {
    // The PDF library reads its character maps and the fonts a file names without embedding.
    const DecoderChild::OwnJob jobs[] = {
        {"pdf-drawing", 1, {"/usr/share/poppler"}, drawPage},
        {"pdf-underlay", PdfUnderlay::ArgumentCount, {}, underlay},
    };
    return DecoderChild::main(argc, argv, jobs);
}
