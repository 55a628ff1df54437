/*
 * Tracks the work's file and whether it has unsaved changes, and runs opening, saving and crash
 * recovery. Model changes set the modified flag unless they are ignored; markSaved and markNew
 * clear it. Opening and saving go through WorkFile under a wait cursor and show any error. With a
 * history, a timer and each new measured outline write the recovery copy while changes are
 * unsaved, and a successful save deletes it.
 */
#include "workfile/WorkDocument.h"

#include "platform/Feedback.h"
#include "work/WorkHistory.h"
#include "work/WorkModel.h"
#include "workfile/RecoveryCopy.h"
#include "workfile/WorkFile.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

namespace {

// The hourglass while a work file is read or written.
struct Hourglass {
    // Scoped, so the cursor comes back on every way out of the block; copies are forbidden so it
    // is never restored twice.
    Hourglass() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QGuiApplication::restoreOverrideCursor(); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

} // namespace

WorkDocument::WorkDocument(WorkModel& work, WorkHistory* history, QWidget* window)
    : QObject(window), work_(work), history_(history), window_(window) {
    // Reads done under setIgnoringChanges leave the flag alone.
    connect(&work_, &WorkModel::workChanged, this, [this] {
        if (!ignoring_)
            setModified(true);
    });
    // Without a history there is no timer and no outline watch, so no recovery copy is written on
    // its own.
    if (!history_)
        return;
    recoveryTimer_ = new QTimer(this);
    recoveryTimer_->setInterval(RecoveryIntervalMs);
    connect(recoveryTimer_, &QTimer::timeout, this, &WorkDocument::writeRecoveryCopy);
    recoveryTimer_->start();
    // A measurement is written at once: it is the work most worth keeping.
    connect(&work_, &WorkModel::outlineChanged, this, [this] {
        // An emptied outline, or one already copied, starts no write.
        if (work_.outline().isEmpty() || work_.outline() == outlineInRecovery_)
            return;
        outlineInRecovery_ = work_.outline();
        QTimer::singleShot(0, this, &WorkDocument::writeRecoveryCopy);
    });
}

QString WorkDocument::title() const {
    return fileName_.isEmpty() ? QString() : QFileInfo(fileName_).completeBaseName();
}

void WorkDocument::markSaved(const QString& fileName) {
    // Only a new name emits fileNameChanged.
    const bool renamed = fileName != fileName_;
    fileName_ = fileName;
    if (renamed)
        emit fileNameChanged();
    setModified(false);
}

void WorkDocument::markNew() {
    const bool renamed = !fileName_.isEmpty();
    fileName_.clear();
    if (renamed)
        emit fileNameChanged();
    setModified(false);
}

void WorkDocument::markModified() {
    setModified(true);
}

bool WorkDocument::changesWorthKeeping() const {
    if (!modified_)
        return false;
    // An untitled work changed only in its settings, with no outline and no marks, closes without
    // asking.
    return !fileName_.isEmpty() || !work_.outline().isEmpty() || !work_.marks().isEmpty();
}

void WorkDocument::setModified(bool modified) {
    if (modified_ == modified)
        return;
    modified_ = modified;
    emit modifiedChanged(modified);
}

void WorkDocument::open() {
    Feedback::FileDialogOptions options;
    options.filter = WorkFile::openFilter();
    options.fileName = fileName_;
    const QString fileName = Feedback::instance().openFileName(window_, options);
    if (!fileName.isEmpty())
        openFile(fileName);
}

bool WorkDocument::openFile(const QString& fileName) {
    // Asks first: on cancel or a failed save the current work stays.
    if (!maySetAside())
        return false;
    QString error;
    {
        const Hourglass hourglass;
        error = WorkFile::open(work_, fileName);
    }
    if (!error.isEmpty()) {
        Feedback::instance().error(window_, error);
        return false;
    }
    emit fileUsed(fileName);
    if (history_)
        history_->clear();
    // Clears the modified flag that the read's own change signals may have set.
    markSaved(fileName);
    emit workOpened();
    return true;
}

bool WorkDocument::save() {
    if (fileName_.isEmpty())
        return saveAs();
    return saveTo(fileName_);
}

bool WorkDocument::saveAs() {
    Feedback::FileDialogOptions options;
    options.filter = WorkFile::openFilter();
    options.defaultExt = WorkFile::extension();
    // A work never saved is offered the plan's name.
    const QString planFile = work_.planSource().fileName;
    // For example an unsaved work from plan.pdf is offered plan; a saved one is offered its own
    // file name.
    options.fileName = !fileName_.isEmpty() ? fileName_
                       : planFile.isEmpty() ? QString()
                                            : QFileInfo(planFile).completeBaseName();
    const Feedback::SaveChoice choice = Feedback::instance().saveFile(window_, options);
    if (choice.fileName.isEmpty())
        return false;
    QString fileName = choice.fileName;
    // A chosen name without the work-file extension gets a dot and the extension appended.
    if (!WorkFile::isWorkFile(fileName))
        fileName += u'.' + WorkFile::extension();
    return saveTo(fileName);
}

bool WorkDocument::saveTo(const QString& fileName) {
    QString error;
    {
        const Hourglass hourglass;
        error = WorkFile::save(work_, fileName);
    }
    if (!error.isEmpty()) {
        Feedback::instance().error(window_, error);
        return false;
    }
    if (history_)
        history_->setClean();
    markSaved(fileName);
    emit fileUsed(fileName);
    // The saved file now holds the changes, so the recovery copy at the default path goes.
    RecoveryCopy().remove();
    return true;
}

bool WorkDocument::maySetAside() {
    if (!changesWorthKeeping())
        return true;
    const QString name =
        fileName_.isEmpty() ? QStringLiteral("無題") : QFileInfo(fileName_).fileName();
    switch (Feedback::instance().askSave(
        window_, QStringLiteral("作業 %1 の変更を保存しますか？").arg(name))) {
    case Feedback::SaveAnswer::Save:
        // Cancelling the name dialog or a failed write makes save false, so the caller stops too.
        return save();
    case Feedback::SaveAnswer::Discard:
        return true;
    case Feedback::SaveAnswer::Cancel:
        break;
    }
    return false;
}

void WorkDocument::writeRecoveryCopy() {
    // Nothing unsaved or no plan: no copy is written, and any older copy stays as it is.
    if (!modified_ || work_.plan().isNull())
        return;
    // A copy that cannot be written is not worth a box every minute; the work is unchanged.
    RecoveryCopy().write(work_);
}

void WorkDocument::removeRecoveryCopy() {
    RecoveryCopy().remove();
}

void WorkDocument::offerRecovery() {
    const RecoveryCopy copy;
    if (!copy.exists())
        return;
    if (!Feedback::instance().confirm(window_, QStringLiteral("前回の作業を復元しますか？"))) {
        // A declined copy is deleted so the next start does not offer it again.
        copy.remove();
        return;
    }
    const QString error = WorkFile::open(work_, copy.path());
    if (!error.isEmpty()) {
        Feedback::instance().error(window_, error);
        copy.remove();
        return;
    }
    // The recovered work has not been saved anywhere yet.
    if (history_)
        history_->clear();
    // No file name, so saving asks for one, yet modified, so the recovered changes count as
    // unsaved.
    markNew();
    markModified();
    emit workOpened();
}
