#pragma once

#include <QIODevice>
#include <QString>

#include <atomic>

// A file that is written out whole or not at all, streamed as it is made: the bytes go into a
// temporary beside the target, "<target>.zenov2-export-XXXXXX", which replaces the target only
// on commit. A write killed before the rename leaves that temporary; the next export into the
// same folder sweeps such leftovers. Writing may run on a worker thread, and cancel() may be
// called from any thread: every later write fails and nothing replaces the target.
class ExportFile : public QIODevice {
public:
    explicit ExportFile(const QString& target);
    ~ExportFile() override;

    // Sweeps the folder's leftovers and makes the temporary. False when it cannot be made.
    bool open();
    // Syncs and closes the temporary: the slow part of a commit, for the thread that wrote.
    bool finish();
    // Syncs the temporary (unless finished) and renames it over the target (through a symbolic
    // link, onto the file it names). False after a failed write, a cancel, or a failed rename.
    bool commit();
    // Gives the file up: the temporary goes, the target stays as it was.
    void cancel();
    bool isCancelled() const { return cancelled_.load(); }

    const QString& target() const { return target_; }
    const QString& temporaryName() const { return temporary_; }

    // True when both names lead to one existing file (through links, or as hard links).
    static bool sameFile(const QString& one, const QString& other);
    // What every output says when its file cannot be written.
    static QString cannotCreateMessage(const QString& fileName);

    // The part between the target's name and the six letters or digits of a temporary.
    static QString temporaryMark();

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    void discard();

    QString target_;
    QString temporary_;
    int fd_ = -1;
    bool failed_ = false;
    bool finished_ = false;
    bool committed_ = false;
    std::atomic<bool> cancelled_{false};
};
