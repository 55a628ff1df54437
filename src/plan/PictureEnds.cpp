#include "plan/PictureEnds.h"

#include <QRect>

#include <algorithm>
#include <climits>
#include <vector>

namespace {

constexpr quint8 markerStart = 0xFF;
constexpr quint8 startOfScan = 0xDA;
constexpr quint8 endOfImage = 0xD9;

bool standalone(quint8 marker) {
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7); // TEM and the restarts
}

} // namespace

bool PictureEnds::jpegComplete(const QByteArray& bytes) {
    const auto at = [&bytes](qsizetype i) { return quint8(bytes.at(i)); };
    const qsizetype n = bytes.size();
    if (n < 4 || at(0) != markerStart || at(1) != 0xD8)
        return false;
    qsizetype i = 2;
    while (i + 1 < n) {
        if (at(i) != markerStart)
            return false;
        const quint8 marker = at(i + 1);
        if (marker == markerStart) { // fill byte before a marker
            ++i;
            continue;
        }
        if (marker == endOfImage)
            return true;
        if (standalone(marker)) {
            i += 2;
            continue;
        }
        if (i + 3 >= n)
            return false;
        const qsizetype length = (qsizetype(at(i + 2)) << 8) | at(i + 3);
        if (length < 2 || i + 2 + length > n)
            return false;
        i += 2 + length;
        if (marker != startOfScan)
            continue;
        // Coded data up to the next marker: in it 0xFF is followed by a stuffed 0 or a
        // restart marker.
        while (i + 1 < n && !(at(i) == markerStart && at(i + 1) != 0 && !standalone(at(i + 1))))
            ++i;
    }
    return false;
}

namespace {

quint32 bigEndian(const QByteArray& bytes, qsizetype at, int size) {
    quint32 value = 0;
    for (int i = 0; i < size; ++i)
        value = (value << 8) | quint8(bytes.at(at + i));
    return value;
}

// The first image of a GIF file: where its blocks lie, and the screen it is drawn on.
struct GifFrame {
    bool found = false;
    bool blocksComplete = false;
    QSize screen;
    QRect area;
    qsizetype codeSize = 0; // the position of the minimum code size byte
};

GifFrame firstGifFrame(const QByteArray& bytes) {
    GifFrame frame;
    const auto at = [&bytes](qsizetype i) { return quint8(bytes.at(i)); };
    const qsizetype n = bytes.size();
    const auto tableSize = [](quint8 flags) { return (flags & 0x80) ? 3 * (2 << (flags & 7)) : 0; };
    // Sub-blocks from i to their empty end; the position after it, or -1 when cut.
    const auto skipBlocks = [&](qsizetype i) -> qsizetype {
        while (i < n) {
            const int size = at(i);
            if (size == 0)
                return i + 1;
            i += 1 + size;
        }
        return -1;
    };
    if (n < 13 || !(bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a")))
        return frame;
    frame.screen = QSize(int(PictureEnds::littleEndian(bytes, 6, 2)),
                         int(PictureEnds::littleEndian(bytes, 8, 2)));
    qsizetype i = 13 + tableSize(at(10));
    while (i >= 0 && i < n) {
        const quint8 introducer = at(i);
        if (introducer == 0x21) { // extension: label, then its blocks
            i = i + 2 <= n ? skipBlocks(i + 2) : -1;
        } else if (introducer == 0x2C) { // image: descriptor, table, code size, blocks
            if (i + 10 > n)
                return frame;
            frame.found = true;
            frame.area = QRect(int(PictureEnds::littleEndian(bytes, i + 1, 2)),
                               int(PictureEnds::littleEndian(bytes, i + 3, 2)),
                               int(PictureEnds::littleEndian(bytes, i + 5, 2)),
                               int(PictureEnds::littleEndian(bytes, i + 7, 2)));
            frame.codeSize = i + 10 + tableSize(at(i + 9));
            frame.blocksComplete = frame.codeSize + 1 <= n && skipBlocks(frame.codeSize + 1) >= 0;
            return frame;
        } else {
            return frame;
        }
    }
    return frame;
}

// How many pixels the LZW codes of a frame give, counted without making them: each code
// stands for a string as long as its table entry, and a new entry is one longer than the
// code before it. Stops at the end code, at a code outside the table or when enough.
qint64 gifPixels(const QByteArray& bytes, qsizetype codeSizeAt, qint64 enough) {
    const int minimum = quint8(bytes.at(codeSizeAt));
    if (minimum < 1 || minimum > 11)
        return 0;
    const int clear = 1 << minimum;
    const int end = clear + 1;
    std::vector<quint16> lengths(4096, 1);
    int codeBits = minimum + 1;
    int next = clear + 2;
    int previous = -1;
    qint64 pixels = 0;
    quint32 buffer = 0;
    int buffered = 0;
    qsizetype i = codeSizeAt + 1;
    const qsizetype n = bytes.size();
    while (i < n) {
        const int blockSize = quint8(bytes.at(i++));
        if (blockSize == 0)
            break;
        for (qsizetype b = i; b < i + blockSize && b < n; ++b) {
            buffer |= quint32(quint8(bytes.at(b))) << buffered;
            buffered += 8;
            while (buffered >= codeBits) {
                const int code = int(buffer & ((1u << codeBits) - 1));
                buffer >>= codeBits;
                buffered -= codeBits;
                if (code == clear) {
                    codeBits = minimum + 1;
                    next = clear + 2;
                    previous = -1;
                    continue;
                }
                if (code == end)
                    return pixels;
                int length = 0;
                if (previous < 0) {
                    if (code >= clear)
                        return pixels;
                    length = 1;
                } else {
                    if (code < next)
                        length = lengths[size_t(code)];
                    else if (code == next)
                        length = lengths[size_t(previous)] + 1;
                    else
                        return pixels;
                    if (next < 4096)
                        lengths[size_t(next++)] =
                            quint16(std::min(lengths[size_t(previous)] + 1, 4096));
                    if (next == (1 << codeBits) && codeBits < 12)
                        ++codeBits;
                }
                pixels += length;
                previous = code;
                if (pixels >= enough)
                    return pixels;
            }
        }
        i += blockSize;
    }
    return pixels;
}

// Pixels per byte of the whole file beyond what any real picture of the format reaches:
// deflate packs at most 1032 bytes into one and a PNG pixel takes at least one bit; a GIF
// code of 12 bits gives at most 4096 pixels; a JPEG block of 64 pixels takes at least one
// bit of Huffman code in every scan; a run-length bitmap may end each row at once (two
// bytes a row). WebP has no such bound (a picture of one colour is a few dozen bytes at
// any size), so its ratio is only far above any picture with something drawn on it.
qint64 densityLimit(const QByteArray& format) {
    if (format == "png")
        return 10'000;
    if (format == "gif")
        return 4'000;
    if (format == "jpeg")
        return 5'000;
    if (format == "webp")
        return 100'000;
    if (format == "rle")
        return 20'000;
    return 0;
}

} // namespace

bool PictureEnds::gifFirstFrameComplete(const QByteArray& bytes) {
    const GifFrame frame = firstGifFrame(bytes);
    if (!frame.found || !frame.blocksComplete)
        return false;
    const qint64 needed = qint64(frame.area.width()) * frame.area.height();
    return gifPixels(bytes, frame.codeSize, needed) >= needed;
}

bool PictureEnds::runLengthComplete(const QByteArray& bytes, qsizetype offset, qint64 height,
                                    bool fourBits) {
    const auto at = [&bytes](qsizetype i) { return quint8(bytes.at(i)); };
    const qsizetype n = bytes.size();
    qint64 row = 0;
    qsizetype i = offset;
    while (i >= 0 && i + 1 < n) {
        const quint8 count = at(i);
        const quint8 code = at(i + 1);
        i += 2;
        if (count > 0) // a run of one value
            continue;
        switch (code) {
        case 0: // end of row
            if (++row >= height)
                return true;
            break;
        case 1: // end of picture
            return true;
        case 2: // move right and down
            if (i + 1 >= n)
                return false;
            row += at(i + 1);
            i += 2;
            if (row >= height)
                return true;
            break;
        default: { // that many values as they are, in whole words
            const qsizetype size = fourBits ? (code + 1) / 2 : code;
            if (i + size > n)
                return false;
            i += (size + 1) & ~qsizetype(1);
            break;
        }
        }
    }
    return false;
}

QSize PictureEnds::declaredSize(const QByteArray& bytes, const QByteArray& format) {
    const qsizetype n = bytes.size();
    if (format == "png") {
        if (n < 24 || !bytes.startsWith("\x89PNG\r\n\x1a\n") || bytes.mid(12, 4) != "IHDR")
            return {};
        const quint32 width = bigEndian(bytes, 16, 4);
        const quint32 height = bigEndian(bytes, 20, 4);
        if (width > quint32(INT_MAX) || height > quint32(INT_MAX))
            return {};
        return QSize(int(width), int(height));
    }
    if (format == "gif") {
        const GifFrame frame = firstGifFrame(bytes);
        if (!frame.screen.isValid())
            return {};
        // Drawn on the screen, which a frame beyond it widens.
        return frame.screen.expandedTo(
            QSize(frame.area.x() + frame.area.width(), frame.area.y() + frame.area.height()));
    }
    if (format == "webp") {
        constexpr qsizetype data = 20;
        if (n < data + 5 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WEBP")
            return {};
        const QByteArray chunk = bytes.mid(12, 4);
        if (chunk == "VP8L" && quint8(bytes.at(data)) == 0x2f) {
            const quint32 bits = PictureEnds::littleEndian(bytes, data + 1, 4);
            return QSize(int(bits & 0x3fff) + 1, int((bits >> 14) & 0x3fff) + 1);
        }
        if (n < data + 10)
            return {};
        if (chunk == "VP8 " && quint8(bytes.at(data + 3)) == 0x9d)
            return QSize(int(PictureEnds::littleEndian(bytes, data + 6, 2) & 0x3fff),
                         int(PictureEnds::littleEndian(bytes, data + 8, 2) & 0x3fff));
        if (chunk == "VP8X")
            return QSize(int(PictureEnds::littleEndian(bytes, data + 4, 3)) + 1,
                         int(PictureEnds::littleEndian(bytes, data + 7, 3)) + 1);
        return {};
    }
    if (format == "jpeg") {
        if (n < 4 || quint8(bytes.at(0)) != markerStart || quint8(bytes.at(1)) != 0xD8)
            return {};
        qsizetype i = 2;
        while (i + 3 < n && quint8(bytes.at(i)) == markerStart) {
            const quint8 marker = quint8(bytes.at(i + 1));
            if (marker == markerStart) {
                ++i;
                continue;
            }
            if (standalone(marker)) {
                i += 2;
                continue;
            }
            const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 &&
                               marker != 0xC8 && marker != 0xCC;
            if (frame) {
                if (i + 9 > n)
                    return {};
                return QSize(int(bigEndian(bytes, i + 7, 2)), int(bigEndian(bytes, i + 5, 2)));
            }
            if (marker == startOfScan || marker == endOfImage)
                return {};
            i += 2 + qsizetype(bigEndian(bytes, i + 2, 2));
        }
        return {};
    }
    return {};
}

bool PictureEnds::tooDense(const QByteArray& bytes, const QByteArray& format) {
    const QSize size = declaredSize(bytes, format);
    if (!size.isValid())
        return false; // the decoder tells what is wrong
    return tooDense(qint64(size.width()) * size.height(), bytes.size(), format);
}

bool PictureEnds::tooDense(qint64 pixels, qint64 bytes, const QByteArray& format) {
    const qint64 limit = densityLimit(format);
    return limit > 0 && pixels > CheckedFromPixels && pixels > limit * std::max<qint64>(bytes, 1);
}

quint32 PictureEnds::littleEndian(const QByteArray& bytes, qsizetype at, int size) {
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | quint8(bytes.at(at + i));
    return value;
}
