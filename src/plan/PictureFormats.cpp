/*
 * Maps a file name's extension, lowercased, to a picture kind and a Qt reader name through one
 * table, which kindOf, readerFormat and openFilter all walk, so a new row reaches all three. A
 * name whose extension is in no row gets Kind::None and an empty reader name.
 */
#include "plan/PictureFormats.h"

#include <QFileInfo>
#include <QStringList>

namespace {

// One row per extension; reader is empty for the metafile, SVG and PDF rows.
struct Format {
    const char* extension;
    PictureFormats::Kind kind;
    const char* reader;
};

// Lookup returns the first row that matches, and the first filter pattern list follows this order.
constexpr Format formats[] = {
    {"bmp", PictureFormats::Kind::Bitmap, "bmp"},   {"ico", PictureFormats::Kind::Icon, "ico"},
    {"wmf", PictureFormats::Kind::Metafile, ""},    {"emf", PictureFormats::Kind::Metafile, ""},
    {"png", PictureFormats::Kind::Raster, "png"},   {"jpg", PictureFormats::Kind::Raster, "jpeg"},
    {"jpeg", PictureFormats::Kind::Raster, "jpeg"}, {"gif", PictureFormats::Kind::Raster, "gif"},
    {"tif", PictureFormats::Kind::Raster, "tiff"},  {"tiff", PictureFormats::Kind::Raster, "tiff"},
    {"webp", PictureFormats::Kind::Raster, "webp"}, {"svg", PictureFormats::Kind::Svg, ""},
    {"pdf", PictureFormats::Kind::Pdf, ""},
};

const Format* formatOf(const QString& fileName) {
    // suffix() takes what follows the last dot, so "plan.tar.PNG" gives "png"; a name with no dot
    // gives an empty suffix, which matches no row.
    const QString extension = QFileInfo(fileName).suffix().toLower();
    for (const Format& f : formats) {
        if (extension == QLatin1String(f.extension))
            return &f;
    }
    return nullptr;
}

} // namespace

PictureFormats::Kind PictureFormats::kindOf(const QString& fileName) {
    const Format* f = formatOf(fileName);
    return f ? f->kind : Kind::None;
}

QByteArray PictureFormats::readerFormat(const QString& fileName) {
    const Format* f = formatOf(fileName);
    return f ? QByteArray(f->reader) : QByteArray();
}

QString PictureFormats::openFilter() {
    QStringList every;
    for (const Format& f : formats)
        every << QStringLiteral("*.") + QLatin1String(f.extension);
    // Description and pattern pairs are joined by '|'. The first pair lists every extension in the
    // table, e.g. "*.bmp;*.ico;...". The pairs after it are written out by hand and do not follow
    // the table.
    return QStringLiteral("画像ファイル|") + every.join(u';') +
           QStringLiteral("|BMP File (*.bmp)|*.bmp"
                          "|PNG File (*.png)|*.png"
                          "|JPEG File (*.jpg;*.jpeg)|*.jpg;*.jpeg"
                          "|GIF File (*.gif)|*.gif"
                          "|TIFF File (*.tif;*.tiff)|*.tif;*.tiff"
                          "|WebP File (*.webp)|*.webp"
                          "|SVG File (*.svg)|*.svg"
                          "|PDF File (*.pdf)|*.pdf"
                          "|Icon File (*.ico)|*.ico"
                          "|Metafile (*.wmf;*.emf)|*.wmf;*.emf"
                          "|All Files (*.*)|*.*");
}
