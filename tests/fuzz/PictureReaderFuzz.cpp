// Opening a picture file of every kind the program opens, chosen by the extension as the
// program does. The first byte picks the extension (its value modulo 11: 0 .bmp, 1 .ico,
// 2 .wmf, 3 .emf, 4 .png, 5 .jpg, 6 .gif, 7 .tif, 8 .webp, 9 .svg, 10 .pdf) and, divided by
// 11, the page of a PDF (modulo 3); the rest is the file. Every file ends with a picture
// within the limits or a message, and a failure keeps the work's plan as it was.

#include "FuzzSupport.h"
#include "FuzzWidgets.h"
#include "plan/PdfReaderLibrary.h"
#include "plan/PictureLimits.h"
#include "plan/PictureReader.h"
#include "work/WorkModel.h"

#include <cstdint>
#include <iterator>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzSupport::startWidgets(argc, argv);
    // The PDF module lies in the build folder, not beside the harness.
    PdfReaderLibrary::setModuleFolder(QStringLiteral(ZENOV2_MODULE_FOLDER));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return -1;
    static const char* const extensions[] = {"bmp", "ico", "wmf",  "emf", "png", "jpg",
                                             "gif", "tif", "webp", "svg", "pdf"};
    constexpr int kinds = int(std::size(extensions));
    const QString path = FuzzSupport::scratchFile(QStringLiteral("input.") +
                                                      QLatin1String(extensions[data[0] % kinds]),
                                                  FuzzSupport::bytesOf(data + 1, size - 1));

    QImage before(3, 2, QImage::Format_RGB32);
    before.fill(Qt::red);
    WorkModel work;
    work.takeNewPlan(before, {});
    // Pages at a low resolution keep each run short; the limits are the same at any.
    const PictureReader::ReadResult read =
        PictureReader::readPicture(path, {data[0] / kinds % 3, 72});
    if (read.ok()) {
        work.takeNewPlan(read.image, read.source(path));
        FuzzSupport::require(!work.plan().isNull());
        FuzzSupport::require(PictureLimits::fits(work.plan().size()));
    } else {
        FuzzSupport::require(!read.error.isEmpty());
        FuzzSupport::require(work.plan() == before);
    }
    return 0;
}
