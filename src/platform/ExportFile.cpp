/*
 * Streams an export into a uniquely named temporary beside the target and swaps it in with
 * rename(), so the target is either the old file or the whole new one. open() creates the
 * temporary exclusively, writeData() pushes bytes straight to its descriptor, finish() syncs and
 * closes it, and commit() renames it over the target. failed_ and the atomic cancelled_ flag are
 * sticky: once either is set, every later write, finish and commit fails. discard(), run by
 * commit() on failure and by the destructor, unlinks any temporary that was not committed.
 */
#include "platform/ExportFile.h"

#include "platform/StaleTemporaries.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Six characters, each one of the 62 letters and digits in the table, so a collision with an
// existing temporary is unlikely but still handled by open().
QString randomLetters() {
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString out;
    for (int i = 0; i < 6; ++i)
        out += QLatin1Char(letters[QRandomGenerator::global()->bounded(62)]);
    return out;
}

// A broken or unreadable link (empty symLinkTarget) falls back to the absolute path of the link
// itself.
QString resolvedTarget(const QString& target) {
    // Written onto the file a link names, as every other save of the program does.
    const QFileInfo info(target);
    if (info.isSymLink()) {
        const QString linked = info.symLinkTarget();
        if (!linked.isEmpty())
            return linked;
    }
    return info.absoluteFilePath();
}

} // namespace

// An empty target stays empty, which makes open() refuse.
ExportFile::ExportFile(const QString& target)
    : target_(target.isEmpty() ? QString() : resolvedTarget(target)) {}

ExportFile::~ExportFile() {
    discard();
}

QString ExportFile::temporaryMark() {
    return StaleTemporaries::exportMark();
}

// Refuses a second open, a finished or cancelled file, and a target that is a folder.
bool ExportFile::open() {
    if (target_.isEmpty() || fd_ >= 0 || finished_ || cancelled_.load() ||
        QFileInfo(target_).isDir())
        return false;
    const QFileInfo info(target_);
    StaleTemporaries::removeExportLeftovers(info.absolutePath());
    // O_EXCL makes the open fail with EEXIST when the random name is taken; that alone earns
    // another try, up to 100, while any other error stops at once.
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        temporary_ = target_ + temporaryMark() + randomLetters();
        const QByteArray path = QFile::encodeName(temporary_);
        fd_ = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST)
            break;
    }
    if (fd_ < 0) {
        temporary_.clear();
        return false;
    }
    // A replaced file keeps its permissions, as QSaveFile keeps them.
    struct stat existing {};
    // Only the permission, set-id and sticky bits (07777) are copied; a new target keeps the 0666
    // mode less the umask.
    if (::stat(QFile::encodeName(target_).constData(), &existing) == 0)
        ::fchmod(fd_, existing.st_mode & 07777);
    // Unbuffered, so every write reaches writeData() at once and a failure shows on the call that
    // caused it.
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 ExportFile::readData(char*, qint64) {
    return -1;
}

// write() may take fewer bytes than asked, so it loops; EINTR retries, and a zero or failed write
// marks the whole file failed.
qint64 ExportFile::writeData(const char* data, qint64 size) {
    if (fd_ < 0 || failed_ || cancelled_.load()) {
        failed_ = true;
        return -1;
    }
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd_, data + done, size_t(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            failed_ = true;
            return -1;
        }
        done += n;
    }
    return done;
}

// A repeated call returns the first result; fsync runs before close so the data is on disk before
// any rename.
bool ExportFile::finish() {
    if (finished_)
        return !failed_;
    if (fd_ < 0 || failed_ || cancelled_.load()) {
        failed_ = true;
        return false;
    }
    const bool synced = ::fsync(fd_) == 0;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    QIODevice::close();
    finished_ = true;
    failed_ = !synced || !closed;
    return !failed_;
}

// Any failure, including a cancel arriving after finish(), removes the temporary and leaves the
// target untouched.
bool ExportFile::commit() {
    if (!finish() || cancelled_.load() ||
        ::rename(QFile::encodeName(temporary_).constData(),
                 QFile::encodeName(target_).constData()) != 0) {
        discard();
        return false;
    }
    committed_ = true;
    temporary_.clear();
    return true;
}

// stat() follows links, so equal device and inode numbers mean one file however it is named.
bool ExportFile::sameFile(const QString& one, const QString& other) {
    if (one.isEmpty() || other.isEmpty())
        return false;
    struct stat a {};
    struct stat b {};
    return ::stat(QFile::encodeName(one).constData(), &a) == 0 &&
           ::stat(QFile::encodeName(other).constData(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

// Only raises the flag; the writing thread notices it on its next write, finish or commit.
void ExportFile::cancel() {
    cancelled_.store(true);
}

// Clears the descriptor and the name, so a second call does nothing.
void ExportFile::discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (isOpen())
        QIODevice::close();
    if (!committed_ && !temporary_.isEmpty())
        ::unlink(QFile::encodeName(temporary_).constData());
    temporary_.clear();
}

QString ExportFile::cannotCreateMessage(const QString& fileName) {
    return QStringLiteral("ファイル %1 を作成できません").arg(fileName);
}
