#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Plays Windows metafiles (placeable and plain WMF) and enhanced metafiles (EMF) into an
// image at their natural size, on white. Broken, hostile or oversized input gives a
// message instead of a picture; see MetafileLimits for the caps.
class MetafilePlayer {
public:
    struct Result {
        QImage image;  // null on failure
        QString error; // a plain Japanese message on failure
    };
    static Result render(const QByteArray& bytes);
};
