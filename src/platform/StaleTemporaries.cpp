/*
 * Removes full-size temporaries that an interrupted atomic save or export left beside a target,
 * and returns the paths it removed. `remove` builds an anchored pattern from each target's file
 * name (wildcards allowed) and `removeExportLeftovers` uses a fixed export pattern. Both hand
 * their pattern to one shared sweep. The sweep deletes a file only if it matches, is a regular
 * file of the current user, is older than the given age and is not open in any process, as checked
 * through `/proc`.
 */
#include "platform/StaleTemporaries.h"

#include "platform/DataFolder.h"
#include "platform/SettingsStore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <unistd.h>

namespace StaleTemporaries {

bool isHeldOpen(const QString& path) {
    // The canonical path is compared because the fd links in `/proc` point at resolved paths; an
    // empty result or a missing `/proc` answers true, so the file is kept.
    const QString target = QFileInfo(path).canonicalFilePath();
    const QDir proc(QStringLiteral("/proc"));
    if (target.isEmpty() || !proc.exists())
        return true; // no way to tell: keep it
    // Only numeric entries are processes; the fd folder of a process this user cannot read lists
    // as empty and is passed over.
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (pid.isEmpty() || !pid.at(0).isDigit())
            continue;
        const QDir fds(proc.filePath(pid + QStringLiteral("/fd")));
        // `QDir::System` keeps links to pipes, sockets and other non-regular targets in the
        // listing.
        for (const QString& fd : fds.entryList(QDir::Files | QDir::System)) {
            if (QFile::symLinkTarget(fds.filePath(fd)) == target)
                return true;
        }
    }
    return false;
}

namespace {

// Removes the files of the folder whose names match, when they are this user's, old enough
// and open nowhere.
void removeMatching(const QDir& dir, const QRegularExpression& temporary, qint64 minimumAgeSeconds,
                    QStringList* removed) {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const QFileInfo& file : dir.entryInfoList(QDir::Files | QDir::Hidden)) {
        // A link or another user's file is never touched, even when its name matches.
        if (!temporary.match(file.fileName()).hasMatch() || file.isSymLink() ||
            file.ownerId() != uint(::getuid()))
            continue;
        // With the default 60 seconds, a file last modified 30 seconds ago gives 30 < 60 and is
        // kept.
        if (file.lastModified().toUTC().secsTo(now) < minimumAgeSeconds)
            continue;
        // The `/proc` scan costs most, so it runs only for files that passed every other test.
        if (isHeldOpen(file.absoluteFilePath()))
            continue;
        if (QFile::remove(file.absoluteFilePath()))
            *removed << file.absoluteFilePath();
    }
}

} // namespace

QStringList remove(const QStringList& targets, qint64 minimumAgeSeconds) {
    QStringList removed;
    for (const QString& target : targets) {
        const QFileInfo info(target);
        // The name QSaveFile gives its temporary: the target's name and six letters or digits.
        const QString name = QRegularExpression::wildcardToRegularExpression(
            info.fileName(), QRegularExpression::UnanchoredWildcardConversion);
        const QRegularExpression temporary(
            QRegularExpression::anchoredPattern(name + QStringLiteral("\\.[A-Za-z0-9]{6}")));
        removeMatching(info.absoluteDir(), temporary, minimumAgeSeconds, &removed);
    }
    return removed;
}

QString exportMark() {
    return QStringLiteral(".zenov2-export-");
}

QStringList removeExportLeftovers(const QString& folder, qint64 minimumAgeSeconds) {
    QStringList removed;
    if (folder.isEmpty())
        return removed;
    // Built once; `.+` requires at least one character of target name before the mark, so
    // `x.zenov2-export-Ab12Cd` matches.
    static const QRegularExpression temporary(QRegularExpression::anchoredPattern(
        QStringLiteral(".+") + QRegularExpression::escape(exportMark()) +
        QStringLiteral("[A-Za-z0-9]{6}")));
    removeMatching(QDir(folder), temporary, minimumAgeSeconds, &removed);
    return removed;
}

QStringList ownTargets() {
    const QString folder = DataFolder::current();
    // The data folder is joined by plain concatenation, so these paths lie inside it only when its
    // path ends with a separator.
    return {SettingsStore::filePath(), folder + QStringLiteral("Henkaku.dat"),
            folder + QStringLiteral("*.sen"), folder + QStringLiteral("*.SEN")};
}

} // namespace StaleTemporaries
