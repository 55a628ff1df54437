/*
 * Turns the program's arguments into one of three outcomes and opens a given file in the window.
 * parse accepts only help, version and at most one positional file. Anything else becomes a Fail
 * with exit status 2, showing the error above the help text. open chooses by file suffix: a sen
 * suffix in any letter case loads line settings into the work, and every other file goes to the
 * plan loader as an absolute path.
 */
#include "app/CommandLine.h"

#include "app/MainWindow.h"
#include "app/PlanCommands.h"
#include "lines/SenFile.h"
#include "platform/AppInfo.h"
#include "work/WorkEdits.h"
#include "work/WorkModel.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QLineEdit>

CommandLine CommandLine::parse(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "間取り図の上に、選んだ中心から放射状に方位線と方位の文字、コンパスを重ねて描きます。"));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("この説明を表示して終わります。"));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("版を表示して終わります。"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(
        QStringLiteral("ファイル"),
        QStringLiteral("開く間取り図（BMP など）、または線設定ファイル（*.sen）。"),
        QStringLiteral("[ファイル]"));

    CommandLine line;
    // Two files parse without error, so errorText is empty and the one-file message is used
    // instead.
    if (!parser.parse(arguments) || parser.positionalArguments().size() > 1) {
        line.action = Action::Fail;
        line.exitCode = 2;
        const QString error = parser.errorText().isEmpty()
                                  ? QStringLiteral("開くファイルは一つだけです。")
                                  : parser.errorText();
        line.text = error + u'\n' + parser.helpText();
        return line;
    }
    // Help is checked first, so it wins when both options are given.
    if (parser.isSet(help)) {
        line.action = Action::Print;
        line.text = parser.helpText();
    } else if (parser.isSet(version)) {
        line.action = Action::Print;
        line.text = QStringLiteral("%1 (zenov2 %2)\n").arg(AppInfo::title(), AppInfo::version());
    } else if (!parser.positionalArguments().isEmpty()) {
        line.file = parser.positionalArguments().constFirst();
    }
    return line;
}

void CommandLine::open(MainWindow& window, const QString& file) {
    const QFileInfo info(file);
    if (info.suffix().compare(QStringLiteral("sen"), Qt::CaseInsensitive) == 0) {
        // As the line settings' open: the file where it lies, else the one of that name in the
        // data folder. A file that did not load leaves the lines and their name as they were.
        WorkModel& work = window.work();
        // The whole state is saved before loading, so that a failed read can restore its lines.
        const WorkState before = work.state();
        const SenFile::ReadResult read = WorkEdits::takeLineSet(work, SenFile::openedPath(file));
        if (read.status != SenFile::ReadStatus::Loaded)
            work.setState(before, WorkPart::Lines);
        if (SenFile::report(read, file, &window))
            window.repaintPictureArea();
        return;
    }
    // A relative argument is resolved here against the current directory.
    window.plans()->loadPicture(info.absoluteFilePath());
}
