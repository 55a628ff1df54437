#pragma once

#include <QString>
#include <QStringList>

class MainWindow;

// The main program's command line: "zenov2 [FILE]", --help and --version.
class CommandLine {
public:
    enum class Action { Run, Print, Fail };

    // Reads the arguments (the program name first). Print and Fail carry the text to show
    // and the exit status; Run carries the file to open, if any.
    static CommandLine parse(const QStringList& arguments);

    // Opens the file the way the window opens one: a SEN file as the line settings' open
    // loads it, anything else as the plan, listed in the history.
    static void open(MainWindow& window, const QString& file);

    Action action = Action::Run;
    QString file;
    QString text;
    int exitCode = 0;
};
