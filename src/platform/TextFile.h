#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Reading and writing the program's text files: code page 932, CR LF line ends on
// writing, any of CR LF / CR / LF on reading, and atomic replacement so that a crash or a
// full disk never leaves a torn file.
namespace TextFile {

struct ReadResult {
    bool ok = false;
    bool exists = false;
    QStringList lines;
    QString error; // a plain Japanese message when !ok
};

// Splits at CR LF, lone CR and lone LF. A final line end does not start an empty line.
QStringList splitLines(const QString& text);
ReadResult readLines(const QString& path);

// The first line with a character that code page 932 cannot hold, and that character.
struct Unencodable {
    qsizetype line = -1; // -1: every line can be written
    QString character;
};
Unencodable firstUnencodable(const QStringList& lines);

// Writes every line followed by CR LF, replacing the file atomically. A line with a
// character that code page 932 cannot hold writes nothing: the file would not read back.
bool writeLines(const QString& path, const QStringList& lines, QString* error = nullptr);
// Replaces the file with the bytes atomically; on failure the old file stays as it was.
bool writeAtomic(const QString& path, const QByteArray& bytes, QString* error = nullptr);

} // namespace TextFile
