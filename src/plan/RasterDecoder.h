#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

// Decodes bytes strictly as the named format with Qt's image readers, in the calling
// process: a file called .bmp that holds something else is a damaged bitmap, not whatever
// its content happens to be. A picture beyond PictureLimits is not decoded: its size goes
// to tooLarge. The program's own formats use it directly, the others in the helper process.
class RasterDecoder {
public:
    static QImage decode(const QByteArray& bytes, const char* format, QSize* tooLarge = nullptr);
};
