/*
 * Reads a picture from a BMP, ICO, WMF or EMF file, choosing the kind by extension, or from
 * clipboard MIME data, and writes composites to the clipboard or to a BMP file. Each reader fills
 * a ReadResult with either an image or the message the user will see, and never touches the
 * document itself. Bitmaps are checked against their own header by bitmapComplete before decoding,
 * and metafiles are played by MetafilePlayer. loadPicture, takePicture and pastePicture report
 * failures through Feedback and keep the picture only on success; setPicture stores it and emits
 * pictureChanged.
 */
#include "app/ImageDocument.h"

#include "platform/Feedback.h"
#include "platform/TextFile.h"
#include "platform/metafile/MetafilePlayer.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QMimeData>

#include <cstdlib>

namespace {

// Restores the cursor however the load ends.
class HourglassScope {
public:
    // Only a widget application has a cursor to change; under a plain core application, or with no
    // application at all, the scope does nothing and remembers that it did nothing.
    HourglassScope() {
        if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            active_ = true;
        }
    }
    // Restores only what the constructor set, so the override cursor stack stays balanced even
    // when the read returns early.
    ~HourglassScope() {
        if (active_)
            QApplication::restoreOverrideCursor();
    }
    // Copying is forbidden so that a single construction leads to exactly one restore.
    HourglassScope(const HourglassScope&) = delete;
    HourglassScope& operator=(const HourglassScope&) = delete;

private:
    bool active_ = false;
};

// Both the x- prefixed and the bare MIME names are accepted for EMF and WMF.
bool isMetafileFormat(const QString& format) {
    return format == u"image/x-emf" || format == u"image/x-wmf" || format == u"image/emf" ||
           format == u"image/wmf";
}

// Decodes bytes strictly as the named format: a file called .bmp that holds something
// else is a damaged bitmap, not whatever its content happens to be.
QImage decodeAs(const QByteArray& bytes, const char* format) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // Naming the format and refusing to detect it from content means a file of the wrong kind
    // fails to decode instead of being read as something else.
    QImageReader reader(&buffer, format);
    reader.setDecideFormatFromContent(false);
    QImage image = reader.read();
    // UnknownError is the reader's initial value, so any other error code drops whatever partial
    // image was read.
    if (reader.error() != QImageReader::UnknownError)
        return {};
    return image;
}

// Assembles size bytes from at, lowest byte first: 36 00 00 00 at offset 10 gives 54. The caller
// must ensure at + size is within the array.
quint32 littleEndian(const QByteArray& bytes, qsizetype at, int size) {
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | quint8(bytes.at(at + i));
    return value;
}

ImageDocument::ReadResult renderMetafile(const QByteArray& bytes) {
    MetafilePlayer::Result played = MetafilePlayer::render(bytes);
    ImageDocument::ReadResult result;
    if (played.image.isNull()) {
        // A player that fails without a message still yields a user-facing error, so ok() stays
        // false.
        result.error =
            played.error.isEmpty() ? QStringLiteral("メタファイルが不正です") : played.error;
        return result;
    }
    result.image = played.image;
    return result;
}

} // namespace

ImageDocument::ImageDocument(QObject* parent) : QObject(parent) {}

void ImageDocument::setPicture(const QImage& picture) {
    picture_ = picture;
    emit pictureChanged();
}

QString ImageDocument::cannotOpenMessage(const QString& fileName) {
    return QStringLiteral("ファイル %1 は開けません").arg(fileName);
}

QString ImageDocument::cannotCreateMessage(const QString& fileName) {
    return QStringLiteral("ファイル %1 を作成できません").arg(fileName);
}

bool ImageDocument::bitmapComplete(const QByteArray& bytes) {
    // The 14-byte file header is followed by either a 12-byte core header with 16-bit sizes or an
    // info header of at least 40 bytes with 32-bit sizes.
    constexpr qsizetype fileHeader = 14;
    constexpr qsizetype coreHeader = 12;
    constexpr qsizetype infoHeader = 40;
    if (bytes.size() < fileHeader + coreHeader || !bytes.startsWith("BM"))
        return false;
    const qint64 dataOffset = littleEndian(bytes, 10, 4);
    const quint32 headerSize = littleEndian(bytes, 14, 4);
    qint64 width = 0;
    qint64 height = 0;
    qint64 bitCount = 0;
    quint32 compression = 0;
    qint64 imageSize = 0;
    if (headerSize == coreHeader) {
        width = littleEndian(bytes, 18, 2);
        // The core height is read as signed 16 bits and the info height as signed 32 bits, because
        // a negative height marks a top-down bitmap.
        height = qint16(littleEndian(bytes, 20, 2));
        bitCount = littleEndian(bytes, 24, 2);
    } else {
        if (headerSize < infoHeader || bytes.size() < fileHeader + infoHeader)
            return false;
        width = qint32(littleEndian(bytes, 18, 4));
        height = qint32(littleEndian(bytes, 22, 4));
        bitCount = littleEndian(bytes, 28, 2);
        compression = littleEndian(bytes, 30, 4);
        imageSize = littleEndian(bytes, 34, 4);
    }
    // A zero or negative width, a zero height or a zero depth can describe no pixels; ruling them
    // out also keeps rowBytes at 4 or more for the division below.
    if (width <= 0 || height == 0 || bitCount == 0)
        return false;
    constexpr quint32 rgb = 0, rle8 = 1, rle4 = 2, bitFields = 3, alphaBitFields = 6;
    const qint64 available = bytes.size() - dataOffset;
    // The pixel data may not start inside the smallest possible headers or past the end of the
    // bytes.
    if (dataOffset < fileHeader + coreHeader || available < 0)
        return false;
    if (compression == rgb || compression == bitFields || compression == alphaBitFields) {
        // Rows of whole dwords. Width and depth fit the row size in 64 bits, but the rows
        // times the height need not: count the rows the data holds instead.
        const qint64 rowBytes = (width * bitCount + 31) / 32 * 4;
        return std::abs(height) <= available / rowBytes;
    }
    if (compression == rle8 || compression == rle4)
        return imageSize <= available; // run-length data: the header gives its size
    // Other compression codes are not measured here and are left to the decoder.
    return true;
}

ImageDocument::ReadResult ImageDocument::readPicture(const QString& fileName) {
    ReadResult result;
    // The kind follows from the extension alone, before the file is even opened.
    const QString extension = QFileInfo(fileName).suffix();
    const QString kind = extension.toLower();
    if (kind != u"bmp" && kind != u"ico" && kind != u"wmf" && kind != u"emf") {
        result.error = QStringLiteral("拡張子 .%1 の画像形式は処理できません").arg(extension);
        return result;
    }

    QFile file(fileName);
    // An empty name or a directory gets the same cannot-open message as a file that will not open.
    if (fileName.isEmpty() || QFileInfo(fileName).isDir() || !file.open(QIODevice::ReadOnly)) {
        result.error = cannotOpenMessage(fileName);
        return result;
    }
    const QByteArray bytes = file.readAll();
    // A read error partway through is treated like a failed open, so truncated bytes never reach a
    // decoder.
    if (file.error() != QFileDevice::NoError) {
        result.error = cannotOpenMessage(fileName);
        return result;
    }

    if (kind == u"wmf" || kind == u"emf")
        return renderMetafile(bytes);
    if (kind == u"bmp") {
        // The reader fills rows missing from a short file with black or with whatever the
        // memory held, and says nothing: the sizes are checked first.
        if (bitmapComplete(bytes))
            result.image = decodeAs(bytes, "bmp");
        // A null image here means either the size check or the decoder failed; both set the
        // damaged flag alongside the message.
        if (result.image.isNull()) {
            result.error = QStringLiteral("ビットマップイメージが不正です");
            result.damagedBitmap = true;
        }
        return result;
    }
    result.image = decodeAs(bytes, "ico");
    if (result.image.isNull())
        result.error = QStringLiteral("アイコンイメージが不正です");
    return result;
}

ImageDocument::ReadResult ImageDocument::pictureFromMime(const QMimeData* data) {
    ReadResult result;
    if (!data)
        return result;
    // Formats are tried in the data's own order. A metafile format ends the search even when
    // playing it fails, so its error is returned as is.
    for (const QString& format : data->formats()) {
        if (isMetafileFormat(format))
            return renderMetafile(data->data(format));
        if (format == u"application/x-qt-image") {
            result.image = qvariant_cast<QImage>(data->imageData());
            if (!result.image.isNull())
                return result;
            // An empty native image is skipped so that later formats still get a chance.
            continue;
        }
        if (format.startsWith(u"image/")) {
            // A bitmap offered as bytes of a named image format (image/bmp, image/png ...).
            const QByteArray subtype = format.mid(6).toLatin1();
            result.image = QImage::fromData(data->data(format), subtype.constData());
            if (result.image.isNull() && data->hasImage())
                result.image = qvariant_cast<QImage>(data->imageData());
            if (!result.image.isNull())
                return result;
        }
    }
    return result;
}

bool ImageDocument::writeBmp(const QImage& image, const QString& fileName, QString* error) {
    // The whole file is encoded in memory first, so an encoding failure never touches the disk.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "bmp");
    if (image.isNull() || !writer.write(image)) {
        if (error)
            *error = cannotCreateMessage(fileName);
        return false;
    }
    buffer.close();
    QString ignored;
    // The file layer's own message is discarded; the user always sees the cannot-create message
    // for this file name.
    if (fileName.isEmpty() || !TextFile::writeAtomic(fileName, bytes, &ignored)) {
        if (error)
            *error = cannotCreateMessage(fileName);
        return false;
    }
    return true;
}

QString ImageDocument::withBmpExtension(const QString& fileName) {
    // An empty name and a name that already has any suffix are returned unchanged.
    if (fileName.isEmpty() || !QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    // "plan." has an empty suffix and becomes "plan.bmp" rather than "plan..bmp"; "plan" also
    // becomes "plan.bmp".
    if (fileName.endsWith(u'.'))
        return fileName + QStringLiteral("bmp");
    return fileName + QStringLiteral(".bmp");
}

ImageDocument::ReadResult ImageDocument::readUnderHourglass(const QString& fileName) {
    HourglassScope hourglass;
    return readPicture(fileName);
}

bool ImageDocument::loadPicture(const QString& fileName, QWidget* parent) {
    return takePicture(readUnderHourglass(fileName), parent);
}

bool ImageDocument::takePicture(const ReadResult& result, QWidget* parent) {
    if (!result.ok()) {
        Feedback::instance().error(parent, result.error);
        return false;
    }
    setPicture(result.image);
    return true;
}

bool ImageDocument::pastePicture(QWidget* parent) {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    ReadResult result = pictureFromMime(clipboard->mimeData());
    // Only an actual error is shown. Clipboard data holding no picture returns false without a
    // message, and the current picture stays.
    if (!result.error.isEmpty()) {
        Feedback::instance().error(parent, result.error);
        return false;
    }
    if (result.image.isNull())
        return false;
    setPicture(result.image);
    return true;
}

bool ImageDocument::exportComposite(const QImage& composite, Target target, const QString& fileName,
                                    QWidget* parent) {
    if (target == Target::Clipboard) {
        // With no clipboard the image is dropped, yet the call still reports success.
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
