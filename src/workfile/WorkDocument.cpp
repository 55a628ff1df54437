#include "workfile/WorkDocument.h"

#include "work/WorkModel.h"

#include <QFileInfo>

WorkDocument::WorkDocument(WorkModel& work, QObject* parent) : QObject(parent), work_(work) {
    connect(&work_, &WorkModel::workChanged, this, [this] {
        if (!ignoring_)
            setModified(true);
    });
}

QString WorkDocument::title() const {
    return fileName_.isEmpty() ? QString() : QFileInfo(fileName_).completeBaseName();
}

void WorkDocument::markSaved(const QString& fileName) {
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
    return !fileName_.isEmpty() || !work_.outline().isEmpty() || !work_.marks().isEmpty();
}

void WorkDocument::setModified(bool modified) {
    if (modified_ == modified)
        return;
    modified_ = modified;
    emit modifiedChanged(modified);
}
