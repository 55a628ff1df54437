#include "app/DialogCommands.h"

#include "app/AboutDialog.h"
#include "app/DockBar.h"
#include "app/LineSetMenus.h"
#include "app/PrintSettingsDialog.h"
#include "app/ShownPicture.h"
#include "lines/SenFile.h"
#include "platform/Feedback.h"
#include "settings/CompassDialog.h"
#include "settings/DeclinationDialog.h"
#include "settings/LineSettingsDialog.h"
#include "tools/ToolsDialog.h"
#include "work/Preferences.h"
#include "work/WorkEdits.h"
#include "work/WorkHistory.h"
#include "work/WorkModel.h"

#include <QMenu>

DialogCommands::DialogCommands(WorkModel& work, WorkHistory& history, ShownPicture& picture,
                               QWidget* window)
    : QObject(window), work_(work), history_(history), picture_(picture), window_(window) {}

DialogCommands::~DialogCommands() = default;

void DialogCommands::buildDialogs(QMenu* toolsMenu, DockBar* dock, PlaceList& places) {
    declinationDialog_ = new DeclinationDialog(work_, places, window_);
    aboutDialog_ = new AboutDialog(window_);
    compassDialog_ = new CompassDialog(work_, window_);
    lineSettingsDialog_ = new LineSettingsDialog(work_, window_);
    toolsDialog_ = new ToolsDialog(toolsMenu, window_);
    // A place without an angle, chosen from the menu, shows as the 0.0 it is drawn as.
    lineSetMenus_ = std::make_unique<LineSetMenus>(dock->lineSetMenu(), dock->placeMenu(), work_,
                                                   history_, places, declinationDialog_, [this] {
                                                       WorkEdits::settleDeclination(work_);
                                                       picture_.repaint();
                                                   });
    // Whatever changes in the two dialogs shows in the drawing at once (before the first paint,
    // that paint draws it).
    connect(declinationDialog_, &DeclinationDialog::drawingChanged, &picture_,
            &ShownPicture::repaintOrDefer);
    connect(lineSettingsDialog_, &LineSettingsDialog::drawingChanged, &picture_,
            &ShownPicture::repaintOrDefer);
    // Each press on a split button makes its drop-down afresh; each showing marks the current.
    connect(dock, &DockBar::lineSetMenuPressed, this,
            [this] { lineSetMenus_->rebuildLineSetMenu(); });
    connect(dock, &DockBar::placeMenuPressed, this, [this] { lineSetMenus_->rebuildPlaceMenu(); });
    connect(dock->lineSetMenu(), &QMenu::aboutToShow, this,
            [this] { lineSetMenus_->markCurrentLineSet(); });
    connect(dock->placeMenu(), &QMenu::aboutToShow, this,
            [this] { lineSetMenus_->markCurrentPlace(); });
}

int DialogCommands::runAsStep(const QString& name, QDialog* dialog,
                              const std::function<void()>& prepare) {
    int answer = QDialog::Rejected;
    history_.record(name, [&] {
        if (prepare)
            prepare();
        answer = Feedback::instance().execDialog(dialog);
    });
    picture_.repaint();
    picture_.reportDrawingError();
    return answer;
}

void DialogCommands::showCompassDialog() {
    runAsStep(QStringLiteral("コンパスの設定"), compassDialog_);
}

void DialogCommands::showLineSettings() {
    lineSettingsDialog_->setSizeGripEnabled(true);
    lineSettingsDialog_->setMinimumSize(0, 0);
    lineSettingsDialog_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    lineSettingsDialog_->resize(lineSettingsDialog_->width(), 480);
    // Each showing starts from the line set's file; a table that came with a work file stays
    // as it is.
    runAsStep(QStringLiteral("方位線の設定"), lineSettingsDialog_, [this] {
        SenFile::report(WorkEdits::reloadLineSet(work_), work_.lineSetName(), lineSettingsDialog_);
    });
}

void DialogCommands::showDeclinationDialog() {
    runAsStep(QStringLiteral("偏角の設定"), declinationDialog_);
}

void DialogCommands::showPrintSettings() {
    // Made when first asked for: the forms made at the start stay those of the original.
    if (!printSettingsDialog_)
        printSettingsDialog_ = new PrintSettingsDialog(window_);
    printSettingsDialog_->setSettings(work_.printSettings());
    history_.record(QStringLiteral("印刷の設定"), [this] {
        if (Feedback::instance().execDialog(printSettingsDialog_) != QDialog::Accepted)
            return;
        const PrintSettings settings = printSettingsDialog_->settings();
        work_.setPrintSettings(settings);
        Preferences::setPaperScale(settings.paperScale);
    });
}

void DialogCommands::showToolsDialog() {
    Feedback::instance().execDialog(toolsDialog_);
}

void DialogCommands::showAboutDialog() {
    Feedback::instance().execDialog(aboutDialog_);
}

void DialogCommands::showHelp() {
    Feedback::instance().showHelp(window_, 10000);
}

void DialogCommands::openHomePage() {
    aboutDialog_->openHomePage();
}
