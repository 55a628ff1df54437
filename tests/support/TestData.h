#pragma once

#include "platform/AppInfo.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>

// Helpers for tests: the shipped data folder and small file utilities.
namespace TestData {

// The repository's data/ folder (shipped files).
inline QString shippedFolder() {
    QString dir = qEnvironmentVariable("ZENOV2_TEST_DATA");
    if (!dir.endsWith(u'/'))
        dir += u'/';
    return dir;
}

// The per-test program folder (fresh for every test).
inline QString programFolder() {
    return AppInfo::programFolder();
}

inline bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

inline QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The bytes of an image saved as a BMP file.
inline QByteArray bmpBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// Copies a shipped data file into the per-test program folder.
inline bool installShipped(const QString& name) {
    return QFile::copy(shippedFolder() + name, programFolder() + name);
}

} // namespace TestData
