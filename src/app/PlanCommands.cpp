#include "app/PlanCommands.h"

#include "app/ShownPicture.h"
#include "controls/RecentFiles.h"
#include "plan/PictureFormats.h"
#include "plan/PictureLoader.h"
#include "platform/Feedback.h"
#include "platform/StoredNames.h"
#include "view/PlanViewport.h"
#include "work/WorkHistory.h"
#include "work/WorkModel.h"
#include "workfile/WorkDocument.h"
#include "workfile/WorkFile.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

PlanCommands::PlanCommands(WorkModel& work, WorkHistory& history, WorkDocument& document,
                           PlanViewport* viewport, ShownPicture& picture, QWidget* window)
    : QObject(window), work_(work), history_(history), document_(document), viewport_(viewport),
      picture_(picture), window_(window) {}

void PlanCommands::addRecentList(QMenu* fileMenu) {
    recentFiles_ = new RecentFiles(window_);
    recentFiles_->setSubFileItem(fileMenu->menuAction());
    recentFiles_->setMaxHistory(10);
    connect(recentFiles_, &RecentFiles::fileChosen, this,
            [this](QObject*, const QString& fileName) { openRecentFile(fileName); });
    recentFiles_->loadHistory(StoredNames::historyValue);
}

void PlanCommands::addRecentFile(const QString& fileName) {
    recentFiles_->addFile(fileName);
    recentFiles_->refreshHistory();
}

void PlanCommands::storeRecentList() {
    recentFiles_->saveHistory(StoredNames::historyValue);
}

void PlanCommands::openPicture() {
    Feedback::FileDialogOptions options;
    // Work files open here too: among every picture, and with a filter of their own before
    // all files. Filters are "name|patterns|name|patterns...".
    QString filter = PictureFormats::openFilter();
    const qsizetype firstPatternsEnd = filter.indexOf(u'|', filter.indexOf(u'|') + 1);
    filter.insert(firstPatternsEnd < 0 ? filter.size() : firstPatternsEnd,
                  QStringLiteral(";*.") + WorkFile::extension());
    const qsizetype allFiles = filter.lastIndexOf(u'|', filter.lastIndexOf(u'|') - 1);
    filter.insert(allFiles < 0 ? filter.size() : allFiles, u'|' + WorkFile::openFilter());
    options.filter = filter;
    options.fileName = lastFile_;
    const QString fileName = Feedback::instance().openFileName(window_, options);
    if (!fileName.isEmpty())
        loadPicture(fileName);
}

bool PlanCommands::loadPicture(const QString& fileName) {
    if (WorkFile::isWorkFile(fileName))
        return document_.openFile(fileName);
    const PictureReader::ReadResult read = PictureLoader::load(fileName, window_);
    if (read.cancelled)
        return false;
    // Listed even when the file turns out not to load; a damaged file changes nothing.
    if (!read.damaged)
        addRecentFile(fileName);
    lastFile_ = fileName;
    // The centre stays: the lines are redrawn over the new picture from the old centre.
    bool taken = false;
    history_.record(QStringLiteral("図面を開く"), [&] { taken = takePicture(read, fileName); });
    if (taken)
        showNewPlan();
    return taken;
}

bool PlanCommands::takePicture(const PictureReader::ReadResult& read, const QString& fromFile) {
    if (read.cancelled)
        return false;
    if (!read.ok()) {
        Feedback::instance().error(window_, read.error);
        return false;
    }
    // A new plan ends the start banner as the first press does, so that it never goes into a
    // save.
    picture_.endBanner();
    work_.takeNewPlan(read.image, read.source(fromFile));
    return true;
}

bool PlanCommands::pastePicture() {
    // A file copied in a file manager arrives as its address: it opens as a dropped file does.
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    const QString fileName = droppedFile(clipboard->mimeData());
    if (!fileName.isEmpty())
        return loadPicture(fileName);
    const PictureReader::ReadResult read =
        PictureReader::pictureFromMime(clipboard->mimeData(), PictureLoader::runAside);
    // Nothing the program can read on the clipboard changes nothing.
    if (read.cancelled || (read.error.isEmpty() && read.image.isNull()))
        return false;
    bool taken = false;
    history_.record(QStringLiteral("図面の貼り付け"),
                    [&] { taken = takePicture(read, QString()); });
    if (taken)
        showNewPlan();
    return taken;
}

void PlanCommands::showNewPlan() {
    // A change of view composes the area again.
    viewport_->openPlan(work_.plan().size());
}

void PlanCommands::turnPlan(int quarterTurnsClockwise, const QString& stepName, bool areaPicked) {
    if (work_.plan().isNull() || areaPicked) {
        Feedback::instance().beep();
        return;
    }
    history_.record(stepName, [&] { work_.turnPlan(quarterTurnsClockwise); });
}

void PlanCommands::openDropped(const QString& fileName) {
    // Opened as the open command does, once the drag has ended.
    QMetaObject::invokeMethod(
        this, [this, fileName] { loadPicture(fileName); }, Qt::QueuedConnection);
}

void PlanCommands::openRecentFile(const QString& fileName) {
    // A file that has gone stays listed; nothing is said.
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile())
        return;
    QDir::setCurrent(QFileInfo(fileName).absolutePath());
    loadPicture(fileName); // also makes it the open dialog's starting file
}

QString PlanCommands::droppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().isEmpty() || !data->urls().first().isLocalFile())
        return {};
    return data->urls().first().toLocalFile();
}
