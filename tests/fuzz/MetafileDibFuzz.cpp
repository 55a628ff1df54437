// Bitmaps as metafiles embed them. The first byte chooses the form: bit 0 the colour
// usage, bit 1 the packed form of WMF; otherwise the next two bytes give the length of the
// header with its colour table and the bits follow. Bits 2 and 3 ask for part of the scan
// lines only.

#include "FuzzSupport.h"
#include "plan/metafile/MetafileBudget.h"
#include "plan/metafile/MetafileDib.h"
#include "plan/metafile/MetafileError.h"
#include "plan/metafile/MetafileLimits.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzSupport::startQt(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3)
        return -1;
    const uint8_t form = data[0];
    const quint32 usage = form & 1;
    MetafileBudget budget;
    QImage img;
    try {
        if (form & 2) {
            img = MetafileDib::decodePacked(
                QByteArrayView(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)), usage,
                budget);
        } else {
            const size_t infoLength = qMin<size_t>(data[1] | (data[2] << 8), size - 3);
            const QByteArrayView info(reinterpret_cast<const char*>(data + 3),
                                      qsizetype(infoLength));
            const QByteArrayView bits(reinterpret_cast<const char*>(data + 3 + infoLength),
                                      qsizetype(size - 3 - infoLength));
            const int scanRows = (form & 4) ? 2 : -1, startScan = (form & 8) ? 1 : 0;
            img = MetafileDib::decode(info, bits, usage, budget, scanRows, startScan);
        }
    } catch (const MetafileError&) {
        return 0;
    }
    FuzzSupport::require(qint64(img.width()) * img.height() <= MetafileLimits::MaxPixels);
    FuzzSupport::require(img.isNull() || img.sizeInBytes() <= MetafileLimits::MaxImageBytes);
    return 0;
}
