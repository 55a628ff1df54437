#pragma once

#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>

// One page of a PDF file as a picture, on white, at a chosen resolution. The size is
// checked against PictureLimits before any pixel is allocated.
class PdfPageRenderer {
public:
    static constexpr int DefaultDpi = 150;
    static constexpr int MinDpi = 10;
    static constexpr int MaxDpi = 2400;

    // NoReader: the program's PDF module is missing (a damaged installation).
    enum class Status { Ok, CannotOpen, Damaged, Locked, NoSuchPage, TooLarge, NoReader };

    struct Pages {
        Status status = Status::Damaged;
        int count = 0;
    };
    struct Page {
        Status status = Status::Damaged;
        QImage image;
        QSize size; // in pixels at the resolution, also when it is too large
    };

    // How many pages the file holds.
    static Pages pages(const QString& fileName);
    // The page (counted from 0) at dpi dots per inch.
    static Page render(const QString& fileName, int page, int dpi);
    // A page of that size in points at that resolution, in whole pixels.
    static QSizeF pixelSize(QSizeF points, int dpi);
};
