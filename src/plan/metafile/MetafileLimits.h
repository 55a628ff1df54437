#pragma once

#include <QSize>

// Bounds that keep a hostile or broken metafile from taking the machine down.
class MetafileLimits {
public:
    static constexpr int MaxSide = 16384;           // pixels, width and height each
    static constexpr qint64 MaxPixels = 50'000'000; // width x height (200 MB at 32 bits)
    static constexpr qint64 MaxRecords = 5'000'000; // records played from one file

    // What one playback may spend (see MetafileBudget). A plan needs a small part of each.
    static constexpr qint64 MaxImageBytes = 256 << 20;        // bitmaps held at once
    static constexpr qint64 MaxDecodedPixels = 100'000'000;   // bitmap pixels decoded
    static constexpr qint64 MaxPaintedPixels = 1'500'000'000; // pixels filled and edges drawn
    static constexpr int MaxClipOperandElements = 200;        // beyond, a clip combines its bounds

    // The image size for a natural size in pixels (rounded); throws MetafileError when it
    // is empty, not a number or beyond the caps.
    static QSize imageSize(double width, double height);
};
