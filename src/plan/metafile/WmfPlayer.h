#pragma once

#include <QByteArrayView>
#include <QPainter>
#include <QRect>
#include <QSize>

// Plays Windows metafiles, placeable (with the 22-byte header that gives a bounding box
// and units per inch) or plain. The natural size of a placeable file is its bounding box
// at 96 pixels per inch, of a plain file its window extent, one logical unit a pixel.
class WmfPlayer {
public:
    struct Frame {
        QSize size;   // image pixels
        QRect window; // the initial window (logical units) that fills the image
        qint64 recordsAt = 0;
        int objectCount = 0;
    };

    static bool looksLikeWmf(QByteArrayView data);
    // Both throw MetafileError with the message for the user.
    static Frame readFrame(QByteArrayView data);
    static void play(QByteArrayView data, const Frame& frame, QPainter& painter);
};
