/*
 * Turns a natural size in pixels into an image size, throwing MetafileError for values that are
 * not finite, below one pixel, or beyond MaxSide or MaxPixels.
 */
#include "plan/metafile/MetafileLimits.h"

#include "plan/metafile/MetafileError.h"

#include <cmath>

QSize MetafileLimits::imageSize(double width, double height) {
    if (!std::isfinite(width) || !std::isfinite(height))
        throw MetafileError(MetafileError::badSize());
    // The sign is dropped, so flipped extents still give a size. Example: -99.6 × 50.2 gives 100 ×
    // 50.
    const double w = std::round(std::abs(width)), h = std::round(std::abs(height));
    if (w < 1 || h < 1)
        throw MetafileError(MetafileError::badSize());
    if (w > MaxSide || h > MaxSide || w * h > double(MaxPixels))
        throw MetafileError(
            QStringLiteral("メタファイルの絵が大きすぎます（幅 %1 × 高さ %2 ピクセル）。"
                           "幅と高さは %3 ピクセル、画素数は 5000 万までです。")
                .arg(w, 0, 'f', 0)
                .arg(h, 0, 'f', 0)
                .arg(MaxSide));
    return QSize(int(w), int(h));
}
