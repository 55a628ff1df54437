/*
 * Provides the fixed title, version and credit text, and the program folder, which is the running
 * executable's folder unless setProgramFolder has put another in its place.
 */
#include "platform/AppInfo.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString overrideFolder;
}

namespace AppInfo {

QString title() {
    return QStringLiteral("ゼノラ Ver") + version();
}

QString version() {
    return QStringLiteral("2.10");
}

QString programFolder() {
    // An empty override means none is set; the result always ends in a slash.
    QString folder = overrideFolder;
    if (folder.isEmpty())
        folder = QCoreApplication::applicationDirPath();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

void setProgramFolder(const QString& folder) {
    overrideFolder = folder;
}

QString creditLine() {
    return QStringLiteral("Copyright (C) Tessel");
}

} // namespace AppInfo
