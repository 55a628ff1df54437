#include "plan/RasterDecoder.h"

#include "plan/PictureLimits.h"

#include <QBuffer>
#include <QImageReader>

namespace {

// Qt's own cap on one decoded image is below what PictureLimits lets through (200 million
// pixels of four bytes); the limits are checked before a decode, so this one only has to
// stay out of their way.
void allowLimitSizedImages() {
    static const bool once = [] {
        QImageReader::setAllocationLimit(1024);
        return true;
    }();
    Q_UNUSED(once);
}

} // namespace

QImage RasterDecoder::decode(const QByteArray& bytes, const char* format, QSize* tooLarge,
                             const Allocator& allocate) {
    allowLimitSizedImages();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setDecideFormatFromContent(false);
    reader.setAutoDetectImageFormat(false);
    // Photos are stored as the camera was held; the EXIF tag says how to turn them.
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid() && !PictureLimits::fits(size)) {
        if (tooLarge)
            *tooLarge = size;
        return {};
    }
    QImage image;
    const QImage::Format announced = reader.imageFormat();
    if (allocate && size.isValid() && announced != QImage::Format_Invalid)
        image = allocate(size, announced);
    if (!reader.read(&image) || reader.error() != QImageReader::UnknownError)
        return {};
    // A GIF may tell a frame's size before it reads a larger screen; Qt's own cap above
    // bounds the memory, this keeps the limit.
    if (!PictureLimits::fits(image.size())) {
        if (tooLarge)
            *tooLarge = image.size();
        return {};
    }
    return image;
}
