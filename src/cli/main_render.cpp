// zenov2-render: the picture area composed from the command line, for batches and tests.
#include "cli/RenderCommand.h"
#include "platform/Fonts.h"
#include "platform/StartNotice.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv) {
    // A renderer never shows a window: run without a display unless told otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The same per-user data folder as the main program.
    QApplication::setApplicationName(QStringLiteral("zenov2"));
    Fonts::installSubstitutions();

    const RenderCommand::Outcome outcome = RenderCommand::run(QApplication::arguments().mid(1));
    if (!outcome.output.isEmpty())
        std::fputs(outcome.output.toUtf8().constData(), stdout);
    // A damaged settings file was set aside while reading; say so here, as the main program
    // will find the file mended and has nothing to tell.
    const QString notice = StartNotice::take();
    if (!notice.isEmpty())
        std::fputs((notice + u'\n').toUtf8().constData(), stderr);
    if (!outcome.message.isEmpty()) {
        QString message = outcome.message;
        if (!message.endsWith(u'\n'))
            message += u'\n';
        std::fputs(message.toUtf8().constData(), stderr);
    }
    return outcome.exitCode;
}
