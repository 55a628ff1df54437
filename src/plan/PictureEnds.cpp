#include "plan/PictureEnds.h"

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

bool PictureEnds::gifFirstFrameComplete(const QByteArray& bytes) {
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
        return false;
    qsizetype i = 13 + tableSize(at(10));
    while (i >= 0 && i < n) {
        const quint8 introducer = at(i);
        if (introducer == 0x21) { // extension: label, then its blocks
            i = i + 2 <= n ? skipBlocks(i + 2) : -1;
        } else if (introducer == 0x2C) { // image: descriptor, table, code size, blocks
            if (i + 10 > n)
                return false;
            const qsizetype data = i + 10 + tableSize(at(i + 9)) + 1;
            return data <= n && skipBlocks(data) >= 0;
        } else {
            return false;
        }
    }
    return false;
}
