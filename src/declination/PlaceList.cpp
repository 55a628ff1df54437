/*
 * Wraps a DeclinationList stored at a fixed file in the data folder. Failed loads and saves are
 * reported to the user, and changed is emitted only when the entries actually differ from before.
 */
#include "declination/PlaceList.h"

#include "platform/DataFolder.h"
#include "platform/Feedback.h"

PlaceList::PlaceList(QObject* parent) : QObject(parent) {}

QString PlaceList::filePath() {
    return DataFolder::current() + QStringLiteral("Henkaku.dat");
}

bool PlaceList::load(QWidget* parent) {
    QString error;
    // Kept so that changed fires only when the load really altered the entries, whether the load
    // succeeded or not.
    const QStringList before = list_.entries;
    loaded_ = list_.load(filePath(), &error) == DeclinationList::LoadStatus::Ok;
    if (!loaded_)
        Feedback::instance().error(parent, error);
    if (list_.entries != before)
        emit changed();
    return loaded_;
}

bool PlaceList::mayWrite() const {
    return list_.mayWrite(filePath());
}

void PlaceList::setEntries(const QStringList& entries) {
    // Assigning equal entries emits nothing, so listeners never redraw for a no-op.
    if (list_.entries == entries)
        return;
    list_.entries = entries;
    emit changed();
}

bool PlaceList::save(QWidget* parent) {
    QString error;
    if (list_.save(filePath(), &error))
        return true;
    Feedback::instance().error(parent, error);
    return false;
}
