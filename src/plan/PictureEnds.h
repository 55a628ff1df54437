#pragma once

#include <QByteArray>

// Whether a file reaches the end of what the program shows of it, walked block by block
// without decoding. Qt's readers show a JPEG or GIF cut short as a picture with grey or
// missing rows and say nothing, so this is checked first.
class PictureEnds {
public:
    // The end-of-image marker is reached.
    static bool jpegComplete(const QByteArray& bytes);
    // The first frame's data ends where its blocks say.
    static bool gifFirstFrameComplete(const QByteArray& bytes);
};
