#pragma once

#include <QString>
#include <QStringList>

// The list of places with their declination angles, one "place/angle" entry per line of
// Henkaku.dat. Entries are kept as typed: nothing enforces the form, so an entry without a
// slash, an empty entry and duplicates all stay.
//
// A file that exists but cannot be read (or is not code page 932 text) is never written
// over: the list in memory would replace the user's entries with an empty or garbled list.
class DeclinationList {
public:
    struct Parts {
        QString place; // before the first slash; empty without a slash
        QString angle; // after the first slash; the whole text without one
    };
    enum class LoadStatus { Ok, Missing, Unreadable };

    static Parts split(const QString& entry);
    static QString join(const QString& place, const QString& angle);

    // Reads the file; on failure the entries stay empty and error holds the report.
    LoadStatus load(const QString& path, QString* error = nullptr);
    // Writes every entry followed by CR LF, replacing the file atomically. Refused while
    // the file that could not be read is still there, and when an entry holds a character
    // that code page 932 cannot hold (error names the entry and the character).
    bool save(const QString& path, QString* error = nullptr);

    // False after a load found the file but could not read it, until that file is gone.
    bool mayWrite(const QString& path) const;

    QStringList entries;

private:
    bool unreadable_ = false;
};
