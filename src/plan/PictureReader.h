#pragma once

#include "plan/PdfPageRenderer.h"
#include "plan/PlanSource.h"

#include <QImage>
#include <QString>

#include <functional>

class QMimeData;

// Reads a plan from a file or from clipboard data, by its extension or its format, without
// cursor, dialog or message box: the window's loader and the batch renderer share it. Safe to
// run on a worker thread.
class PictureReader {
public:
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
        // The page (from 0) and resolution of a PDF page; -1 for any other picture.
        int pdfPage = -1;
        int pdfDpi = 0;
        // The file's bytes as read, kept whole so that a work holds its plan even when the
        // file changes later; empty for clipboard data.
        QByteArray bytes;
        bool ok() const { return error.isEmpty() && !image.isNull() && !cancelled; }
        // Where this picture came from, read from the file given.
        PlanSource source(const QString& fileName) const {
            return {fileName, pdfPage, pdfDpi, bytes};
        }
    };

    // Which page of a PDF file (from 0) and at what resolution; other files ignore it.
    struct PageChoice {
        int page = 0;
        int dpi = PdfPageRenderer::DefaultDpi;
    };

    static ReadResult readPicture(const QString& fileName, const PageChoice& choice);
    static ReadResult readPicture(const QString& fileName);
    // The bytes of a picture file kept elsewhere (a work file): the kind follows from
    // formatName's extension, and messages name shownName.
    static ReadResult readPictureData(const QByteArray& bytes, const QString& formatName,
                                      const QString& shownName, const PageChoice& choice);
    // Clipboard data to a picture: the first format in the data's own order that is a bitmap
    // or a metafile. A null image and no error when there is none.
    static ReadResult pictureFromMime(const QMimeData* data);
    // The same, with the playing and decoding handed to run (PictureLoader::runAside for
    // a paste), which says false when the user gave up: the result is then cancelled.
    using WorkRunner = std::function<bool(const std::function<void()>&)>;
    static ReadResult pictureFromMime(const QMimeData* data, const WorkRunner& run);

    // A bitmap file cut short or with a header that does not fit its data.
    static bool bitmapComplete(const QByteArray& bytes);

    // The page count of a PDF file, read in the helper process. A result that is not ok
    // when counting failed in a way the user is told about at once (the helper hung or
    // crashed) or was given up; otherwise count is 0 for a file that does not open, which
    // reading it then says.
    static ReadResult readPdfPageCount(const QString& fileName, int& count);

    static QString cannotOpenMessage(const QString& fileName);
    static QString damagedMessage(const QString& fileName);
    // The helper process hung, crashed or ran out of memory; an empty name is the clipboard.
    static QString timedOutMessage(const QString& fileName);
    static QString failedMessage(const QString& fileName);

private:
    static ReadResult readRaster(const QByteArray& bytes, const QByteArray& format,
                                 const QString& fileName);
    static ReadResult readSvg(const QByteArray& bytes, const QString& fileName);
    static ReadResult readPdfPage(const QString& fileName, const PageChoice& choice);
    // shownName names the file in the messages of a helper that hung or crashed.
    static ReadResult readPdfPage(const QString& fileName, const PageChoice& choice,
                                  const QString& shownName);
    static ReadResult decode(const QByteArray& bytes, const QString& formatName,
                             const QString& shownName);
};
