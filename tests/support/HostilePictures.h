#pragma once

// Files made to hang or swamp a picture decoder, and files cut short, byte by byte: the
// fuzzing harness keeps them as crash cases and the tests replay them.

#include "support/PictureFixtures.h"

#include <QByteArray>
#include <QSize>

namespace HostilePictures {

inline void putLittle(QByteArray& b, quint32 v, int size) {
    for (int i = 0; i < size; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
}

// A PDF whose page tree holds itself as its own page, with a cross-reference table, so
// that the reader follows the tree instead of rebuilding it.
inline QByteArray loopingPdf() {
    QByteArray b("%PDF-1.4\n");
    const qsizetype catalog = b.size();
    b.append("1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n");
    const qsizetype pages = b.size();
    b.append("2 0 obj\n<< /Type /Pages /Kids [2 0 R] /Count 1 >>\nendobj\n");
    const qsizetype table = b.size();
    b.append("xref\n0 3\n0000000000 65535 f \n");
    b.append(QByteArray::number(catalog).rightJustified(10, '0') + " 00000 n \n");
    b.append(QByteArray::number(pages).rightJustified(10, '0') + " 00000 n \n");
    b.append("trailer\n<< /Size 3 /Root 1 0 R >>\nstartxref\n" + QByteArray::number(table) +
             "\n%%EOF\n");
    return b;
}

// A lossless WebP of one colour at the given size: every prefix code has one symbol, so no
// pixel costs a bit and the file stays a few dozen bytes at any size.
inline QByteArray oneColourWebp(QSize size) {
    QByteArray data;
    data.append(char(0x2F));
    putLittle(data, quint32(size.width() - 1) | (quint32(size.height() - 1) << 14), 4);
    // No transform, no colour cache, no meta codes; five simple codes of one 1-bit symbol
    // (simple, one symbol, a 1-bit symbol, the symbol 0).
    quint64 bits = 0;
    int count = 3;
    for (int code = 0; code < 5; ++code) {
        bits |= quint64(0b0001) << count;
        count += 4;
    }
    for (int i = 0; i < (count + 7) / 8; ++i)
        data.append(char((bits >> (8 * i)) & 0xFF));
    if (data.size() % 2)
        data.append('\0');
    QByteArray b("RIFF");
    putLittle(b, quint32(4 + 8 + data.size()), 4);
    b.append("WEBPVP8L");
    putLittle(b, quint32(data.size()), 4);
    return b + data;
}

// A GIF whose screen and one frame claim the size, with one byte of image data.
inline QByteArray tinyGif(QSize size) {
    QByteArray b("GIF89a");
    putLittle(b, quint32(size.width()), 2);
    putLittle(b, quint32(size.height()), 2);
    b.append("\x80\0\0", 3); // a global table of two colours
    b.append("\0\0\0\xFF\xFF\xFF", 6);
    b.append(char(0x2C));
    putLittle(b, 0, 4);
    putLittle(b, quint32(size.width()), 2);
    putLittle(b, quint32(size.height()), 2);
    b.append(char(0));
    b.append(char(2));         // minimum code size
    b.append("\x01\x2C\0", 3); // clear, then the end code; no pixel
    b.append(char(0x3B));
    return b;
}

// The same frame with its pixels' data cut to the first two bytes, its blocks still closed.
inline QByteArray gifWithShortFrame() {
    const QByteArray whole = PictureFixtures::gif({64, 48}, {Qt::red});
    // Screen, table of four colours, control extension, descriptor, code size.
    const qsizetype data = 13 + 12 + 8 + 10 + 1;
    return whole.left(data) + QByteArray("\x02", 1) + whole.mid(data + 1, 2) + '\0' + ';';
}

// A JPEG whose coded data stops halfway and then ends as a JPEG ends.
inline QByteArray jpegWithShortData() {
    const QByteArray whole =
        PictureFixtures::encoded(PictureFixtures::halves({64, 48}, Qt::red, Qt::blue), "jpeg");
    const qsizetype scan = whole.indexOf("\xFF\xDA");
    const qsizetype coded =
        scan + 2 + ((quint8(whole.at(scan + 2)) << 8) | quint8(whole.at(scan + 3)));
    return whole.left(coded + (whole.size() - 2 - coded) / 2) + "\xFF\xD9";
}

// An 8-bit run-length bitmap of that size and grey palette over the given data, the
// header's size of the data left 0 as encoders may.
inline QByteArray runLengthBitmap(QSize size, const QByteArray& data) {
    QByteArray b("BM");
    const quint32 offset = 14 + 40 + 1024;
    putLittle(b, offset + quint32(data.size()), 4);
    putLittle(b, 0, 4);
    putLittle(b, offset, 4);
    putLittle(b, 40, 4);
    putLittle(b, quint32(size.width()), 4);
    putLittle(b, quint32(size.height()), 4);
    putLittle(b, 1, 2);
    putLittle(b, 8, 2);
    putLittle(b, 1, 4); // run-length, 8 bits
    putLittle(b, 0, 4);
    putLittle(b, 2835, 4);
    putLittle(b, 2835, 4);
    putLittle(b, 256, 4);
    putLittle(b, 0, 4);
    for (int i = 0; i < 256; ++i)
        putLittle(b, quint32(i * 0x010101), 4);
    return b + data;
}

// Every row in runs of at most 255 pixels of the value row % 256, each row closed, and the
// end of the picture.
inline QByteArray runLengthRows(QSize size) {
    QByteArray data;
    for (int row = 0; row < size.height(); ++row) {
        for (int left = size.width(); left > 0; left -= 255) {
            data.append(char(std::min(left, 255)));
            data.append(char(row % 256));
        }
        data.append("\0\0", 2);
    }
    data.append("\0\x01", 2);
    return data;
}

} // namespace HostilePictures
