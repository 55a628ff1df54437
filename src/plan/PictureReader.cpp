/*
 * Turns a picture file, a buffer of a named format or clipboard data into a ReadResult that holds
 * an image or a message for the user. The PictureFormats kind picks the path. Metafiles are played
 * in this process, and BMP and ICO are decoded here by RasterDecoder. Other raster formats, SVG
 * and PDF pages go to DecoderProcess helpers, and failureOf turns a helper that gave no answer
 * into a message. Raster and bitmap data are walked block by block first, so that cut or
 * implausibly dense files and oversized claims are refused before decoding. damaged marks results
 * where the file is at fault; a missing helper or PDF reader leaves it false.
 */
#include "plan/PictureReader.h"

#include "plan/DecoderProcess.h"
#include "plan/PictureEnds.h"
#include "plan/PictureFormats.h"
#include "plan/PictureLimits.h"
#include "plan/RasterDecoder.h"
#include "plan/SvgPicture.h"
#include "plan/metafile/MetafilePlayer.h"
#include "platform/TextFile.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>
#include <QTemporaryFile>

#include <cstdlib>

namespace {

// The clipboard MIME names taken as metafile data: the x- and the plain forms of EMF and WMF.
bool isMetafileFormat(const QString& format) {
    return format == u"image/x-emf" || format == u"image/x-wmf" || format == u"image/emf" ||
           format == u"image/wmf";
}

// A helper that ended without an answer, or was given up.
PictureReader::ReadResult failureOf(DecoderProcess::Outcome outcome, const QString& fileName) {
    // Done gives an empty result with no error, so every caller checks the outcome first. TimedOut
    // and Failed blame the file (damaged); Cancelled sets only cancelled.
    PictureReader::ReadResult result;
    switch (outcome) {
    case DecoderProcess::Outcome::Done:
        break;
    case DecoderProcess::Outcome::Cancelled:
        result.cancelled = true;
        break;
    case DecoderProcess::Outcome::TimedOut:
        result.error = PictureReader::timedOutMessage(fileName);
        result.damaged = true;
        break;
    case DecoderProcess::Outcome::Failed:
        result.error = PictureReader::failedMessage(fileName);
        result.damaged = true;
        break;
    case DecoderProcess::Outcome::Missing:
        // The file is not at fault: it stays in the recent list.
        result.error = fileName.isEmpty()
                           ? QStringLiteral("画像を読む部品 (zenov2-decode) "
                                            "が見つからないため、クリップボードの画像を開けません")
                           : QStringLiteral("画像を読む部品 (zenov2-decode) "
                                            "が見つからないため、ファイル %1 を開けません")
                                 .arg(fileName);
        break;
    }
    return result;
}

// A raster picture decoded by the helper; shownName names it in messages (empty: the
// clipboard).
PictureReader::ReadResult decodeAside(const QByteArray& bytes, const QByteArray& format,
                                      const QString& shownName) {
    // Raster jobs carry the bytes and the Qt reader name, not a file path.
    DecoderProcess::Request request;
    request.job = DecoderProcess::Job::Raster;
    request.format = format;
    request.bytes = bytes;
    const DecoderProcess::Reply reply = DecoderProcess::run(request);
    if (reply.outcome != DecoderProcess::Outcome::Done)
        return failureOf(reply.outcome, shownName);
    PictureReader::ReadResult result;
    // reply.status carries the raster status as a number; anything but Decoded leaves the image
    // null and sets damaged.
    switch (DecoderProcess::RasterStatus(reply.status)) {
    case DecoderProcess::RasterStatus::Decoded:
        result.image = reply.image;
        return result;
    case DecoderProcess::RasterStatus::TooLarge:
        result.error = PictureLimits::tooLargeMessage(shownName, reply.size);
        break;
    case DecoderProcess::RasterStatus::Damaged:
        // For clipboard data (empty name) the error stays empty, so pictureFromMime moves on to
        // the clipboard's own image instead of reporting one.
        result.error = shownName.isEmpty() ? QString() : PictureReader::damagedMessage(shownName);
        break;
    }
    result.damaged = true;
    return result;
}

// The fields of svg are filled only when the helper answered; otherwise a default
// SvgPicture::Result comes back and the caller goes by outcome.
SvgPicture::Result drawSvgAside(const QByteArray& bytes, DecoderProcess::Outcome& outcome) {
    DecoderProcess::Request request;
    request.job = DecoderProcess::Job::Svg;
    request.bytes = bytes;
    const DecoderProcess::Reply reply = DecoderProcess::run(request);
    outcome = reply.outcome;
    SvgPicture::Result svg;
    if (outcome == DecoderProcess::Outcome::Done) {
        svg.status = SvgPicture::Status(reply.status);
        svg.size = reply.size;
        svg.image = reply.image;
    }
    return svg;
}

// Runs in the calling thread, not in a helper. A null image marks failure; the player's own
// message is used when it gives one, and damaged stays false.
PictureReader::ReadResult renderMetafile(const QByteArray& bytes) {
    MetafilePlayer::Result played = MetafilePlayer::render(bytes);
    PictureReader::ReadResult result;
    if (played.image.isNull()) {
        result.error =
            played.error.isEmpty() ? QStringLiteral("メタファイルが不正です") : played.error;
        return result;
    }
    result.image = played.image;
    return result;
}

} // namespace

QString PictureReader::cannotOpenMessage(const QString& fileName) {
    return QStringLiteral("ファイル %1 は開けません").arg(fileName);
}

QString PictureReader::damagedMessage(const QString& fileName) {
    return QStringLiteral("ファイル %1 は壊れているため開けません").arg(fileName);
}

// An empty fileName stands for the clipboard. pictureFromMime compares a PDF error with these two
// texts for an empty name, so each must give the same text on every call.
QString PictureReader::timedOutMessage(const QString& fileName) {
    return fileName.isEmpty()
               ? QStringLiteral("クリップボードの画像を読み取れませんでした（時間切れ）")
               : QStringLiteral("ファイル %1 を読み取れませんでした（時間切れ）").arg(fileName);
}

QString PictureReader::failedMessage(const QString& fileName) {
    return fileName.isEmpty()
               ? QStringLiteral(
                     "クリップボードの画像を読み取れませんでした（読み取りが異常終了しました）")
               : QStringLiteral("ファイル %1 を読み取れませんでした（読み取りが異常終了しました）")
                     .arg(fileName);
}

// Takes the data offset from the 14-byte file header and the header size at 14. It then reads the
// 12-byte core header (16-bit fields) or a header of at least 40 bytes (32-bit signed width and
// height at 18 and 22), and checks that the data can hold what they claim.
bool PictureReader::bitmapComplete(const QByteArray& bytes) {
    constexpr qsizetype fileHeader = 14;
    constexpr qsizetype coreHeader = 12;
    constexpr qsizetype infoHeader = 40;
    if (bytes.size() < fileHeader + coreHeader || !bytes.startsWith("BM"))
        return false;
    const qint64 dataOffset = PictureEnds::littleEndian(bytes, 10, 4);
    const quint32 headerSize = PictureEnds::littleEndian(bytes, 14, 4);
    qint64 width = 0;
    qint64 height = 0;
    qint64 bitCount = 0;
    quint32 compression = 0;
    qint64 imageSize = 0;
    if (headerSize == coreHeader) {
        width = PictureEnds::littleEndian(bytes, 18, 2);
        // Height is signed, and a negative one means rows stored top down, so its absolute value
        // is used below.
        height = qint16(PictureEnds::littleEndian(bytes, 20, 2));
        bitCount = PictureEnds::littleEndian(bytes, 24, 2);
    } else {
        if (headerSize < infoHeader || bytes.size() < fileHeader + infoHeader)
            return false;
        width = qint32(PictureEnds::littleEndian(bytes, 18, 4));
        height = qint32(PictureEnds::littleEndian(bytes, 22, 4));
        bitCount = PictureEnds::littleEndian(bytes, 28, 2);
        compression = PictureEnds::littleEndian(bytes, 30, 4);
        imageSize = PictureEnds::littleEndian(bytes, 34, 4);
    }
    // A zero or negative width, a zero height or a depth of 0 cannot give a picture.
    if (width <= 0 || height == 0 || bitCount == 0)
        return false;
    constexpr quint32 rgb = 0, rle8 = 1, rle4 = 2, bitFields = 3, alphaBitFields = 6;
    // dataOffset is an unsigned 32-bit value kept in a qint64, so an offset past the end makes
    // available negative instead of wrapping.
    const qint64 available = bytes.size() - dataOffset;
    if (dataOffset < fileHeader + coreHeader || available < 0)
        return false;
    if (compression == rgb || compression == bitFields || compression == alphaBitFields) {
        // Rows of whole dwords. Width and depth fit the row size in 64 bits, but the rows
        // times the height need not: count the rows the data holds instead.
        const qint64 rowBytes = (width * bitCount + 31) / 32 * 4;
        return std::abs(height) <= available / rowBytes;
    }
    if (compression == rle8 || compression == rle4) {
        // Run-length data: the header's size of it may be 0, so the codes are walked to
        // their end; and a few bytes cannot stand for a picture of the largest size.
        return imageSize <= available &&
               !PictureEnds::tooDense(width * std::abs(height), available, "rle") &&
               PictureEnds::runLengthComplete(bytes, dataOffset, std::abs(height),
                                              compression == rle4);
    }
    // Any other compression value passes here and is left to the decoder.
    return true;
}

// The default PageChoice matters only for a PDF.
PictureReader::ReadResult PictureReader::readPicture(const QString& fileName) {
    return readPicture(fileName, PageChoice());
}

PictureReader::ReadResult PictureReader::readPicture(const QString& fileName,
                                                     const PageChoice& choice) {
    ReadResult result;
    // The kind follows from the extension alone, before the file is even opened.
    const PictureFormats::Kind kind = PictureFormats::kindOf(fileName);
    if (kind == PictureFormats::Kind::None) {
        result.error = QStringLiteral("拡張子 .%1 の画像形式は処理できません")
                           .arg(QFileInfo(fileName).suffix());
        return result;
    }
    // A directory named .pdf falls through to the QFile path below and gets the cannot-open
    // message.
    if (kind == PictureFormats::Kind::Pdf && !QFileInfo(fileName).isDir()) {
        ReadResult result = readPdfPage(fileName, choice);
        // The raw bytes are attached only on success; a failed reread here leaves bytes empty
        // while the image stays.
        if (result.ok()) {
            QFile file(fileName);
            if (file.open(QIODevice::ReadOnly))
                result.bytes = file.readAll();
        }
        return result;
    }

    QFile file(fileName);
    if (fileName.isEmpty() || QFileInfo(fileName).isDir() || !file.open(QIODevice::ReadOnly)) {
        result.error = cannotOpenMessage(fileName);
        return result;
    }
    const QByteArray bytes = file.readAll();
    // readAll can stop early on an I/O error; this check keeps a partial read from being judged as
    // a cut picture.
    if (file.error() != QFileDevice::NoError) {
        result.error = cannotOpenMessage(fileName);
        return result;
    }
    // The file name serves as the format name, whose extension picks the decoder, and as the name
    // shown in messages.
    result = decode(bytes, fileName, fileName);
    if (result.ok())
        result.bytes = bytes;
    return result;
}

// formatName needs only the right extension, e.g. "x.png"; an unknown one is reported as damaged
// data under shownName.
PictureReader::ReadResult PictureReader::readPictureData(const QByteArray& bytes,
                                                         const QString& formatName,
                                                         const QString& shownName,
                                                         const PageChoice& choice) {
    ReadResult result;
    const PictureFormats::Kind kind = PictureFormats::kindOf(formatName);
    if (kind == PictureFormats::Kind::None) {
        result.error = damagedMessage(shownName);
        result.damaged = true;
        return result;
    }
    if (kind == PictureFormats::Kind::Pdf) {
        // The PDF reader reads files only.
        QTemporaryFile file(QDir::tempPath() + QStringLiteral("/zenov2-plan-XXXXXX.pdf"));
        if (!file.open() || file.write(bytes) != bytes.size() || !file.flush()) {
            result.error = cannotOpenMessage(shownName);
            return result;
        }
        file.close();
        result = readPdfPage(file.fileName(), choice, shownName);
    } else {
        result = decode(bytes, formatName, shownName);
    }
    if (result.ok())
        result.bytes = bytes;
    return result;
}

// Metafile, raster and SVG data return from their own readers, so only Bitmap and Icon reach the
// code below; readPicture and readPictureData handle None and Pdf before calling here.
PictureReader::ReadResult PictureReader::decode(const QByteArray& bytes, const QString& formatName,
                                                const QString& shownName) {
    ReadResult result;
    const PictureFormats::Kind kind = PictureFormats::kindOf(formatName);
    const QString& fileName = shownName;
    switch (kind) {
    case PictureFormats::Kind::Metafile:
        return renderMetafile(bytes);
    case PictureFormats::Kind::Raster:
        return readRaster(bytes, PictureFormats::readerFormat(formatName), fileName);
    case PictureFormats::Kind::Svg:
        return readSvg(bytes, fileName);
    default:
        break;
    }
    // A valid tooLarge replaces the format's own message below.
    QSize tooLarge;
    if (kind == PictureFormats::Kind::Bitmap) {
        // The reader fills rows missing from a short file with black or with whatever the
        // memory held, and says nothing: the sizes are checked first.
        if (bitmapComplete(bytes))
            result.image = RasterDecoder::decode(bytes, "bmp", &tooLarge);
        if (result.image.isNull()) {
            result.error = QStringLiteral("ビットマップイメージが不正です");
            result.damaged = true;
        }
    } else {
        // An icon that does not decode gets its message but is not marked damaged, unlike a
        // bitmap.
        result.image = RasterDecoder::decode(bytes, "ico", &tooLarge);
        if (result.image.isNull())
            result.error = QStringLiteral("アイコンイメージが不正です");
    }
    if (tooLarge.isValid()) {
        result.error = PictureLimits::tooLargeMessage(fileName, tooLarge);
        result.damaged = true;
    }
    return result;
}

// The order of steps decides the message. A claimed size over the limits gets the size message
// even when the data is also cut, then cut or too dense data is called damaged, and only data that
// passes both reaches the helper.
PictureReader::ReadResult PictureReader::readRaster(const QByteArray& bytes,
                                                    const QByteArray& format,
                                                    const QString& fileName) {
    // What can be told from the blocks alone is told before a decoder sees the file: data
    // that ends early, or far too little data for the size the header claims.
    const bool cut = (format == "jpeg" && !PictureEnds::jpegComplete(bytes)) ||
                     (format == "gif" && !PictureEnds::gifFirstFrameComplete(bytes));
    ReadResult result;
    // Preset for the early refusals; decodeAside builds its own result.
    result.damaged = true;
    const QSize declared = PictureEnds::declaredSize(bytes, format);
    // An invalid declared size (a header it cannot read, or any TIFF, which declaredSize does not
    // parse) skips this check, and tooDense then returns false too.
    if (declared.isValid() && !PictureLimits::fits(declared)) {
        result.error = PictureLimits::tooLargeMessage(fileName, declared);
        return result;
    }
    // Example: a PNG claiming 20000 × 10000 = 2e8 pixels fits the limits, but in 1000 bytes it
    // exceeds 10000 × 1000 = 1e7 and is refused as damaged.
    if (cut || PictureEnds::tooDense(bytes, format)) {
        result.error = damagedMessage(fileName);
        return result;
    }
    return decodeAside(bytes, format, fileName);
}

// A TooLarge status gives the size message; any other status than Drawn, or a null image, is
// damaged. On any error the image is dropped, so a result never carries both.
PictureReader::ReadResult PictureReader::readSvg(const QByteArray& bytes, const QString& fileName) {
    DecoderProcess::Outcome outcome{};
    const SvgPicture::Result svg = drawSvgAside(bytes, outcome);
    if (outcome != DecoderProcess::Outcome::Done)
        return failureOf(outcome, fileName);
    ReadResult result;
    result.image = svg.image;
    if (svg.status == SvgPicture::Status::TooLarge)
        result.error = PictureLimits::tooLargeMessage(fileName, svg.size);
    else if (svg.status != SvgPicture::Status::Drawn || svg.image.isNull())
        result.error = damagedMessage(fileName);
    result.damaged = !result.error.isEmpty();
    if (result.damaged)
        result.image = QImage();
    return result;
}

// count stays 0 unless the helper reports Ok. Like a missing helper, that returns no error, and
// load then reads page 0, whose read gives the message.
PictureReader::ReadResult PictureReader::readPdfPageCount(const QString& fileName, int& count) {
    count = 0;
    DecoderProcess::Request request;
    request.job = DecoderProcess::Job::PdfPages;
    request.fileName = fileName;
    const DecoderProcess::Reply reply = DecoderProcess::run(request);
    switch (reply.outcome) {
    case DecoderProcess::Outcome::Done:
        if (PdfPageRenderer::Status(reply.status) == PdfPageRenderer::Status::Ok)
            count = reply.count;
        return {};
    case DecoderProcess::Outcome::Missing:
        return {}; // said when the page is read
    default:
        return failureOf(reply.outcome, fileName);
    }
}

PictureReader::ReadResult PictureReader::readPdfPage(const QString& fileName,
                                                     const PageChoice& choice) {
    return readPdfPage(fileName, choice, fileName);
}

PictureReader::ReadResult PictureReader::readPdfPage(const QString& fileName,
                                                     const PageChoice& choice,
                                                     const QString& shownName) {
    ReadResult result;
    // A missing, unreadable or non-regular path is refused before any helper is started.
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile() || !QFileInfo(fileName).isReadable()) {
        result.error = cannotOpenMessage(fileName);
        return result;
    }
    DecoderProcess::Request request;
    request.job = DecoderProcess::Job::PdfPage;
    request.fileName = fileName;
    // page is zero-based; the NoSuchPage message shows page + 1.
    request.page = choice.page;
    request.dpi = choice.dpi;
    const DecoderProcess::Reply reply = DecoderProcess::run(request);
    if (reply.outcome != DecoderProcess::Outcome::Done)
        return failureOf(reply.outcome, shownName);
    switch (PdfPageRenderer::Status(reply.status)) {
    case PdfPageRenderer::Status::Ok:
        // An Ok status without an image falls through to the damaged message after the switch.
        if (reply.image.isNull())
            break;
        result.image = reply.image;
        result.pdfPage = choice.page;
        result.pdfDpi = choice.dpi;
        return result;
    case PdfPageRenderer::Status::CannotOpen:
        result.error = cannotOpenMessage(fileName);
        return result;
    case PdfPageRenderer::Status::Locked:
        result.error =
            QStringLiteral("ファイル %1 はパスワードで保護されているため開けません").arg(fileName);
        result.damaged = true;
        return result;
    case PdfPageRenderer::Status::NoSuchPage:
        result.error = QStringLiteral("ファイル %1 にはページ %2 がありません")
                           .arg(fileName)
                           .arg(choice.page + 1);
        result.damaged = true;
        return result;
    case PdfPageRenderer::Status::TooLarge:
        result.error = PictureLimits::tooLargeMessage(fileName, reply.size);
        result.damaged = true;
        return result;
    // Falls through to the common damaged message below.
    case PdfPageRenderer::Status::Damaged:
        break;
    case PdfPageRenderer::Status::NoReader:
        // The file is not at fault: it stays in the recent list.
        result.error =
            QStringLiteral(
                "PDF を読む部品 (libzenov2-pdf.so) が見つからないため、ファイル %1 を開けません")
                .arg(fileName);
        return result;
    }
    result.error = damagedMessage(fileName);
    result.damaged = true;
    return result;
}

// Without a runner, each piece of work runs at once in the calling thread and cannot be cancelled.
PictureReader::ReadResult PictureReader::pictureFromMime(const QMimeData* data) {
    return pictureFromMime(data, [](const std::function<void()>& work) {
        work();
        return true;
    });
}

PictureReader::ReadResult PictureReader::pictureFromMime(const QMimeData* data,
                                                         const WorkRunner& run) {
    // The clipboard is read here; what takes time works on a copy of the bytes, so that it
    // can run elsewhere.
    const auto made = [&run](std::function<ReadResult()> make) {
        auto result = std::make_shared<ReadResult>();
        if (!run([result, make] { *result = make(); }))
            result->cancelled = true;
        return *result;
    };
    ReadResult result;
    if (!data)
        return result;
    // Formats are tried in the order the data lists them. A metafile always ends the search; the
    // other branches end it on an image, on cancellation or on an error worth reporting.
    for (const QString& format : data->formats()) {
        if (isMetafileFormat(format)) {
            const QByteArray bytes = data->data(format);
            return made([bytes] { return renderMetafile(bytes); });
        }
        if (format == u"application/x-qt-image") {
            // An application/x-qt-image entry whose image is null lets the next format be tried.
            result.image = qvariant_cast<QImage>(data->imageData());
            if (!result.image.isNull())
                return result;
            continue;
        }
        if (format == u"image/svg+xml" || format == u"image/svg") {
            // Drawn like an SVG file: never through the image plugin, which would follow
            // the document's references to other files.
            const QByteArray bytes = data->data(format);
            result = made([bytes] {
                DecoderProcess::Outcome outcome{};
                const SvgPicture::Result svg = drawSvgAside(bytes, outcome);
                if (outcome != DecoderProcess::Outcome::Done)
                    return failureOf(outcome, QString());
                ReadResult drawn;
                drawn.image = svg.image;
                if (svg.status == SvgPicture::Status::TooLarge)
                    drawn.error = PictureLimits::tooLargeMessage(QString(), svg.size);
                return drawn;
            });
            // An SVG that drew nothing and gave no size message leaves the other formats to try.
            if (result.ok() || result.cancelled || !result.error.isEmpty())
                return result;
            continue;
        }
        if (format == u"application/pdf") {
            const QByteArray bytes = data->data(format);
            result = made([bytes] {
                ReadResult page;
                QTemporaryFile file;
                if (file.open() && file.write(bytes) == bytes.size() && file.flush())
                    page = readPdfPage(file.fileName(), PageChoice(), QString());
                // A page that cannot be read leaves the other formats to try; a reader
                // that hung or crashed is told.
                if (page.error != timedOutMessage(QString()) &&
                    page.error != failedMessage(QString()))
                    page.error.clear();
                return page;
            });
            if (result.ok() || result.cancelled)
                return result;
            continue;
        }
        if (format.startsWith(u"image/")) {
            // A bitmap offered as bytes of a named image format (image/bmp, image/png ...).
            const QList<QByteArray> readers =
                QImageReader::imageFormatsForMimeType(format.toLatin1());
            const QByteArray reader =
                readers.isEmpty() ? format.mid(6).toLatin1() : readers.first();
            // SVG data is never decoded through this reader path.
            if (!reader.startsWith("svg")) {
                const QByteArray bytes = data->data(format);
                result = made([bytes, reader] {
                    // The program's own bitmap reader stays here; the others run aside.
                    if (reader != "bmp")
                        return decodeAside(bytes, reader, QString());
                    ReadResult decoded;
                    QSize tooLarge;
                    decoded.image = RasterDecoder::decode(bytes, reader.constData(), &tooLarge);
                    if (tooLarge.isValid())
                        decoded.error = PictureLimits::tooLargeMessage(QString(), tooLarge);
                    return decoded;
                });
                if (!result.error.isEmpty() || result.cancelled)
                    return result;
            }
            // With no image decoded, Qt's own conversion of the clipboard image is the last try
            // for this format.
            if (result.image.isNull() && data->hasImage())
                result.image = qvariant_cast<QImage>(data->imageData());
            if (!result.image.isNull())
                return result;
        }
    }
    // Reaching here returns what the last format tried left behind, often a result with no image
    // and no message.
    return result;
}
