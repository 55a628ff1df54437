#pragma once

#include <QString>

class WorkModel;

// The work file (*.zenov2): one SQLite database that holds a work whole, the plan's original
// bytes included, so that it reads back the same even when the plan file is gone. Its tables:
//   work       (key TEXT PRIMARY KEY, value)  every single value of the work, by name, each
//              listed once with how it is written and read (WorkFile.cpp, storedValues)
//   plan       (id = 1, file_name, format, pdf_page, pdf_dpi, width, height, bytes BLOB)
//   line_rows  (row INTEGER PRIMARY KEY, no, angle, label1, label2, color)  rows with a cell
//   outline    (seq INTEGER PRIMARY KEY, x REAL, y REAL)  the kept outline's vertices
// A later version adds keys and tables; it raises FormatVersion (user_version) only when an
// older program could no longer read the file correctly.
class WorkFile {
public:
    // "ZNV2", which file(1) and the SQLite shell show as the file's application.
    static constexpr int ApplicationId = 0x5A4E5632;
    // The highest version this program reads. Version 2 holds a plan turned or straightened
    // (keys plan_turn, straighten_*); any other work is still written as version 1.
    static constexpr int FormatVersion = 2;
    static int versionFor(const WorkModel& work);
    static QString extension() { return QStringLiteral("zenov2"); }
    // The file dialogs' filter: "name|patterns".
    static QString openFilter() { return QStringLiteral("作業ファイル (*.zenov2)|*.zenov2"); }
    static bool isWorkFile(const QString& fileName);

    // Writes the work to fileName whole or not at all: a temporary beside it is filled and
    // then renamed over it, so that a kill at any moment leaves the old file or the new one.
    // Empty on success, else the message naming the file.
    static QString save(const WorkModel& work, const QString& fileName);

    // Reads the work file into work, every part of it (WorkState): opening is copying the
    // file's work. On any failure work is left exactly as it was and the message naming the
    // file is returned; empty on success.
    static QString open(WorkModel& work, const QString& fileName);

    static QString damagedMessage(const QString& fileName);
    static QString foreignMessage(const QString& fileName);
    static QString newerMessage(const QString& fileName, int version);
};
