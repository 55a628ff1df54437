/*
 * Detects the metafile kind, reads its frame for the canvas size and plays it onto a white RGB32
 * image; any MetafileError or allocation failure along the way becomes a null image and a message.
 */
#include "plan/metafile/MetafilePlayer.h"

#include "plan/metafile/EmfPlayer.h"
#include "plan/metafile/MetafileError.h"
#include "plan/metafile/WmfPlayer.h"

#include <QPainter>

#include <new>

namespace {

// A null image means allocation failed, so it is turned into bad_alloc and reported as out of
// memory.
QImage whiteCanvas(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        throw std::bad_alloc();
    image.fill(Qt::white);
    return image;
}

} // namespace

MetafilePlayer::Result MetafilePlayer::render(const QByteArray& bytes) {
    const QByteArrayView data(bytes);
    try {
        // EMF is tested first; data that passes neither test is not a metafile.
        if (EmfPlayer::looksLikeEmf(data)) {
            const EmfPlayer::Frame frame = EmfPlayer::readFrame(data);
            QImage image = whiteCanvas(frame.size);
            {
                // The painter is scoped so it ends before the image is returned.
                QPainter painter(&image);
                EmfPlayer::play(data, frame, painter);
            }
            return {image, {}};
        }
        if (WmfPlayer::looksLikeWmf(data)) {
            const WmfPlayer::Frame frame = WmfPlayer::readFrame(data);
            QImage image = whiteCanvas(frame.size);
            {
                QPainter painter(&image);
                WmfPlayer::play(data, frame, painter);
            }
            return {image, {}};
        }
        return {QImage(), MetafileError::notMetafile()};
    } catch (const MetafileError& e) {
        return {QImage(), e.message()};
    } catch (const std::bad_alloc&) {
        return {QImage(), MetafileError::outOfMemory()};
    }
}
