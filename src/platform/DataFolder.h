#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The folder where the SEN files, "Default.sen" and Henkaku.dat are read and written.
// Run from where it was built, the program keeps them beside itself as it always has. An
// installed program (its shipped files in ../share/zenov2, or a program folder it may not
// write) keeps them in the user's data folder instead, which the first run fills with the
// shipped copies.
class DataFolder {
public:
    // Folders end with a separator.
    DataFolder(const QString& programFolder, const QString& userFolder, bool programFolderWritable);

    // The folder the running program reads and writes: decided, and the user's folder
    // seeded, once for each program folder (tests move it).
    static QString current();
    // Where the running program's shipped files are: ../share/zenov2 or the program folder.
    static QString currentShipped();
    // The HTML help standing in for "ZENOV2.hlp", among the shipped files.
    static QString helpFilePath();
    // Replaces the check of whether a folder may be written (tests run as root, where
    // permissions stop nothing); an empty function restores the real check.
    static void setWritableCheck(std::function<bool(const QString&)> check);

    // The program's shipped files: "../share/zenov2/" beside an installed program, else the
    // program folder itself.
    QString shippedFolder() const { return shipped_; }
    bool usesUserFolder() const { return useUser_; }
    QString path() const { return useUser_ ? user_ : program_; }
    // Fills a user folder that does not exist yet with the shipped SEN files and
    // Henkaku.dat; a folder that exists is the user's and is left alone. The paths copied.
    QStringList seed() const;

private:
    QString program_;
    QString user_;
    QString shipped_;
    bool useUser_ = false;
};
