/*
 * Loads, pastes and exports the picture under the overlay. A load (takePicture) and a paste both
 * end in setPicture, which stores the image and emits pictureChanged. A load also records where
 * the picture came from; a paste clears that. A failed read shows its message in the Feedback
 * error box and keeps the previous picture, while a cancelled read changes nothing and shows
 * nothing. Export streams a BMP through ExportFile and counts as done only once commit succeeds.
 */
#include "plan/ImageDocument.h"

#include "plan/PictureLoader.h"
#include "platform/ExportFile.h"
#include "platform/Feedback.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>

#include <cstdlib>

ImageDocument::ImageDocument(QObject* parent) : QObject(parent) {}

void ImageDocument::setPicture(const QImage& picture) {
    picture_ = picture;
    emit pictureChanged();
}

QString ImageDocument::cannotCreateMessage(const QString& fileName) {
    return QStringLiteral("ファイル %1 を作成できません").arg(fileName);
}

namespace {

// Writes the low `bytes` bytes of value least significant first, as the BMP header needs; 54 over
// four bytes gives 0x36 0x00 0x00 0x00.
void putLe(char* at, quint32 value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        at[i] = char((value >> (8 * i)) & 0xff);
}

} // namespace

bool ImageDocument::writeBmp(const QImage& image, QIODevice* device) {
    if (image.isNull() || !device)
        return false;
    // 24 bits a pixel, bottom row first, each row padded to four bytes: the file grows a row
    // at a time, so a picture at the size limit needs no second copy of itself in memory.
    const qint64 width = image.width();
    const qint64 height = image.height();
    // Rows are padded to a multiple of four bytes; a width of 3 gives (72 + 31) / 32 = 3 words, so
    // 12 bytes: 9 of pixels and 3 of padding.
    const qint64 rowBytes = ((width * 24 + 31) / 32) * 4;
    const qint64 fileSize = 54 + rowBytes * height;
    // The header holds the file size in 32 bits, so a file that would pass 4 GiB cannot be
    // described and is refused before anything is written.
    if (fileSize > qint64(0xffffffffu))
        return false;
    // 14 bytes of file header plus a 40-byte info header; the rest of the array starts as zero, so
    // compression and palette counts stay 0.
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
    // RGB32 and ARGB32 rows are read in place as QRgb, and alpha is dropped; any other format
    // converts a single row per pass, so memory stays at one row.
    const bool direct =
        image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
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
        // The trailing padding of the row buffer stays zero, since each pass rewrites only the
        // first width × 3 bytes.
        if (device->write(row.constData(), rowBytes) != rowBytes)
            return false;
    }
    return true;
}

bool ImageDocument::writeBmp(const QImage& image, const QString& fileName, QString* error) {
    ExportFile file(fileName);
    if (image.isNull() || !file.open() || !writeBmp(image, &file) || !file.commit()) {
        if (error)
            *error = cannotCreateMessage(fileName);
        return false;
    }
    return true;
}

// "plan" and "plan." both become "plan.bmp"; "plan.png" and an empty name come back unchanged.
QString ImageDocument::withBmpExtension(const QString& fileName) {
    if (fileName.isEmpty() || !QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    if (fileName.endsWith(u'.'))
        return fileName + QStringLiteral("bmp");
    return fileName + QStringLiteral(".bmp");
}

bool ImageDocument::loadPicture(const QString& fileName, QWidget* parent) {
    return takePicture(PictureLoader::load(fileName, parent), fileName, parent);
}

bool ImageDocument::takePicture(const PictureReader::ReadResult& result, const QString& fromFile,
                                QWidget* parent) {
    if (result.cancelled)
        return false;
    if (!result.ok()) {
        Feedback::instance().error(parent, result.error);
        return false;
    }
    // The source is replaced only after a successful read, so a failure keeps the old one.
    source_ = result.source(fromFile);
    setPicture(result.image);
    return true;
}

bool ImageDocument::pastePicture(QWidget* parent) {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    PictureReader::ReadResult result =
        PictureReader::pictureFromMime(clipboard->mimeData(), PictureLoader::runAside);
    if (result.cancelled)
        return false;
    if (!result.error.isEmpty()) {
        Feedback::instance().error(parent, result.error);
        return false;
    }
    if (result.image.isNull())
        return false;
    // A pasted picture has no file, so pictureFile becomes empty.
    source_ = {};
    setPicture(result.image);
    return true;
}

bool ImageDocument::exportComposite(const QImage& composite, Target target, const QString& fileName,
                                    QWidget* parent) {
    // The clipboard target reports success even when no clipboard is available.
    if (target == Target::Clipboard) {
        if (QClipboard* clipboard = QGuiApplication::clipboard())
            clipboard->setImage(composite);
        return true;
    }
    QString error;
    if (!writeBmp(composite, fileName, &error)) {
        Feedback::instance().error(parent, error);
        return false;
    }
    return true;
}
