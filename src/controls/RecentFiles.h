#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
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
    // Sender is the clicked menu item.
    using TOnOpenFile = std::function<void(QObject* sender, const QString& fileName)>;
    using TOnOpenDialog = std::function<void(QObject* sender, const QString& directory)>;

    // Created items belong to the owner (normally the form that shows the menu).
    explicit RecentFiles(QObject* owner = nullptr);
    ~RecentFiles() override;

    QAction* SubFileItem() const { return subFileItem_; }
    void setSubFileItem(QAction* item);
    QAction* SubFolderItem() const { return subFolderItem_; }
    void setSubFolderItem(QAction* item);
    QAction* UpFileItem() const { return upFileItem_; }
    void setUpFileItem(QAction* item);
    QAction* UpFolderItem() const { return upFolderItem_; }
    void setUpFolderItem(QAction* item);

    int MaxHistory() const { return maxHistory_; }
    void setMaxHistory(int max) { maxHistory_ = max; }

    TOnOpenFile OnOpenFile;
    TOnOpenDialog OnOpenDialog;

    // Reads the list stored under the value name and creates the menu items (all stored
    // entries, however many).
    void LoadHistory(const QString& name);
    // Records a file opened in this run; the menus and the store change at the next save.
    void AddFile(const QString& fileName);
    // Puts this run's files on top of the list, cuts it to MaxHistory and stores it. A run
    // that recorded nothing leaves the store alone.
    void SaveHistory(const QString& name);
    // Frees the created items, saves and loads again under HistoryKey.
    void RefreshHistory();

    const QStringList& History() const { return history_; }
    // Null until the first AddFile.
    const QStringList* SessionFiles() const { return sessionFiles_ ? &*sessionFiles_ : nullptr; }
    // Items created and not yet freed (null until a load created some).
    QList<QAction*> CreatedItems() const;
    const QString& HistoryKey() const { return historyKey_; }

    // "&0 ".."&9 ", "&A ".."&Z ", then nothing.
    static QString ItemPrefix(int n);
    // The folder of a file name: up to the last separator ("\", "/" or ":"), without that
    // separator unless it follows a drive colon or another separator.
    static QString FolderOf(const QString& fileName);

    // Where the list lives in the settings store.
    static QString storeKey() { return QStringLiteral("\\Software\\OpnFilHs\\OFH"); }

private:
    QAction* makeItem(const QString& caption, int tag, bool folder);
    void freeCreatedItems();
    void FileItemClick(QAction* item);
    void FolderItemClick(QAction* item);

    QPointer<QAction> subFileItem_;
    QPointer<QAction> subFolderItem_;
    QPointer<QAction> upFileItem_;
    QPointer<QAction> upFolderItem_;
    int maxHistory_ = 10;
    QObject* owner_;

    QStringList history_;
    std::optional<QStringList> sessionFiles_;
    std::optional<QList<QPointer<QAction>>> createdItems_;
    QString historyKey_;
};
