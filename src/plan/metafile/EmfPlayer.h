#pragma once

#include <QByteArrayView>
#include <QPainter>
#include <QSize>
#include <QSizeF>
#include <QTransform>

// Plays enhanced metafiles. The natural size is the frame of the header (0.01 mm units)
// at 96 pixels per inch; the reference device of the header gives the device units.
class EmfPlayer {
public:
    struct Frame {
        QSize size;               // image pixels
        QTransform deviceToImage; // reference device pixels to image pixels
        QSizeF devicePixelsPerMm;
    };

    static bool looksLikeEmf(QByteArrayView data);
    // Both throw MetafileError with the message for the user.
    static Frame readFrame(QByteArrayView data);
    static void play(QByteArrayView data, const Frame& frame, QPainter& painter);
};
