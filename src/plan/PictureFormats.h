#pragma once

#include <QByteArray>
#include <QString>

// The picture files the program opens, chosen by the file name's extension alone and
// without regard to case.
class PictureFormats {
public:
    enum class Kind { None, Bitmap, Icon, Metafile, Raster, Svg, Pdf };

    static Kind kindOf(const QString& fileName);
    // Qt's reader for a bitmap, icon or raster file ("bmp", "png", "jpeg" ...); empty for
    // the other kinds.
    static QByteArray readerFormat(const QString& fileName);
    // The open dialog's filter: every picture first, then each format, then all files.
    static QString openFilter();
};
