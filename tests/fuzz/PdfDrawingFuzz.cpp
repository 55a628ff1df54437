// The page drawing the PDF helper sends back: any bytes are refused or taken, never a crash,
// and a page taken draws on an image and on a PDF page without fault. The helper is the one
// process that reads hostile PDF files, so the program reads its answer as untrusted too.

#include "FuzzSupport.h"
#include "plan/PdfDrawing.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzSupport::startQt(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto drawing = PdfDrawing::unpack(FuzzSupport::bytesOf(data, size));
    if (!drawing)
        return 0;
    FuzzSupport::require(drawing->pointSize().width() > 0 && drawing->pointSize().height() > 0);
    QImage image(120, 160, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        drawing->draw(painter, QRectF(10, 10, 100, 140));
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    drawing->draw(painter, QRectF(0, 0, writer.width(), writer.height()));
    painter.end();
    return 0;
}
