#pragma once

#include <QtGlobal>

// What one playback may spend. A file of a few hundred bytes can ask for gigabytes of
// bitmaps or hours of filling; every decode and every drawing is charged here first, and
// once a budget is spent the playback stops with MetafileError. The caps are in
// MetafileLimits.
class MetafileBudget {
public:
    // A bitmap of width x height about to be decoded: counts its pixels as work and
    // checks that it fits in the memory left.
    void decode(qint64 width, qint64 height);
    // Bytes of a decoded image that the playback keeps to its end (brush patterns).
    void hold(qint64 bytes);
    // Pixels about to be filled or edge pixels about to be drawn.
    void paint(double pixels);

    qint64 heldBytes() const { return heldBytes_; }

private:
    qint64 heldBytes_ = 0;
    qint64 decodedPixels_ = 0;
    double paintedPixels_ = 0;
};
