#pragma once

#include "app/WindowCommand.h"

#include <QObject>

class QAction;
class QMenu;
class QMenuBar;
class WorkHistory;

// The main window's menu bar: ファイル, 編集, 設定, ﾂｰﾙ, 表示 and ヘルプ. Its items give window
// commands. Other parts add their own items to the menus handed out here: the recent files
// to the file menu, the kept outline's items to the edit and settings menus, the tools to the
// tools menu.
class MainMenus : public QObject {
    Q_OBJECT
public:
    MainMenus(QMenuBar* bar, QObject* parent);

    QMenu* fileMenu() const { return fileMenu_; }
    QMenu* editMenu() const { return editMenu_; }
    QMenu* settingsMenu() const { return settingsMenu_; }
    QMenu* toolsMenu() const { return toolsMenu_; }
    QMenu* viewMenu() const { return viewMenu_; }

    // 元に戻す and やり直し name the step they would take back or do again, and are greyed
    // while there is none (or while an action is still being recorded).
    void followHistory(const WorkHistory& history);

signals:
    void triggered(WindowCommand command);

private:
    QMenu* addMenu(const QString& name, const QString& caption, const QString& hint);
    QAction* addItem(QMenu* menu, const QString& name, const QString& caption, int picture,
                     WindowCommand command);
    void buildViewMenu();

    QMenuBar* bar_;
    QMenu* fileMenu_ = nullptr;
    QMenu* editMenu_ = nullptr;
    QMenu* settingsMenu_ = nullptr;
    QMenu* toolsMenu_ = nullptr;
    QAction* undoAction_ = nullptr;
    QAction* redoAction_ = nullptr;
    QMenu* viewMenu_ = nullptr;
};
