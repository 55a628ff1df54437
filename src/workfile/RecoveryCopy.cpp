/*
 * Tests for, writes and deletes the recovery copy at one path, saving it as a work file.
 */
#include "workfile/RecoveryCopy.h"

#include "workfile/WorkFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

QString RecoveryCopy::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/zenov2/recovery.zenov2");
}

bool RecoveryCopy::exists() const {
    return QFileInfo(path_).isFile();
}

QString RecoveryCopy::write(const WorkModel& work) const {
    // Makes the folder first, since the save fails where it does not exist yet.
    QDir().mkpath(QFileInfo(path_).absolutePath());
    return WorkFile::save(work, path_);
}

void RecoveryCopy::remove() const {
    QFile::remove(path_);
}
