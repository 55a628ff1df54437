#include "plan/metafile/MetafileBudget.h"

#include "plan/metafile/MetafileError.h"
#include "plan/metafile/MetafileLimits.h"

#include <cmath>

void MetafileBudget::decode(qint64 width, qint64 height) {
    // Callers have checked each side, so the product does not overflow.
    const qint64 pixels = width * height;
    decodedPixels_ += pixels;
    if (decodedPixels_ > MetafileLimits::MaxDecodedPixels)
        throw MetafileError(MetafileError::tooMuchWork());
    if (pixels * 4 > MetafileLimits::MaxImageBytes - heldBytes_)
        throw MetafileError(MetafileError::outOfMemory());
}

void MetafileBudget::hold(qint64 bytes) {
    heldBytes_ += bytes;
    if (heldBytes_ > MetafileLimits::MaxImageBytes)
        throw MetafileError(MetafileError::outOfMemory());
}

void MetafileBudget::paint(double pixels) {
    if (!(pixels >= 0)) // not a number: the shape is beyond any picture
        pixels = double(MetafileLimits::MaxPaintedPixels);
    paintedPixels_ += pixels;
    if (paintedPixels_ > double(MetafileLimits::MaxPaintedPixels))
        throw MetafileError(MetafileError::tooMuchWork());
}
