#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <functional>

// Decodes bytes strictly as the named format with Qt's image readers, in the calling
// process: a file called .bmp that holds something else is a damaged bitmap, not whatever
// its content happens to be. A picture beyond PictureLimits is not decoded: its size goes
// to tooLarge. The program's own formats use it directly, the others in the helper process.
class RasterDecoder {
public:
    // Gives the image to decode into, of the size and format the reader announces; a null
    // image lets the reader allocate its own.
    using Allocator = std::function<QImage(QSize, QImage::Format)>;

    // allocate, when given, is asked for the image before the decode; the reader fills it in
    // place when its size and format match what it reads, else it makes an image of its own.
    static QImage decode(const QByteArray& bytes, const char* format, QSize* tooLarge = nullptr,
                         const Allocator& allocate = {});
};
