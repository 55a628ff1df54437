#include "app/CommandLine.h"
#include "app/MainWindow.h"
#include "plan/DecoderProcess.h"
#include "platform/AppInfo.h"
#include "platform/FirstPaintProbe.h"
#include "platform/Fonts.h"
#include "platform/ProgramLocale.h"
#include "platform/ProgramStyle.h"
#include "platform/QtTranslations.h"
#include "platform/StaleTemporaries.h"
#include "platform/StartNotice.h"
#include "workfile/WorkDocument.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

namespace {

bool hasOptions(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (argv[i][0] == '-')
            return true;
    return false;
}

// --help, --version and mistakes are answered without a display.
CommandLine readCommandLine(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QtTranslations::install(&app);
    return CommandLine::parse(QCoreApplication::arguments());
}

int answer(const CommandLine& line) {
    std::fputs(line.text.toUtf8().constData(),
               line.action == CommandLine::Action::Print ? stdout : stderr);
    return line.exitCode;
}

} // namespace

int main(int argc, char** argv) {
    // A plain "zenov2 [FILE]" goes straight on to the window.
    if (hasOptions(argc, argv)) {
        const CommandLine line = readCommandLine(argc, argv);
        if (line.action != CommandLine::Action::Run)
            return answer(line);
    }

    ProgramLocale locale;
    QApplication app(argc, argv);
    locale.applicationMade();
    QApplication::setApplicationName(QStringLiteral("zenov2"));
    QApplication::setApplicationVersion(AppInfo::version());
    QtTranslations::install(&app);
    const CommandLine line = CommandLine::parse(QApplication::arguments());
    if (line.action != CommandLine::Action::Run)
        return answer(line);
    FirstPaintProbe::installIfAsked(&app);
    ProgramStyle::install();
    Fonts::installSubstitutions();

    // The window creates its five dialogs once, in order, right after itself.
    MainWindow window;
    window.show();
    // Over the shown window, once the loop runs.
    QTimer::singleShot(0, &window, [&window, file = line.file] {
        // What saves killed mid-write left beside our files: nothing reads them, so the
        // window need not wait for the folder scans.
        StaleTemporaries::remove(StaleTemporaries::ownTargets());
        // A decoding helper waits for the first plan, its libraries already loaded.
        DecoderProcess::startSpare();
        StartNotice::show(&window);
        window.workDocument().offerRecovery();
        if (!file.isEmpty())
            CommandLine::open(window, file);
    });
    return app.exec();
}
