/*
 * Writes a QImage as a PNG in this order: signature, IHDR, an optional pHYs, a run of IDAT chunks,
 * then IEND. Each row is turned into RGB bytes, filtered "up" against the row before it, and fed
 * to the single deflate stream held by Packer. Whenever the output buffer fills or the stream
 * ends, its contents go out as one IDAT chunk. writeChunk frames every chunk with its big-endian
 * length and a CRC.
 */
#include "output/PngStream.h"

#include <QIODevice>
#include <QImage>

#include <zlib.h>

#include <vector>

namespace {

// Appends the value as four bytes, most significant first, as PNG stores its integers; 256 gives
// 00 00 01 00.
void putBe(std::vector<unsigned char>& out, quint32 value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back((value >> shift) & 0xff);
}

// The CRC covers the four type bytes and the data but not the length, hence it starts at
// head.data() + 4. A chunk with no data, such as IEND, is just its 8 header bytes and 4 CRC bytes.
// Any short write gives false.
bool writeChunk(QIODevice* device, const char type[4], const unsigned char* data, size_t size) {
    std::vector<unsigned char> head;
    putBe(head, quint32(size));
    head.insert(head.end(), type, type + 4);
    uLong crc = crc32(0L, head.data() + 4, 4);
    if (size > 0)
        crc = crc32(crc, data, uInt(size));
    std::vector<unsigned char> tail;
    putBe(tail, quint32(crc));
    return device->write(reinterpret_cast<const char*>(head.data()), 8) == 8 &&
           (size == 0 ||
            device->write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size)) &&
           device->write(reinterpret_cast<const char*>(tail.data()), 4) == 4;
}

// zlib's state, ended however the writing ends.
struct Packer {
    z_stream stream{};
    bool ready = false;
    // Level 1 with the Z_RLE strategy only matches runs of the previous byte; the zlib wrapper
    // around the deflate data is the form PNG's IDAT stream takes. ready stays false on failure,
    // so the destructor never ends a stream that was not set up.
    Packer() { ready = deflateInit2(&stream, 1, Z_DEFLATED, 15, 8, Z_RLE) == Z_OK; }
    ~Packer() {
        if (ready)
            deflateEnd(&stream);
    }
};

} // namespace

namespace PngStream {

bool write(const QImage& image, QIODevice* device) {
    if (image.isNull() || !device)
        return false;
    const int width = image.width();
    const int height = image.height();
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (device->write(reinterpret_cast<const char*>(signature), 8) != 8)
        return false;
    std::vector<unsigned char> header;
    putBe(header, quint32(width));
    putBe(header, quint32(height));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8 bits, RGB, deflate, filters, no interlace
    if (!writeChunk(device, "IHDR", header.data(), header.size()))
        return false;
    // pHYs is written only when both densities are known; its unit byte 1 says dots per metre.
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0) {
        std::vector<unsigned char> physical;
        putBe(physical, quint32(image.dotsPerMeterX()));
        putBe(physical, quint32(image.dotsPerMeterY()));
        physical.push_back(1); // per metre
        if (!writeChunk(device, "pHYs", physical.data(), physical.size()))
            return false;
    }

    Packer packer;
    if (!packer.ready)
        return false;
    // above starts as zeros, so the first row's "up" filter leaves its bytes as they are; filtered
    // has one extra leading byte for the filter type.
    const size_t rowBytes = size_t(width) * 3;
    std::vector<unsigned char> row(rowBytes), above(rowBytes, 0), filtered(rowBytes + 1);
    // Deflate output collects here; each time these 256 KiB fill, they are written as one IDAT
    // chunk of that size.
    std::vector<unsigned char> packed(256 * 1024);
    // These two formats are read straight as QRgb with alpha ignored; any other format is
    // converted one row at a time, so only a row's copy is held beside the image.
    const bool direct =
        image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
    for (int y = 0; y < height; ++y) {
        QImage converted;
        const QRgb* pixels = nullptr;
        if (direct) {
            pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        } else {
            converted = image.copy(0, y, width, 1).convertToFormat(QImage::Format_RGB32);
            pixels = reinterpret_cast<const QRgb*>(converted.constScanLine(0));
        }
        unsigned char* out = row.data();
        for (int x = 0; x < width; ++x) {
            *out++ = qRed(pixels[x]);
            *out++ = qGreen(pixels[x]);
            *out++ = qBlue(pixels[x]);
        }
        // Filter "up": each byte less the one above it; runs of equal rows become zeros.
        filtered[0] = 2;
        // The subtraction wraps modulo 256: 10 under 250 gives 16.
        for (size_t i = 0; i < rowBytes; ++i)
            filtered[i + 1] = static_cast<unsigned char>(row[i] - above[i]);
        // The finished row becomes the next row's "above"; the old buffer is reused as scratch and
        // fully overwritten.
        row.swap(above);

        // Only the last row asks for Z_FINISH, so earlier rows may leave data pending inside zlib
        // until the end.
        const bool last = y == height - 1;
        packer.stream.next_in = filtered.data();
        packer.stream.avail_in = uInt(filtered.size());
        int status = Z_OK;
        // The loop repeats while the output buffer came back full, since more output may be
        // waiting, and on the last row until deflate reports Z_STREAM_END.
        do {
            packer.stream.next_out = packed.data();
            packer.stream.avail_out = uInt(packed.size());
            status = deflate(&packer.stream, last ? Z_FINISH : Z_NO_FLUSH);
            if (status == Z_STREAM_ERROR)
                return false;
            const size_t made = packed.size() - packer.stream.avail_out;
            if (made > 0 && !writeChunk(device, "IDAT", packed.data(), made))
                return false;
        } while (packer.stream.avail_out == 0 || (last && status != Z_STREAM_END));
    }
    return writeChunk(device, "IEND", nullptr, 0);
}

} // namespace PngStream
