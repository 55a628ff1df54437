#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <span>

// The helper program's side of DecoderProcess. It starts, shuts itself off from the network
// and caps its memory, then waits for its one job on the socket of descriptor 0. It loads
// what the job needs, shuts itself off from every file but the one it reads where the kernel
// allows it, and only then reads the bytes from descriptor 4. It decodes, writes the reply to
// descriptor 3, says so on the socket and ends.
class DecoderChild {
public:
    // A job of a helper program of its own (one whose library the others need not load),
    // run under the same limits: it gets the bytes and its arguments (the fields after the
    // job's name) as the other jobs do, and answers a status and bytes.
    struct OwnJob {
        const char* name;
        int argumentCount;
        QList<QByteArray> readable; // folders it reads beside the fonts
        struct Answer {
            int status = 0;
            QByteArray data;
        };
        Answer (*run)(const QByteArray& bytes, const QList<QByteArray>& arguments);
    };

    static int main(int argc, char** argv, std::span<const OwnJob> ownJobs = {});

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
        qint64 dataBytes = 0; // bytes of an own job's answer, where the pixels would lie
        // The resolution the file states, as the reader gave it to the image.
        qint32 dotsPerMeterX = 0;
        qint32 dotsPerMeterY = 0;
    };
    static constexpr qint64 HeaderBytes = 65536; // a whole page on every system
    static constexpr int JobDescriptor = 0;
    static constexpr int ReplyDescriptor = 3;
    static constexpr int InputDescriptor = 4;

    // The job on the socket: a length, then the job's name and its arguments, each ended by
    // a zero byte.
    static constexpr quint32 MaxJobBytes = 65536;

    // What the helper tells the program on the socket while it works.
    struct Note {
        enum Kind : quint32 {
            // The job has been read.
            Taken = 3,
            // The reply has been sized for value bytes of pixels, which the decoder now fills.
            Sized = 1,
            // The reply is complete and the helper no longer maps it; it ends now.
            Done = 2,
        };
        quint32 kind = 0;
        quint32 reserved = 0;
        qint64 value = 0;
    };

    // Writes all of data to the descriptor, going on after interruptions; false on an error.
    // Both sides of the pipe use it.
    static bool writeAll(int fd, const char* data, qint64 size);
};
