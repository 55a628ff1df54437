#pragma once

#include <QObject>
#include <QString>

class WorkModel;

// Which work file the work belongs to and whether it holds changes not yet saved: the one
// place the title's mark, the closing question and the recovery copy ask. Any change of the
// work marks it modified; opening or saving marks it clean.
class WorkDocument : public QObject {
    Q_OBJECT
public:
    explicit WorkDocument(WorkModel& work, QObject* parent = nullptr);

    WorkModel& work() const { return work_; }
    // The work file, empty while the work has never been saved or opened.
    const QString& fileName() const { return fileName_; }
    // The file's name without folder and extension, empty without a file.
    QString title() const;
    bool isModified() const { return modified_; }

    // The work was read from fileName or written to it: it is clean now.
    void markSaved(const QString& fileName);
    // A fresh work without a file (a plan opened from a picture file): clean, no file.
    void markNew();
    void markModified();
    // Undo or redo has brought the work back to what was last saved or opened.
    void markUnchanged() { setModified(false); }

    // Whether closing should ask before the changes are lost: a work file was opened and then
    // changed, or the unsaved work holds a measured outline or room marks.
    bool changesWorthKeeping() const;

    // Changes the document does not count (while a work is being read into the model).
    void setIgnoringChanges(bool ignore) { ignoring_ = ignore; }

signals:
    void modifiedChanged(bool modified);
    void fileNameChanged();

private:
    void setModified(bool modified);

    WorkModel& work_;
    QString fileName_;
    bool modified_ = false;
    bool ignoring_ = false;
};
