#pragma once

#include <QObject>
#include <QPointF>
#include <QString>
#include <QVector>

class QTimer;
class QWidget;
class WorkHistory;
class WorkModel;

// Which work file the work belongs to and whether it holds changes not yet saved: the one
// place the title's mark, the closing question and the recovery copy ask. Any change of the
// work marks it modified; opening or saving marks it clean.
//
// Given the history and a window, it also runs the work-file commands: 作業を開く, 作業を保存,
// 作業に名前を付けて保存, the question before the changes would be lost, and the recovery copy
// written while they are unsaved and offered back after a crash.
class WorkDocument : public QObject {
    Q_OBJECT
public:
    // While the work has unsaved changes, how often its recovery copy is written.
    static constexpr int RecoveryIntervalMs = 60'000;

    explicit WorkDocument(WorkModel& work, WorkHistory* history = nullptr,
                          QWidget* window = nullptr);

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

    // Reads the work file into the work, once the changes are set aside; a bad file is
    // reported and changes nothing.
    bool openFile(const QString& fileName);
    // 作業を開く: asks for the file.
    void open();
    // Writes the work to its file, asking for a name when it has none; false when it was not
    // saved (cancelled or failed).
    bool save();
    bool saveAs();
    // Before the work's changes would be lost: asks to save them when they are worth keeping.
    // False when the user cancels or the save fails.
    bool maySetAside();

    // At start: a recovery copy left by a run that died is offered back.
    void offerRecovery();
    // Writes the recovery copy now when the work holds unsaved changes.
    void writeRecoveryCopy();
    // A clean close: the copy goes.
    void removeRecoveryCopy();

signals:
    void modifiedChanged(bool modified);
    void fileNameChanged();
    // Another work was read in (a file or the recovery copy): the view starts afresh.
    void workOpened();
    // A work file was opened or saved: the recent list takes it.
    void fileUsed(const QString& fileName);

private:
    void setModified(bool modified);
    bool saveTo(const QString& fileName);

    WorkModel& work_;
    WorkHistory* history_;
    QWidget* window_;
    QString fileName_;
    bool modified_ = false;
    bool ignoring_ = false;
    QTimer* recoveryTimer_ = nullptr;
    // The measured outline the recovery copy was last written for.
    QVector<QPointF> outlineInRecovery_;
};
