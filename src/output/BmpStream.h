#pragma once

class QImage;
class QIODevice;

// A Windows BMP file streamed row by row, 24 bits a pixel, bottom row first: the file grows a
// row at a time, so a picture at the size limit needs no second copy of itself in memory.
class BmpStream {
public:
    // The file's bytes into an open device. False when a write fails or the picture is too
    // large for the format.
    static bool write(const QImage& image, QIODevice* device);
};
