/*
 * Decodes a device-independent bitmap, given as a header plus colour table and the pixel bits,
 * into an ARGB32 QImage. readHeader checks the header and works out where the colour table starts
 * and how many bytes header and table take. decode builds a palette and checks that the bits cover
 * the rows it needs. It then charges the budget and fills the image row by row, or hands the work
 * to decodeRle for run-length data and decodeEmbedded for JPEG or PNG. decodePacked splits one
 * buffer at that computed size; callers that want only some rows use infoSize and decode to split
 * it themselves.
 */
#include "plan/metafile/MetafileDib.h"

#include "plan/metafile/MetafileBudget.h"
#include "plan/metafile/MetafileBytes.h"
#include "plan/metafile/MetafileLimits.h"

#include <QBuffer>
#include <QImageReader>
#include <QVector>

#include <cstring>

namespace {

using MetafileBytes::readU16;
using MetafileBytes::readU32;

// Compression codes as the header's compression field holds them; readHeader rejects any other
// value.
constexpr quint32 BiRgb = 0, BiRle8 = 1, BiRle4 = 2, BiBitfields = 3, BiJpeg = 4, BiPng = 5;

// Everything readHeader learns about one bitmap, passed on to the palette and pixel decoders; core
// marks the 12-byte header, whose sizes are 16-bit and whose table entries take 3 bytes.
struct Header {
    qint64 headerSize = 0;
    qint64 width = 0;
    qint64 height = 0; // signed: negative for top-down
    int bitCount = 0;
    quint32 compression = BiRgb;
    quint32 colorsUsed = 0;
    bool core = false;
    quint32 masks[3] = {0, 0, 0};
    // Byte offset of the colour table within info: after the header and, for a 40-byte bitfields
    // header, after the three masks.
    qint64 paletteOffset = 0;
    // Table entries stored in the file; stays 0 above 8 bits per pixel.
    int paletteEntries = 0;
    qint64 infoSize = 0; // header, masks and colour table
};

// Returns false for any size, bit count or compression it does not accept. Example: a 40-byte
// header, 8 bits, colorsUsed 0 and usage 0 gives 256 four-byte entries and infoSize 40 + 1024 =
// 1064; with usage 1 it gives 40 + 512 = 552.
bool readHeader(QByteArrayView info, quint32 usage, Header& h) {
    if (info.size() < 4)
        return false;
    h.headerSize = readU32(info, 0);
    // The 12-byte form has no compression or colorsUsed field, so those keep their BiRgb and 0
    // defaults.
    if (h.headerSize == 12) {
        if (info.size() < 12)
            return false;
        h.core = true;
        h.width = readU16(info, 4);
        h.height = qint16(readU16(info, 6));
        h.bitCount = readU16(info, 10);
    } else if (h.headerSize >= 40 && h.headerSize <= 1024 && h.headerSize <= info.size()) {
        h.width = qint32(readU32(info, 4));
        h.height = qint32(readU32(info, 8));
        h.bitCount = readU16(info, 14);
        h.compression = readU32(info, 16);
        h.colorsUsed = readU32(info, 32);
    } else {
        return false;
    }
    // Both sides are capped at 65535, so the product below cannot overflow a qint64.
    if (h.width <= 0 || h.height == 0 || h.width > 65535 || qAbs(h.height) > 65535)
        return false;
    // Example: 10000 × -8000 gives 80,000,000 pixels, beyond MaxPixels, and is rejected.
    if (h.width * qAbs(h.height) > MetafileLimits::MaxPixels)
        return false;
    qint64 offset = h.headerSize;
    if (h.compression == BiBitfields) {
        if (h.bitCount != 16 && h.bitCount != 32)
            return false;
        // Headers of 52 bytes or more hold the masks at offset 40 inside the header, already
        // checked to lie in info.
        if (h.headerSize >= 52) {
            for (int i = 0; i < 3; ++i)
                h.masks[i] = readU32(info, 40 + 4 * i);
        } else {
            // A 40-byte header is followed by three mask dwords, which push the colour table back
            // 12 bytes.
            if (info.size() < offset + 12)
                return false;
            for (int i = 0; i < 3; ++i)
                h.masks[i] = readU32(info, offset + 4 * i);
            offset += 12;
        }
    } else if (h.compression == BiRle8) {
        // Run-length data is read bottom-up only, so a negative (top-down) height is refused.
        if (h.bitCount != 8 || h.height < 0)
            return false;
    } else if (h.compression == BiRle4) {
        if (h.bitCount != 4 || h.height < 0)
            return false;
    } else if (h.compression == BiJpeg || h.compression == BiPng) {
        // the bits are a whole compressed file
    } else if (h.compression != BiRgb) {
        return false;
    } else if (h.bitCount != 1 && h.bitCount != 4 && h.bitCount != 8 && h.bitCount != 16 &&
               h.bitCount != 24 && h.bitCount != 32) {
        return false;
    }
    h.paletteOffset = offset;
    // Only depths up to 8 have a table; a colorsUsed of 0 or above the full size means a full
    // table. Example: 4 bits with colorsUsed 20 gives 16 entries, with colorsUsed 6 gives 6.
    if (h.bitCount >= 1 && h.bitCount <= 8) {
        const int full = 1 << h.bitCount;
        h.paletteEntries =
            (h.colorsUsed == 0 || h.colorsUsed > quint32(full)) ? full : int(h.colorsUsed);
        // Index tables (usage 1) take 2 bytes per entry, core tables 3, all others 4.
        const int entrySize = usage == 1 ? 2 : (h.core ? 3 : 4);
        offset += qint64(h.paletteEntries) * entrySize;
    }
    // infoSize may run past the end of info; callers compare it with the bytes they have.
    h.infoSize = offset;
    return true;
}

// Returns exactly 2^bitCount entries for depths up to 8, and none above, so every index decode
// takes from the table is in range. Entries the file lacks, or that end past info, stay black.
QVector<QRgb> readPalette(QByteArrayView info, const Header& h, quint32 usage) {
    const int full = h.bitCount <= 8 ? (1 << h.bitCount) : 0;
    QVector<QRgb> palette(full, qRgb(0, 0, 0));
    if (usage == 1) {
        // Indices into a logical palette that only the playing device knows: a grey ramp
        // keeps the picture legible.
        for (int i = 0; i < full; ++i) {
            // Example: at 4 bits index 1 gives grey 17 and index 15 gives 255; at 1 bit the two
            // entries are black and white.
            const int g = full > 1 ? i * 255 / (full - 1) : 0;
            palette[i] = qRgb(g, g, g);
        }
        return palette;
    }
    const int entrySize = h.core ? 3 : 4;
    for (int i = 0; i < h.paletteEntries; ++i) {
        const qint64 at = h.paletteOffset + qint64(i) * entrySize;
        // Only the three colour bytes are read, so an entry needs just those inside info.
        if (at + 3 > info.size())
            break;
        const auto* p = reinterpret_cast<const uchar*>(info.data() + at);
        // Entries are stored blue, green, red.
        palette[i] = qRgb(p[2], p[1], p[0]);
    }
    return palette;
}

// Counts the zero bits below the lowest set bit; a zero mask gives 0.
int maskShift(quint32 mask) {
    int s = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++s;
    }
    return s;
}

// Scales a masked field to 0..255 by its largest value. Example: mask 0x7C00 gives shift 10 and m
// 31; a field of 31 gives 255 and a field of 16 gives 16 × 255 / 31 = 131.
int maskChannel(quint32 value, quint32 mask) {
    if (!mask)
        return 0;
    const int shift = maskShift(mask);
    const quint32 m = mask >> shift;
    return int(((value & mask) >> shift) * 255 / m);
}

// Run-length bits straight into the image (bottom-up rows); a run that leaves the bitmap
// is cut at its edge, and a run past the last row ends the bitmap.
bool decodeRle(QByteArrayView bits, const Header& h, const QVector<QRgb>& palette, QImage& img) {
    const qint64 w = h.width, rows = h.height;
    qint64 x = 0, y = 0, i = 0;
    const auto* d = reinterpret_cast<const uchar*>(bits.data());
    const qint64 n = bits.size();
    const bool four = h.compression == BiRle4;
    // Writes only inside the image but always advances x, so the rest of a run past the right edge
    // is dropped. Row y counts from the bottom, hence the flip, and indices the table lacks give
    // black.
    auto put = [&](uchar v) {
        if (x < w && y < rows)
            reinterpret_cast<QRgb*>(img.scanLine(int(rows - 1 - y)))[x] =
                palette.value(v, qRgb(0, 0, 0));
        ++x;
    };
    // Data is read as (count, value) pairs; a lone trailing byte ends decoding.
    while (i + 1 < n) {
        const uchar count = d[i], value = d[i + 1];
        i += 2;
        // An encoded run repeats value; in RLE4 it alternates its high and low nibble. Example:
        // count 5, value 0x12 gives 1, 2, 1, 2, 1.
        if (count > 0) {
            for (int k = 0; k < count; ++k)
                put(four ? ((k & 1) ? (value & 0x0F) : (value >> 4)) : value);
            continue;
        }
        if (value == 0) { // end of line
            x = 0;
            ++y;
        } else if (value == 1) { // end of bitmap
            return true;
        } else if (value == 2) { // delta
            // A delta needs two more bytes; without them the bitmap is refused.
            if (i + 1 >= n)
                return false;
            // The delta moves right and up, since y counts rows from the bottom.
            x += d[i];
            y += d[i + 1];
            i += 2;
        } else { // absolute run
            const int len = value;
            // The value is the number of pixels that follow literally; RLE4 packs two per byte.
            const qint64 bytes = four ? (len + 1) / 2 : len;
            if (i + bytes > n)
                return false;
            for (int k = 0; k < len; ++k) {
                const uchar b = d[i + (four ? k / 2 : k)];
                put(four ? ((k & 1) ? (b & 0x0F) : (b >> 4)) : b);
            }
            // Literal runs are padded to an even byte count. Example: 5 RLE4 pixels take 3 bytes
            // and advance 4; 3 RLE8 pixels advance 4.
            i += (bytes + 1) & ~qint64(1);
        }
        if (y >= rows)
            return true;
    }
    // Data that ends without an end-of-bitmap code still counts as decoded; unreached pixels keep
    // the fill colour.
    return true;
}

// A compressed picture inside the bitmap, read only by the decoder of its own format so
// that no other image reader (one that follows links to files, say) ever sees the bytes.
QImage decodeEmbedded(QByteArrayView bits, quint32 compression, MetafileBudget& budget) {
    // QBuffer needs a QByteArray, so the view is copied; buffer and reader exist only for this
    // call.
    QByteArray bytes = bits.toByteArray();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, compression == BiPng ? "PNG" : "JPEG");
    // Reads the declared size without decoding pixels, so the caps apply before any pixel memory
    // is used.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > MetafileLimits::MaxSide ||
        size.height() > MetafileLimits::MaxSide ||
        qint64(size.width()) * size.height() > MetafileLimits::MaxPixels)
        return {};
    // The budget is charged with the declared size before read() does the work.
    budget.decode(size.width(), size.height());
    QImage img = reader.read();
    // A picture whose real size differs from the declared one would escape the checks above, so it
    // is refused.
    if (img.isNull() || img.size() != size)
        return {};
    return std::move(img).convertToFormat(QImage::Format_ARGB32);
}

} // namespace

qint64 MetafileDib::infoSize(QByteArrayView info, quint32 usage) {
    Header h;
    if (!readHeader(info, usage, h))
        return -1;
    return h.infoSize;
}

QImage MetafileDib::decode(QByteArrayView info, QByteArrayView bits, quint32 usage,
                           MetafileBudget& budget, int scanRows, int startScan) {
    Header h;
    if (!readHeader(info, usage, h))
        return {};
    // Embedded pictures ignore the palette and scanRows and startScan.
    if (h.compression == BiJpeg || h.compression == BiPng)
        return decodeEmbedded(bits, h.compression, budget);
    const QVector<QRgb> palette = readPalette(info, h, usage);
    const bool topDown = h.height < 0;
    const qint64 w = h.width, height = qAbs(h.height);
    // Example: height 100, scanRows 30, startScan 80 gives firstRow 80 and rows min(30, 20) = 20.
    qint64 rows = height, firstRow = 0; // rows present, counted from the start of the bits
    if (scanRows >= 0) {
        if (startScan < 0 || startScan >= height)
            return {};
        firstRow = startScan;
        rows = qMin<qint64>(scanRows, height - startScan);
    }
    // Each row is padded to a multiple of 4 bytes. Example: width 10 at 24 bits gives (240 + 31) /
    // 32 = 8 dwords, 32 bytes.
    const qint64 stride = ((w * h.bitCount + 31) / 32) * 4;
    const bool rle = h.compression == BiRle8 || h.compression == BiRle4;
    // Uncompressed bits must hold every present row; run-length bits are checked byte by byte in
    // decodeRle instead.
    if (!rle && stride * rows > bits.size())
        return {};
    // The whole bitmap is charged even when only some rows are decoded, since the image is
    // allocated at full size.
    budget.decode(w, height);
    QImage img(int(w), int(height), QImage::Format_ARGB32);
    if (img.isNull())
        return {};
    if (rle) {
        // Pixels that no run reaches take the first colour of the table.
        img.fill(palette.value(0, qRgb(0, 0, 0)));
        if (!decodeRle(bits, h, palette, img))
            return {};
        return img;
    }
    // Rows outside the present range stay transparent.
    img.fill(Qt::transparent);

    // Without bitfields, 16-bit pixels use 5 bits each for red, green and blue.
    const quint32 defaultMasks16[3] = {0x7C00, 0x03E0, 0x001F};
    const quint32* masks = h.compression == BiBitfields ? h.masks : defaultMasks16;
    for (qint64 r = 0; r < rows; ++r) {
        const qint64 row = firstRow + r; // index in storage order
        // Bottom-up storage holds the last image row first. Example: height 100, row 0 lands on y
        // 99.
        const qint64 y = topDown ? row : height - 1 - row;
        // bits starts at the first present row, so the offset uses r and not row.
        const auto* src = reinterpret_cast<const uchar*>(bits.data() + r * stride);
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(int(y)));
        for (qint64 x = 0; x < w; ++x) {
            QRgb c;
            switch (h.bitCount) {
            case 1:
                // Pixels are packed most significant bit first.
                c = palette[(src[x >> 3] >> (7 - (x & 7))) & 1];
                break;
            case 4:
                c = palette[(x & 1) ? (src[x >> 1] & 0x0F) : (src[x >> 1] >> 4)];
                break;
            case 8:
                c = palette[src[x]];
                break;
            case 16: {
                // 16- and 32-bit pixels are little-endian.
                const quint32 v = src[2 * x] | (src[2 * x + 1] << 8);
                c = qRgb(maskChannel(v, masks[0]), maskChannel(v, masks[1]),
                         maskChannel(v, masks[2]));
                break;
            }
            case 24:
                c = qRgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
                break;
            // Only 32-bit pixels reach here; the fourth byte is dropped and the colour is opaque.
            default: {
                const quint32 v = src[4 * x] | (src[4 * x + 1] << 8) | (src[4 * x + 2] << 16) |
                                  (quint32(src[4 * x + 3]) << 24);
                if (h.compression == BiBitfields)
                    c = qRgb(maskChannel(v, masks[0]), maskChannel(v, masks[1]),
                             maskChannel(v, masks[2]));
                else
                    c = qRgb(src[4 * x + 2], src[4 * x + 1], src[4 * x]);
                break;
            }
            }
            line[x] = c;
        }
    }
    return img;
}

// Decodes all rows of a buffer that holds header, colour table and bits one after the other; a
// table that runs past the buffer gives a null image.
QImage MetafileDib::decodePacked(QByteArrayView packed, quint32 usage, MetafileBudget& budget) {
    Header h;
    if (!readHeader(packed, usage, h) || h.infoSize > packed.size())
        return {};
    return decode(packed.first(h.infoSize), packed.sliced(h.infoSize), usage, budget);
}
