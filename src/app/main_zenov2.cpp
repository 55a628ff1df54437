#include "app/CommandLine.h"
#include "app/MainWindow.h"
#include "app/StartNotice.h"
#include "platform/AppInfo.h"
#include "platform/FirstPaintProbe.h"
#include "platform/Fonts.h"
#include "platform/QtTranslations.h"
#include "platform/StaleTemporaries.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

namespace {

// --help, --version and mistakes are answered without a display.
CommandLine readCommandLine(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QtTranslations::install(&app);
    return CommandLine::parse(QCoreApplication::arguments());
}

} // namespace

int main(int argc, char** argv) {
    const CommandLine line = readCommandLine(argc, argv);
    if (line.action != CommandLine::Action::Run) {
        std::fputs(line.text.toUtf8().constData(),
                   line.action == CommandLine::Action::Print ? stdout : stderr);
        return line.exitCode;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zenov2"));
    QApplication::setApplicationVersion(AppInfo::version());
    QtTranslations::install(&app);
    FirstPaintProbe::installIfAsked(&app);
    Fonts::installSubstitutions();
    // What saves killed mid-write left beside our files.
    StaleTemporaries::remove(StaleTemporaries::ownTargets());

    // The window creates its five dialogs once, in order, right after itself.
    MainWindow window;
    window.show();
    // Over the shown window, once the loop runs.
    QTimer::singleShot(0, &window, [&window, file = line.file] {
        StartNotice::show(&window);
        if (!file.isEmpty())
            CommandLine::open(window, file);
    });
    return app.exec();
}
