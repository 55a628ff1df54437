#pragma once

#include <QSize>

// Bounds that keep a hostile or broken metafile from taking the machine down.
class MetafileLimits {
public:
    static constexpr int MaxSide = 16384;           // pixels, width and height each
    static constexpr qint64 MaxPixels = 50'000'000; // width x height (200 MB at 32 bits)
    static constexpr qint64 MaxRecords = 5'000'000; // records played from one file

    // The image size for a natural size in pixels (rounded); throws MetafileError when it
    // is empty, not a number or beyond the caps.
    static QSize imageSize(double width, double height);
};
