// Windows metafiles, placeable and plain, through the player: any input ends with a
// picture or a message.

#include "FuzzSupport.h"
#include "plan/metafile/MetafilePlayer.h"
#include "plan/metafile/WmfPlayer.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzSupport::startQt(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (!WmfPlayer::looksLikeWmf(bytes))
        return -1;
    const MetafilePlayer::Result r = MetafilePlayer::render(bytes);
    FuzzSupport::require(r.image.isNull() != r.error.isEmpty());
    return 0;
}
