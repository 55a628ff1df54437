#pragma once

#include "plan/PictureReader.h"
#include "plan/PlanSource.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <functional>

class QIODevice;
class QMimeData;
class QWidget;

// The picture under the overlay: loaded from a file by its extension or pasted from the
// clipboard, never written back. What goes out is the composite of the picture area
// (exportComposite), to the clipboard or into a BMP file.
class ImageDocument : public QObject {
    Q_OBJECT
public:
    enum class Target { Clipboard, File };

    explicit ImageDocument(QObject* parent = nullptr);

    const QImage& picture() const { return picture_; }
    void setPicture(const QImage& picture);
    // The open dialog's file name: the last picture opened (also when its load failed).
    const QString& fileName() const { return fileName_; }
    void setFileName(const QString& fileName) { fileName_ = fileName; }
    // The file the shown picture was read from; empty once a picture is pasted. (fileName
    // is the open dialog's name, kept even when the file does not open.)
    const QString& pictureFile() const { return source_.fileName; }
    // Where the shown picture came from: the file, and the page and resolution of a PDF.
    const PlanSource& source() const { return source_; }

    // Loads the file as the window does (PictureLoader). On failure the message goes to the
    // error box and the previous picture stays.
    bool loadPicture(const QString& fileName, QWidget* parent = nullptr);
    // The picture read from fromFile taken, or the message shown; a cancelled read changes
    // nothing.
    bool takePicture(const PictureReader::ReadResult& result, const QString& fromFile,
                     QWidget* parent = nullptr);
    // Takes the first bitmap or metafile the clipboard offers; anything else changes nothing.
    // The playing and decoding run on a worker thread under the hourglass; Esc gives up.
    bool pastePicture(QWidget* parent = nullptr);
    // Puts the composite on the clipboard, or writes it as a BMP file (replacing an existing
    // file without a question, never leaving a partial one).
    bool exportComposite(const QImage& composite, Target target, const QString& fileName,
                         QWidget* parent = nullptr);

    // Writes the image as a Windows BMP file atomically, streamed row by row (ExportFile);
    // the message on failure.
    static bool writeBmp(const QImage& image, const QString& fileName, QString* error = nullptr);
    // The BMP file's bytes into an open device: 24 bits a pixel. False when a write fails.
    static bool writeBmp(const QImage& image, QIODevice* device);
    // The save command's rule: a name without an extension gets ".bmp".
    static QString withBmpExtension(const QString& fileName);

    static QString cannotCreateMessage(const QString& fileName);

signals:
    void pictureChanged();

private:
    QImage picture_;
    QString fileName_;
    PlanSource source_;
};
