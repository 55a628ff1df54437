#pragma once

#include <QSize>
#include <QSizeF>
#include <QString>

// The largest picture the program takes: a 300 dpi scan of an A0 plan fits, a file that
// claims more is refused before anything of its size is allocated.
class PictureLimits {
public:
    static constexpr int MaxSide = 20000;
    static constexpr qint64 MaxPixels = 200'000'000;

    static bool fits(QSizeF size);
    // What the user is told about a picture of that size; no file name: the clipboard's.
    static QString tooLargeMessage(const QString& fileName, QSize size);
};
