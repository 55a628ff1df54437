/*
 * Loads a file list from the settings store, builds numbered menu items for it at whichever places
 * are set, and writes the list back. addFile collects this run's files, and saveHistory merges
 * them on top of history_ before storing. Each item carries its history index as data, which the
 * click handlers use to look up the entry. refreshHistory must free, save and load in that order
 * to redraw the menus.
 */
#include "controls/RecentFiles.h"

#include "platform/SettingsStore.h"
#include "platform/StoredNames.h"
#include "platform/Texts.h"

#include <QAction>
#include <QMenu>
#include <QRegularExpression>
#include <QWidget>

namespace {

// The menu that holds an item (the first one, as a menu item lives in one menu).
QMenu* menuHolding(QAction* item) {
    for (QObject* o : item->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(o))
            return menu;
    }
    return nullptr;
}

void insertAt(QMenu* menu, int position, QAction* item) {
    const QList<QAction*> actions = menu->actions();
    if (position >= 0 && position < actions.size())
        menu->insertAction(actions.at(position), item);
    else
        menu->addAction(item);
}

} // namespace

RecentFiles::RecentFiles(QObject* owner) : QObject(owner), owner_(owner) {}

RecentFiles::~RecentFiles() = default;

void RecentFiles::setSubFileItem(QAction* item) {
    subFileItem_ = item;
    upFileItem_ = nullptr;
}

void RecentFiles::setSubFolderItem(QAction* item) {
    subFolderItem_ = item;
    upFolderItem_ = nullptr;
}

void RecentFiles::setUpFileItem(QAction* item) {
    upFileItem_ = item;
    subFileItem_ = nullptr;
}

void RecentFiles::setUpFolderItem(QAction* item) {
    upFolderItem_ = item;
    subFolderItem_ = nullptr;
}

// 0..9 give their digit, and 10..35 give a letter counted from 'A' (10 → "&A ", 35 → "&Z "). From
// 36 on there is no accelerator.
QString RecentFiles::itemPrefix(int n) {
    if (n >= 0 && n <= 9)
        return u'&' + QString::number(n) + u' ';
    if (n >= 10 && n <= 35)
        return u'&' + QString(QChar(n + 55)) + u' ';
    return {};
}

QString RecentFiles::folderOf(const QString& fileName) {
    // Only "/" separates folders here; "\" and ":" are ordinary characters of a name.
    const qsizetype i = fileName.lastIndexOf(u'/');
    if (i < 0)
        return {};
    // Keep the separator of the root ("/") and of a leading "//".
    if (i > 0 && fileName.at(i - 1) != u'/')
        return fileName.left(i);
    // For example, "/a/b.txt" gives "/a", "/b.txt" gives "/", "//b" gives "//", and "b" gives an
    // empty folder.
    return fileName.left(i + 1);
}

QList<QAction*> RecentFiles::createdItems() const {
    QList<QAction*> out;
    if (createdItems_) {
        for (const QPointer<QAction>& item : *createdItems_) {
            if (item)
                out << item.data();
        }
    }
    return out;
}

QAction* RecentFiles::makeItem(const QString& caption, int tag, bool folder) {
    // Items are parented to the owner, so they live as long as the form. The connection uses this
    // as its context, so clicks stop once this object is destroyed.
    auto* item = new QAction(caption, owner_ ? owner_ : this);
    // The tag is the index into history_ that the click handlers read back.
    item->setData(tag);
    connect(item, &QAction::triggered, this, [this, item, folder] {
        if (folder)
            folderItemClicked(item);
        else
            fileItemClicked(item);
    });
    if (!createdItems_)
        createdItems_.emplace();
    createdItems_->append(item);
    return item;
}

void RecentFiles::loadHistory(const QString& name) {
    historyName_ = name;
    // An absent value reads as empty text, which leaves the history empty and creates no items.
    const QString text =
        SettingsStore::readString(StoredNames::historyKey, name).value_or(QString());
    history_.clear();
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    for (const QString& line : text.split(lineEnd)) {
        // A blank line names no file; the split also leaves one after the last line end.
        if (!line.isEmpty())
            history_ << line;
    }
    if (history_.isEmpty())
        return;
    if (!createdItems_)
        createdItems_.emplace();

    QStringList folders;
    // Holds the folders already shown. Each folder setter clears its partner, so at most one
    // folder place is set, and this list serves that one.
    for (int i = 0; i < history_.size(); ++i) {
        const QString& file = history_.at(i);
        const QString folder = folderOf(file);
        const QString fileCaption = itemPrefix(i) + Texts::menuEscaped(file);
        if (subFileItem_ && subFileItem_->menu()) {
            subFileItem_->menu()->addAction(makeItem(fileCaption, i, false));
            subFileItem_->setEnabled(true);
        }
        if (upFileItem_) {
            upFileItem_->setVisible(true);
            QAction* item = makeItem(fileCaption, i, false);
            if (QMenu* menu = menuHolding(upFileItem_))
                insertAt(menu, int(menu->actions().indexOf(upFileItem_)) + 1 + i, item);
        }
        if (subFolderItem_ && subFolderItem_->menu() &&
            Texts::indexOfCaseless(folders, folder) < 0) {
            // A folder item's tag is the index of the first file in that folder, and
            // folderItemClicked derives the folder from it again. Its prefix counts folders, not
            // files.
            const int k = int(folders.size());
            subFolderItem_->menu()->addAction(
                makeItem(itemPrefix(k) + Texts::menuEscaped(folder), i, true));
            folders << folder;
            subFolderItem_->setEnabled(true);
        }
        if (upFolderItem_) {
            upFolderItem_->setVisible(true);
            if (Texts::indexOfCaseless(folders, folder) < 0) {
                const int k = int(folders.size());
                QAction* item = makeItem(itemPrefix(k) + Texts::menuEscaped(folder), i, true);
                if (QMenu* menu = menuHolding(upFolderItem_))
                    insertAt(menu, int(menu->actions().indexOf(upFolderItem_)) + 1 + k, item);
                folders << folder;
            }
        }
    }
}

void RecentFiles::addFile(const QString& fileName) {
    if (!sessionFiles_)
        sessionFiles_.emplace();
    const qsizetype at = Texts::indexOfCaseless(*sessionFiles_, fileName);
    if (at >= 0)
        sessionFiles_->removeAt(at);
    sessionFiles_->prepend(fileName);
}

void RecentFiles::saveHistory(const QString& name) {
    if (!sessionFiles_)
        return;
    // Walking the session list backwards and prepending each entry puts the first (most recent) on
    // top, and a file already in the history moves up rather than repeating. For example, session
    // [c, b] over history [a, b] gives [c, b, a].
    for (qsizetype i = sessionFiles_->size() - 1; i >= 0; --i) {
        const QString& file = sessionFiles_->at(i);
        const qsizetype at = Texts::indexOfCaseless(history_, file);
        if (at >= 0)
            history_.removeAt(at);
        history_.prepend(file);
    }
    // A negative limit keeps nothing, like 0.
    const qsizetype max = qMax(0, maxHistory_);
    // Entries past the limit are dropped from the end, one at a time at index max.
    while (history_.size() > max)
        history_.removeAt(max);

    QString text;
    for (const QString& file : history_)
        text += file + QStringLiteral("\r\n");
    SettingsStore::writeString(StoredNames::historyKey, name, text);
}

void RecentFiles::freeCreatedItems() {
    if (!createdItems_)
        return;
    for (const QPointer<QAction>& item : *createdItems_) {
        if (!item)
            continue;
        // Out of the menus at once; deleted later, as the clicked item may be on the stack.
        for (QObject* o : item->associatedObjects()) {
            if (auto* w = qobject_cast<QWidget*>(o))
                w->removeAction(item);
        }
        item->deleteLater();
    }
    createdItems_->clear();
}

void RecentFiles::refreshHistory() {
    // The old items go first so the load does not add a second set beside them. The save then
    // stores the merged list that the load reads back.
    freeCreatedItems();
    saveHistory(historyName_);
    loadHistory(historyName_);
}

void RecentFiles::fileItemClicked(QAction* item) {
    const int tag = item->data().toInt();
    // An item whose index lies past the current history, which saveHistory may have cut, is
    // ignored.
    if (tag < 0 || tag >= history_.size())
        return;
    // A copy: a receiver may reload the list the entry lives in.
    const QString fileName = history_.at(tag);
    emit fileChosen(item, fileName);
}

void RecentFiles::folderItemClicked(QAction* item) {
    const int tag = item->data().toInt();
    if (tag < 0 || tag >= history_.size())
        return;
    const QString folder = folderOf(history_.at(tag));
    emit folderChosen(item, folder);
}
