#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

class QAction;

// Remembers the files a program opened, keeps the list in the settings store and shows it
// as numbered menu items; optionally also the distinct folders of those files.
//
// The four places are menu actions: a "Sub" place is an action with a submenu (for a menu
// bar menu, QMenu::menuAction()) whose children receive the items; an "Up" place is an
// ordinary item after which the items are inserted in the menu that holds it. Setting a
// Sub place clears its Up partner and the other way round. A place whose action is
// destroyed clears itself.
class RecentFiles : public QObject {
    Q_OBJECT
public:
    // Created items belong to the owner (normally the form that shows the menu).
    explicit RecentFiles(QObject* owner = nullptr);
    ~RecentFiles() override;

    QAction* subFileItem() const { return subFileItem_; }
    void setSubFileItem(QAction* item);
    QAction* subFolderItem() const { return subFolderItem_; }
    void setSubFolderItem(QAction* item);
    QAction* upFileItem() const { return upFileItem_; }
    void setUpFileItem(QAction* item);
    QAction* upFolderItem() const { return upFolderItem_; }
    void setUpFolderItem(QAction* item);

    int maxHistory() const { return maxHistory_; }
    void setMaxHistory(int max) { maxHistory_ = max; }

    // Reads the list stored under the value name (under StoredNames::historyKey) and creates
    // the menu items (all stored entries, however many).
    void loadHistory(const QString& name);
    // Records a file opened in this run; the menus and the store change at the next save.
    void addFile(const QString& fileName);
    // Puts this run's files on top of the list, cuts it to maxHistory and stores it. A run
    // that recorded nothing leaves the store alone.
    void saveHistory(const QString& name);
    // Frees the created items, saves and loads again under historyName.
    void refreshHistory();

    const QStringList& history() const { return history_; }
    // Null until the first addFile.
    const QStringList* sessionFiles() const { return sessionFiles_ ? &*sessionFiles_ : nullptr; }
    // Items created and not yet freed (null until a load created some).
    QList<QAction*> createdItems() const;
    // The value name of the last load.
    const QString& historyName() const { return historyName_; }

    // "&0 ".."&9 ", "&A ".."&Z ", then nothing.
    static QString itemPrefix(int n);
    // The folder of a file name: up to the last "/", without it unless it is the root's or
    // follows another "/".
    static QString folderOf(const QString& fileName);

signals:
    // item is the clicked menu item.
    void fileChosen(QObject* item, const QString& fileName);
    void folderChosen(QObject* item, const QString& folder);

private:
    QAction* makeItem(const QString& caption, int tag, bool folder);
    void freeCreatedItems();
    void fileItemClicked(QAction* item);
    void folderItemClicked(QAction* item);

    QPointer<QAction> subFileItem_;
    QPointer<QAction> subFolderItem_;
    QPointer<QAction> upFileItem_;
    QPointer<QAction> upFolderItem_;
    int maxHistory_ = 10;
    QObject* owner_;

    QStringList history_;
    std::optional<QStringList> sessionFiles_;
    std::optional<QList<QPointer<QAction>>> createdItems_;
    QString historyName_;
};
