/*
 * Writes a QImage as an uncompressed 24-bit BMP. First comes a 54-byte header (the 14-byte file
 * header plus the 40-byte info header) built by hand from little-endian fields. Then the pixel
 * rows follow from the bottom of the picture up, each turned into blue, green, red bytes and
 * padded, reusing one row buffer.
 */
#include "output/BmpStream.h"

#include <QByteArray>
#include <QIODevice>
#include <QImage>

namespace {

// Stores the low `bytes` bytes of value, least significant first; e.g. 54 with 4 bytes gives 36 00
// 00 00.
void putLe(char* at, quint32 value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        at[i] = char((value >> (8 * i)) & 0xff);
}

} // namespace

bool BmpStream::write(const QImage& image, QIODevice* device) {
    if (image.isNull() || !device)
        return false;
    // Each row is padded to four bytes.
    const qint64 width = image.width();
    const qint64 height = image.height();
    // For width 5: 5 * 24 = 120 bits, (120 + 31) / 32 = 4 words, so each row is 16 bytes, 15 of
    // pixels and 1 of padding.
    const qint64 rowBytes = ((width * 24 + 31) / 32) * 4;
    const qint64 fileSize = 54 + rowBytes * height;
    // The BMP size field holds 32 bits, so a larger file is refused before any byte reaches the
    // device.
    if (fileSize > qint64(0xffffffffu))
        return false;
    // Every field not set below stays zero, including compression (none) and the colour-table
    // counts.
    char header[54] = {'B', 'M'};
    putLe(header + 2, quint32(fileSize), 4);
    putLe(header + 10, 54, 4);
    putLe(header + 14, 40, 4);
    putLe(header + 18, quint32(width), 4);
    putLe(header + 22, quint32(height), 4);
    putLe(header + 26, 1, 2);
    putLe(header + 28, 24, 2);
    putLe(header + 34, quint32(rowBytes * height), 4);
    putLe(header + 38, quint32(image.dotsPerMeterX()), 4);
    putLe(header + 42, quint32(image.dotsPerMeterY()), 4);
    if (device->write(header, sizeof header) != qint64(sizeof header))
        return false;
    // RGB32 and ARGB32 scan lines already hold QRgb words and are read in place. Any other format
    // is converted one row at a time, so the extra memory is a single row. Alpha is dropped either
    // way.
    const bool direct =
        image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
    // Only the first 3 * width bytes are rewritten per row, so the padding bytes stay zero for the
    // whole file.
    QByteArray row(rowBytes, '\0');
    for (qint64 y = height - 1; y >= 0; --y) {
        QImage converted;
        const QRgb* pixels = nullptr;
        if (direct) {
            pixels = reinterpret_cast<const QRgb*>(image.constScanLine(int(y)));
        } else {
            converted = image.copy(0, int(y), int(width), 1).convertToFormat(QImage::Format_RGB32);
            pixels = reinterpret_cast<const QRgb*>(converted.constScanLine(0));
        }
        char* out = row.data();
        for (qint64 x = 0; x < width; ++x) {
            *out++ = char(qBlue(pixels[x]));
            *out++ = char(qGreen(pixels[x]));
            *out++ = char(qRed(pixels[x]));
        }
        if (device->write(row.constData(), rowBytes) != rowBytes)
            return false;
    }
    return true;
}
