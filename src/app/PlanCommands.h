#pragma once

#include "plan/PictureReader.h"

#include <QObject>
#include <QString>

class PlanViewport;
class QMenu;
class QMimeData;
class QWidget;
class RecentFiles;
class ShownPicture;
class WorkDocument;
class WorkHistory;
class WorkModel;

// How a plan arrives and turns: 開く, the recent list at the end of the file menu, pasting, a
// file dropped on the window, and the quarter turns. A new plan is one step of the history and
// shows whole when it is larger than the area, else at 100 %. A work file opened this way opens
// as the work.
class PlanCommands : public QObject {
    Q_OBJECT
public:
    PlanCommands(WorkModel& work, WorkHistory& history, WorkDocument& document,
                 PlanViewport* viewport, ShownPicture& picture, QWidget* window);

    // The recent files, below the file menu's last item, read from the settings store.
    void addRecentList(QMenu* fileMenu);
    RecentFiles* recentFiles() const { return recentFiles_; }
    void addRecentFile(const QString& fileName);
    // Stores the list: at the window's close.
    void storeRecentList();

    // The file the open dialog starts with: the last plan asked for, also when it did not
    // open.
    const QString& lastFile() const { return lastFile_; }

    // The plan read from the file, with the hourglass; a failure keeps the old plan. A work
    // file (*.zenov2) opens as the work instead.
    bool loadPicture(const QString& fileName);
    // A picture as read from fromFile (empty for a pasted one) becomes the plan, or its message
    // is shown and the plan stays.
    bool takePicture(const PictureReader::ReadResult& read, const QString& fromFile);
    // A new plan shows whole when larger than the area, else at 100 %.
    void showNewPlan();
    // Turns the plan as one step named for its command; a beep without a plan or while an
    // area is picked.
    void turnPlan(int quarterTurnsClockwise, const QString& stepName, bool areaPicked);

    // The local file a drag or a copy in a file manager carries (the first one), or nothing.
    static QString droppedFile(const QMimeData* data);

public slots:
    void openPicture();
    // True when a new plan was taken.
    bool pastePicture();
    // A dropped file opens once the drag has ended.
    void openDropped(const QString& fileName);
    void openRecentFile(const QString& fileName);

private:
    WorkModel& work_;
    WorkHistory& history_;
    WorkDocument& document_;
    PlanViewport* viewport_;
    ShownPicture& picture_;
    QWidget* window_;
    RecentFiles* recentFiles_ = nullptr;
    QString lastFile_;
};
