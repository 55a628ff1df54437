#pragma once

#include "declination/DeclinationList.h"

#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;

// The user's places with their declinations ("place/angle"), kept in Henkaku.dat in the data
// folder. One list for the whole program, not part of any work: neither undone nor saved with
// one. The declination dialog edits it, the toolbar's place menu offers it, and a new work
// starts from the place chosen last in it.
class PlaceList : public QObject {
    Q_OBJECT
public:
    explicit PlaceList(QObject* parent = nullptr);

    // Henkaku.dat in the data folder.
    static QString filePath();

    // Reads the file. A file that cannot be read, or none at all, is reported to parent and
    // leaves the list empty; false then.
    bool load(QWidget* parent = nullptr);
    // Whether the last load read the file.
    bool isLoaded() const { return loaded_; }
    // Whether save may write the file: a file that exists but could not be read is kept.
    bool mayWrite() const;

    const QStringList& entries() const { return list_.entries; }
    void setEntries(const QStringList& entries);
    // Writes the list; a failure is reported to parent.
    bool save(QWidget* parent = nullptr);

signals:
    void changed();

private:
    DeclinationList list_;
    bool loaded_ = false;
};
