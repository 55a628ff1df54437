#pragma once

// Small picture files of every format the program opens, made here by Qt's writers or,
// where Qt has none (GIF) or leaves a detail out (the EXIF orientation), byte by byte.

#include "plan/PictureReader.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QVector>

namespace PictureFixtures {

// A picture as a read that came from no file gives it (a paste).
inline PictureReader::ReadResult readOf(const QImage& image) {
    PictureReader::ReadResult read;
    read.image = image;
    return read;
}

inline QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.write(image);
    return bytes;
}

// A picture whose left half is one colour and right half another.
inline QImage halves(QSize size, QColor left, QColor right) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(right);
    QPainter(&image).fillRect(0, 0, size.width() / 2, size.height(), left);
    return image;
}

// A GIF of one or more frames of one colour each, stored without compression: a clear
// code after every two pixels keeps every code three bits wide.
inline QByteArray gif(QSize size, const QVector<QColor>& frames) {
    QByteArray b("GIF89a");
    const auto word = [&b](int v) {
        b.append(char(v & 0xFF));
        b.append(char((v >> 8) & 0xFF));
    };
    word(size.width());
    word(size.height());
    b.append(char(0x81)); // global table of 4 entries, 2 bits
    b.append(char(0));
    b.append(char(0));
    for (int i = 0; i < 4; ++i) {
        const QColor c = i < frames.size() ? frames.at(i) : QColor(Qt::black);
        b.append(char(c.red()));
        b.append(char(c.green()));
        b.append(char(c.blue()));
    }
    for (int f = 0; f < frames.size(); ++f) {
        b.append("\x21\xF9\x04\x00", 4); // graphic control: 0.1 s, no disposal
        word(10);
        b.append(char(0));
        b.append(char(0));
        b.append(char(0x2C));
        word(0);
        word(0);
        word(size.width());
        word(size.height());
        b.append(char(0));
        b.append(char(2)); // minimum code size
        QByteArray data;
        quint32 bits = 0;
        int count = 0;
        const auto code = [&](int c) {
            bits |= quint32(c) << count;
            count += 3;
            while (count >= 8) {
                data.append(char(bits & 0xFF));
                bits >>= 8;
                count -= 8;
            }
        };
        const int pixels = size.width() * size.height();
        for (int p = 0; p < pixels; ++p) {
            if (p % 2 == 0)
                code(4); // clear
            code(f);
        }
        code(5); // end
        if (count > 0)
            data.append(char(bits & 0xFF));
        for (qsizetype at = 0; at < data.size(); at += 255) {
            const QByteArray block = data.mid(at, 255);
            b.append(char(block.size()));
            b.append(block);
        }
        b.append(char(0));
    }
    b.append(char(0x3B));
    return b;
}

// A GIF of one frame packed as encoders pack it: LZW with a growing table, codes widening
// up to 12 bits and a clear code when the table is full. The pixel at (x, y) takes colour
// (x * x + 3 * y) / 7 % 4 of a fixed table of four.
inline QByteArray gifPacked(QSize size) {
    QByteArray b("GIF89a");
    const auto word = [&b](int v) {
        b.append(char(v & 0xFF));
        b.append(char((v >> 8) & 0xFF));
    };
    word(size.width());
    word(size.height());
    b.append("\x81\0\0", 3);
    b.append("\0\0\0\xFF\0\0\0\xFF\0\0\0\xFF", 12);
    b.append(char(0x2C));
    word(0);
    word(0);
    word(size.width());
    word(size.height());
    b.append(char(0));
    constexpr int minimum = 2;
    b.append(char(minimum));
    const int clear = 1 << minimum;
    QByteArray data;
    quint32 bits = 0;
    int count = 0;
    int width = minimum + 1;
    const auto putCode = [&](int code) {
        bits |= quint32(code) << count;
        count += width;
        while (count >= 8) {
            data.append(char(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    };
    QHash<quint32, int> table;
    int next = clear + 2;
    putCode(clear);
    int prefix = -1;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const int pixel = (x * x + 3 * y) / 7 % 4;
            if (prefix < 0) {
                prefix = pixel;
                continue;
            }
            const quint32 key = quint32(prefix) << 8 | quint32(pixel);
            const auto found = table.constFind(key);
            if (found != table.constEnd()) {
                prefix = *found;
                continue;
            }
            putCode(prefix);
            table.insert(key, next++);
            if (next == (1 << width) + 1 && width < 12)
                ++width;
            if (next == 4096) {
                putCode(clear);
                table.clear();
                next = clear + 2;
                width = minimum + 1;
            }
            prefix = pixel;
        }
    }
    putCode(prefix);
    // The reader takes one more entry for that code, and may widen before the end code.
    if (++next == (1 << width) + 1 && width < 12)
        ++width;
    putCode(clear + 1);
    if (count > 0)
        data.append(char(bits & 0xFF));
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        b.append(char(block.size()));
        b.append(block);
    }
    b.append(char(0));
    b.append(char(0x3B));
    return b;
}

// A PDF of pages of the given sizes in points, each filled with its colour.
inline QByteArray pdf(const QVector<QPair<QSizeF, QColor>>& pages) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setPageSize(QPageSize(pages.first().first, QPageSize::Point));
    QPainter painter(&writer);
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            writer.setPageSize(QPageSize(pages.at(i).first, QPageSize::Point));
            writer.newPage();
        }
        const QSizeF s = pages.at(i).first;
        painter.fillRect(QRectF(0, 0, s.width(), s.height()), pages.at(i).second);
    }
    painter.end();
    return bytes;
}

inline QByteArray svg(QSize size, const QString& body) {
    return QStringLiteral("<?xml version=\"1.0\"?>\n"
                          "<svg xmlns=\"http://www.w3.org/2000/svg\" "
                          "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"%1\" "
                          "height=\"%2\">%3</svg>\n")
        .arg(size.width())
        .arg(size.height())
        .arg(body)
        .toUtf8();
}

// A JPEG with an EXIF orientation tag (1 upright ... 6 turn right to view, 8 turn left).
inline QByteArray jpegWithOrientation(const QImage& image, int orientation) {
    const QByteArray plain = encoded(image, "jpeg");
    QByteArray tiff("MM\0\x2A\0\0\0\x08", 8);   // big endian, first IFD at 8
    tiff.append("\0\x01", 2);                   // one entry
    tiff.append("\x01\x12\0\x03\0\0\0\x01", 8); // Orientation, SHORT, 1 value
    tiff.append(char(0));
    tiff.append(char(orientation));
    tiff.append("\0\0\0\0\0\0", 6); // padding, no next IFD
    QByteArray app1("Exif\0\0", 6);
    app1.append(tiff);
    const int length = int(app1.size()) + 2;
    QByteArray segment("\xFF\xE1", 2);
    segment.append(char(length >> 8));
    segment.append(char(length & 0xFF));
    segment.append(app1);
    return plain.left(2) + segment + plain.mid(2);
}

// The CRC-32 of a PNG chunk.
inline quint32 crc32(const char* data, qsizetype size) {
    quint32 crc = 0xFFFFFFFFu;
    for (qsizetype i = 0; i < size; ++i) {
        crc ^= quint8(data[i]);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG whose header claims the given size over the pixels of a 1 x 1 picture: what a
// reader learns of the size before it decodes.
inline QByteArray pngClaiming(QSize size) {
    QImage one(1, 1, QImage::Format_RGB32);
    one.fill(Qt::white);
    QByteArray bytes = encoded(one, "png");
    // Signature, then the IHDR chunk: length, type, width, height, ... and its CRC.
    const auto put = [&bytes](qsizetype at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = char((v >> (24 - 8 * i)) & 0xFF);
    };
    put(16, quint32(size.width()));
    put(20, quint32(size.height()));
    const quint32 length = 13;
    put(29, crc32(bytes.constData() + 12, length + 4));
    return bytes;
}

} // namespace PictureFixtures
