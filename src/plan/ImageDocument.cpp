#include "plan/ImageDocument.h"

#include "plan/PictureLoader.h"
#include "platform/Feedback.h"
#include "platform/TextFile.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QMimeData>
#include <QTemporaryFile>

#include <cstdlib>

ImageDocument::ImageDocument(QObject* parent) : QObject(parent) {}

void ImageDocument::setPicture(const QImage& picture) {
    picture_ = picture;
    emit pictureChanged();
}

QString ImageDocument::cannotCreateMessage(const QString& fileName) {
    return QStringLiteral("ファイル %1 を作成できません").arg(fileName);
}

bool ImageDocument::writeBmp(const QImage& image, const QString& fileName, QString* error) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "bmp");
    if (image.isNull() || !writer.write(image)) {
        if (error)
            *error = cannotCreateMessage(fileName);
        return false;
    }
    buffer.close();
    QString ignored;
    if (fileName.isEmpty() || !TextFile::writeAtomic(fileName, bytes, &ignored)) {
        if (error)
            *error = cannotCreateMessage(fileName);
        return false;
    }
    return true;
}

QString ImageDocument::withBmpExtension(const QString& fileName) {
    if (fileName.isEmpty() || !QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    if (fileName.endsWith(u'.'))
        return fileName + QStringLiteral("bmp");
    return fileName + QStringLiteral(".bmp");
}

bool ImageDocument::loadPicture(const QString& fileName, QWidget* parent) {
    return takePicture(PictureLoader::load(fileName, parent), fileName, parent);
}

bool ImageDocument::takePicture(const PictureReader::ReadResult& result, const QString& fromFile,
                                QWidget* parent) {
    if (result.cancelled)
        return false;
    if (!result.ok()) {
        Feedback::instance().error(parent, result.error);
        return false;
    }
    source_ = result.source(fromFile);
    setPicture(result.image);
    return true;
}

bool ImageDocument::pastePicture(QWidget* parent) {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    PictureReader::ReadResult result =
        PictureReader::pictureFromMime(clipboard->mimeData(), PictureLoader::runAside);
    if (result.cancelled)
        return false;
    if (!result.error.isEmpty()) {
        Feedback::instance().error(parent, result.error);
        return false;
    }
    if (result.image.isNull())
        return false;
    source_ = {};
    setPicture(result.image);
    return true;
}

bool ImageDocument::exportComposite(const QImage& composite, Target target, const QString& fileName,
                                    QWidget* parent) {
    if (target == Target::Clipboard) {
        if (QClipboard* clipboard = QGuiApplication::clipboard())
            clipboard->setImage(composite);
        return true;
    }
    QString error;
    if (!writeBmp(composite, fileName, &error)) {
        Feedback::instance().error(parent, error);
        return false;
    }
    return true;
}
