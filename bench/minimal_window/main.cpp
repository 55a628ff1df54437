// The yardstick for the start-up benchmark: a plain main window with a menu bar, a toolbar
// and a status bar, started the way zenov2 starts.
#include "platform/FirstPaintProbe.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    FirstPaintProbe::installIfAsked(&app);
    QMainWindow window;
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    file->addAction(QStringLiteral("開く(&O)..."));
    file->addAction(QStringLiteral("終了(&X)"));
    window.menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"))->addAction(QStringLiteral("目次"));
    QToolBar* tools = window.addToolBar(QStringLiteral("tools"));
    tools->addAction(QStringLiteral("開く"));
    tools->addAction(QStringLiteral("保存"));
    window.setCentralWidget(new QLabel(QStringLiteral("間取り図")));
    window.statusBar()->showMessage(QStringLiteral("準備完了"));
    window.resize(640, 483);
    window.show();
    return app.exec();
}
