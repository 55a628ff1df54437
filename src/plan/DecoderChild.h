#pragma once

#include <QtGlobal>

// The helper program's side of DecoderProcess: reads the job from its arguments and the
// bytes from standard input, shuts itself off from the network and from every file but the
// one it reads where the kernel allows it, decodes, and writes the reply to descriptor 3.
class DecoderChild {
public:
    static int main(int argc, char** argv);

    // The answer of a raster job.
    enum class RasterStatus { Decoded, Damaged, TooLarge };
    // The address space the helper may use.
    static constexpr qint64 MemoryCap = qint64(3) << 30;

    // The reply: this header at the start of a page of its own, then the pixels' rows.
    struct Header {
        static constexpr quint32 Magic = 0x7a646563;
        quint32 magic = Magic;
        qint32 status = 0;
        qint32 width = 0; // the picture's size, also when it is too large
        qint32 height = 0;
        qint32 count = 0;
        qint32 imageWidth = 0; // the pixels that follow; 0 when there are none
        qint32 imageHeight = 0;
        qint32 imageFormat = 0;
        qint64 bytesPerLine = 0;
        qint32 colorCount = 0;
        quint32 colors[256] = {};
        // The resolution the file states, as the reader gave it to the image.
        qint32 dotsPerMeterX = 0;
        qint32 dotsPerMeterY = 0;
    };
    static constexpr qint64 HeaderBytes = 65536; // a whole page on every system
    static constexpr int ReplyDescriptor = 3;

    // Writes all of data to the descriptor, going on after interruptions; false on an error.
    // Both sides of the pipe use it.
    static bool writeAll(int fd, const char* data, qint64 size);
};
