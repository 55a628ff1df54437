#pragma once

#include <QString>

class WorkModel;

// The copy of a work with unsaved changes that the window keeps in the user's data folder, so
// that the next start can offer it back after the program died. A clean close removes it.
class RecoveryCopy {
public:
    // "recovery.zenov2" in $XDG_DATA_HOME/zenov2 (~/.local/share/zenov2).
    static QString defaultPath();

    explicit RecoveryCopy(const QString& path = defaultPath()) : path_(path) {}
    const QString& path() const { return path_; }
    bool exists() const;
    // Writes the work as a work file, whole or not at all; empty on success, else the message.
    QString write(const WorkModel& work) const;
    void remove() const;

private:
    QString path_;
};
