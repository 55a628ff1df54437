// Opening a picture file of every kind the program opens, chosen by the extension as the
// program does (first byte: 0 .bmp, 1 .ico, 2 .wmf, 3 .emf; the rest is the file). Every
// file ends with a picture or a message, and a failure keeps the picture shown before.

#include "FuzzSupport.h"
#include "FuzzWidgets.h"
#include "app/ImageDocument.h"

#include <cstdint>

namespace {

FuzzSupport::SilentFeedback* feedback = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    feedback = &FuzzSupport::startWidgets(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return -1;
    static const char* const extensions[] = {"bmp", "ico", "wmf", "emf"};
    const QString path =
        FuzzSupport::scratchFile(QStringLiteral("input.") + QLatin1String(extensions[data[0] % 4]),
                                 FuzzSupport::bytesOf(data + 1, size - 1));

    QImage before(3, 2, QImage::Format_RGB32);
    before.fill(Qt::red);
    ImageDocument document;
    document.setPicture(before);
    feedback->errors.clear();
    const bool loaded = document.loadPicture(path);
    FuzzSupport::require(loaded == feedback->errors.isEmpty());
    if (loaded) {
        FuzzSupport::require(!document.picture().isNull());
    } else {
        FuzzSupport::require(feedback->errors.size() == 1 && !feedback->errors.first().isEmpty());
        FuzzSupport::require(document.picture() == before);
    }
    return 0;
}
