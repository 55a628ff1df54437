#pragma once

#include <QByteArray>
#include <QSize>

// Whether a file reaches the end of what the program shows of it, and whether it holds
// enough data for the size it claims, walked block by block without decoding. Qt's readers
// show a JPEG, GIF or run-length bitmap cut short as a picture with grey, black or missing
// rows and say nothing, and decode a file of a few dozen bytes that claims the largest size
// in full, so this is checked first.
class PictureEnds {
public:
    // The end-of-image marker is reached.
    static bool jpegComplete(const QByteArray& bytes);
    // The first frame's blocks end where they say, and its codes give every pixel.
    static bool gifFirstFrameComplete(const QByteArray& bytes);
    // Run-length bitmap data from offset reaches its end code or covers every row.
    static bool runLengthComplete(const QByteArray& bytes, qsizetype offset, qint64 height,
                                  bool fourBits);

    // The size the header of a PNG, JPEG, GIF or WebP file (by the image reader's format
    // name) claims; invalid when it cannot be told.
    static QSize declaredSize(const QByteArray& bytes, const QByteArray& format);
    // The file is far smaller than any real picture of its claimed size can be packed into.
    static bool tooDense(const QByteArray& bytes, const QByteArray& format);
    // The same for pixels packed into that many bytes of a format (as above, or "rle" for
    // run-length bitmaps).
    static bool tooDense(qint64 pixels, qint64 bytes, const QByteArray& format);

    // Pictures up to this size decode quickly whatever they claim, and are never refused
    // for their density.
    // The unsigned little-endian number of size bytes at the offset (the caller checks the
    // bounds).
    static quint32 littleEndian(const QByteArray& bytes, qsizetype at, int size);

    static constexpr qint64 CheckedFromPixels = 4'000'000;
};
