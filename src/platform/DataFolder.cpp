/*
 * Decides where the data files live: in the program folder, or in the user's application data
 * folder when the program is installed under a share folder or its own folder refuses writes. The
 * decision for the running program is cached and made again whenever the program folder or the
 * user folder changes. When the user folder does not exist yet, seed creates it and copies the
 * shipped .sen files and Henkaku.dat into it. Tests can replace the writability check, and doing
 * so clears the cache.
 */
#include "platform/DataFolder.h"

#include "platform/AppInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString withSeparator(QString folder) {
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

// Empty until setWritableCheck installs one; while it is empty, the real file system is asked.
std::function<bool(const QString&)>& writableCheck() {
    static std::function<bool(const QString&)> check;
    return check;
}

bool isWritable(const QString& folder) {
    if (writableCheck())
        return writableCheck()(folder);
    // Only a folder that is there and refuses writes makes the program an installed one;
    // writing into a folder that is not there fails as it always did.
    const QFileInfo info(folder);
    return !info.exists() || info.isWritable();
}

// Holds the last decision together with the two folders it was made for, so a later call can tell
// when it is stale.
struct Decided {
    QString programFolder;
    QString userFolder;
    QString path;
    QString shipped;
};

Decided& decided() {
    static Decided state;
    return state;
}

const Decided& decideForRunningProgram() {
    Decided& state = decided();
    const QString program = AppInfo::programFolder();
    const QString user =
        withSeparator(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    // An empty path means nothing has been decided yet, or that setWritableCheck has cleared the
    // decision.
    if (state.path.isEmpty() || state.programFolder != program || state.userFolder != user) {
        const DataFolder folder(program, user, isWritable(program));
        if (folder.usesUserFolder())
            folder.seed();
        state = {program, user, folder.path(), folder.shippedFolder()};
    }
    return state;
}

} // namespace

DataFolder::DataFolder(const QString& programFolder, const QString& userFolder,
                       bool programFolderWritable)
    : program_(withSeparator(programFolder)), user_(withSeparator(userFolder)) {
    // For a program in /usr/bin/, this is /usr/share/zenov2; if that folder exists, the program
    // counts as installed and its shipped files come from there.
    const QString share = QDir::cleanPath(program_ + QStringLiteral("../share/zenov2"));
    const bool installed = QFileInfo(share).isDir();
    shipped_ = installed ? withSeparator(share) : program_;
    // Without a user folder (no home) the program folder is all there is.
    useUser_ = (installed || !programFolderWritable) && !user_.isEmpty();
}

QString DataFolder::current() {
    return decideForRunningProgram().path;
}

QString DataFolder::currentShipped() {
    return decideForRunningProgram().shipped;
}

QString DataFolder::helpFilePath() {
    return currentShipped() + QStringLiteral("ZENOV2.html");
}

void DataFolder::setWritableCheck(std::function<bool(const QString&)> check) {
    writableCheck() = std::move(check);
    // Forgets the cached decision, so the next call decides again with the new check.
    decided() = {};
}

QStringList DataFolder::seed() const {
    QStringList copied;
    // Seeds only a user folder that did not exist before and could be created, so existing user
    // files are left alone; when nothing is copied, the list is empty.
    if (!useUser_ || QFileInfo::exists(user_) || !QDir().mkpath(user_))
        return copied;
    const QDir shipped(shipped_);
    // Only the shipped .sen files and Henkaku.dat are copied; a file that fails to copy is left
    // out of the list.
    QStringList names = shipped.entryList({QStringLiteral("*.sen")}, QDir::Files);
    if (shipped.exists(QStringLiteral("Henkaku.dat")))
        names << QStringLiteral("Henkaku.dat");
    for (const QString& name : names) {
        // The copy keeps the shipped file's read-only bits; the user's copy is for editing.
        if (QFile::copy(shipped_ + name, user_ + name)) {
            QFile::setPermissions(user_ + name, QFile::permissions(user_ + name) |
                                                    QFileDevice::WriteOwner |
                                                    QFileDevice::ReadOwner);
            copied << user_ + name;
        }
    }
    return copied;
}
