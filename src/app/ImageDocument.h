#pragma once

#include "app/PdfPageRenderer.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <functional>

class QMimeData;
class QWidget;

// The picture under the overlay: loaded from a file by its extension or pasted from the
// clipboard, never written back. What goes out is the composite of the picture area
// (exportComposite), to the clipboard or into a BMP file.
class ImageDocument : public QObject {
    Q_OBJECT
public:
    enum class Target { Clipboard, File };

    // A picture read from somewhere, or the message the user sees when that failed.
    struct ReadResult {
        QImage image;
        QString error;
        // The file was read but cannot be shown, and nothing of the program changes: a
        // damaged bitmap, a damaged PNG, JPEG, GIF, TIFF, WebP, SVG or PDF file, or a
        // picture too large for PictureLimits. (A damaged icon or metafile is not
        // marked, as before.)
        bool damaged = false;
        // The user gave up (the page dialog or Esc): nothing changes and nothing is said.
        bool cancelled = false;
        bool ok() const { return error.isEmpty() && !image.isNull() && !cancelled; }
    };

    // Which page of a PDF file (from 0) and at what resolution; other files ignore it.
    struct PageChoice {
        int page = 0;
        int dpi = PdfPageRenderer::DefaultDpi;
    };

    explicit ImageDocument(QObject* parent = nullptr);

    const QImage& picture() const { return picture_; }
    void setPicture(const QImage& picture);
    // The open dialog's file name: the last picture opened (also when its load failed).
    const QString& fileName() const { return fileName_; }
    void setFileName(const QString& fileName) { fileName_ = fileName; }
    // The file the shown picture was read from; empty once a picture is pasted. (fileName
    // is the open dialog's name, kept even when the file does not open.)
    const QString& pictureFile() const { return pictureFile_; }

    // Loads the file as the window does (PictureLoader). On failure the message goes to the
    // error box and the previous picture stays.
    bool loadPicture(const QString& fileName, QWidget* parent = nullptr);
    // The picture read from fromFile taken, or the message shown; a cancelled read changes
    // nothing.
    bool takePicture(const ReadResult& result, const QString& fromFile, QWidget* parent = nullptr);
    // Takes the first bitmap or metafile the clipboard offers; anything else changes nothing.
    // The playing and decoding run on a worker thread under the hourglass; Esc gives up.
    bool pastePicture(QWidget* parent = nullptr);
    // Puts the composite on the clipboard, or writes it as a BMP file (replacing an existing
    // file without a question, never leaving a partial one).
    bool exportComposite(const QImage& composite, Target target, const QString& fileName,
                         QWidget* parent = nullptr);

    // The loader itself, without cursor, dialog or message box: shared with the batch
    // renderer. Safe to run on a worker thread.
    static ReadResult readPicture(const QString& fileName, const PageChoice& choice);
    static ReadResult readPicture(const QString& fileName);
    // Clipboard data to a picture: the first format in the data's own order that is a bitmap
    // or a metafile. A null image and no error when there is none.
    static ReadResult pictureFromMime(const QMimeData* data);
    // The same, with the playing and decoding handed to run (PictureLoader::runAside for
    // a paste), which says false when the user gave up: the result is then cancelled.
    using WorkRunner = std::function<bool(const std::function<void()>&)>;
    static ReadResult pictureFromMime(const QMimeData* data, const WorkRunner& run);
    // Writes the image as a Windows BMP file atomically; the message on failure.
    static bool writeBmp(const QImage& image, const QString& fileName, QString* error = nullptr);
    // The save command's rule: a name without an extension gets ".bmp".
    static QString withBmpExtension(const QString& fileName);

    // A bitmap file cut short or with a header that does not fit its data.
    static bool bitmapComplete(const QByteArray& bytes);

    static QString cannotOpenMessage(const QString& fileName);
    static QString damagedMessage(const QString& fileName);
    static QString cannotCreateMessage(const QString& fileName);

signals:
    void pictureChanged();

private:
    static ReadResult readRaster(const QByteArray& bytes, const QByteArray& format,
                                 const QString& fileName);
    static ReadResult readSvg(const QByteArray& bytes, const QString& fileName);
    static ReadResult readPdfPage(const QString& fileName, const PageChoice& choice);

    QImage picture_;
    QString fileName_;
    QString pictureFile_;
};
