#pragma once

#include <QByteArrayView>
#include <QImage>

class MetafileBudget;

// Decodes device-independent bitmaps as metafiles embed them: an information header with
// its colour table, and the pixel bits. Every size and offset is checked against the
// bytes given; anything that does not add up gives a null image. Every decode is charged
// to the playback's budget first, which throws MetafileError once it is spent.
class MetafileDib {
public:
    // usage: 0 colour table holds RGB colours, 1 it holds palette indices.
    // scanRows >= 0 decodes only that many scan lines (from the bottom of a bottom-up
    // bitmap), the rest of the image stays transparent.
    static QImage decode(QByteArrayView info, QByteArrayView bits, quint32 usage,
                         MetafileBudget& budget, int scanRows = -1, int startScan = 0);
    // Header, colour table and bits one after the other (the packed form of WMF).
    static QImage decodePacked(QByteArrayView packed, quint32 usage, MetafileBudget& budget);
    // Bytes of the header plus colour table of a packed bitmap, or -1 when malformed.
    static qint64 infoSize(QByteArrayView info, quint32 usage);
};
