/*
 * A scripted Feedback for tests: each call appends a kind and text to shown, several also keep
 * their arguments in a list of their own, and each question takes its answer from the front of its
 * own deque, answering as a cancel or no once that deque is empty. Tests queue answers before
 * acting and read the records afterwards.
 */
#include "support/ScriptedFeedback.h"

#include <QPrinter>

#include <QDialog>

QStringList ScriptedFeedback::messages() const {
    QStringList out;
    for (const Shown& s : shown)
        if (s.kind == QLatin1String("message") || s.kind == QLatin1String("error"))
            out << s.text;
    return out;
}

// A bool adds as 0 or 1, so each exact match counts once and an unknown kind gives 0.
int ScriptedFeedback::count(const QString& kind) const {
    int n = 0;
    for (const Shown& s : shown)
        n += s.kind == kind;
    return n;
}

// Answer deques, dialogScripts and startResult are kept, so answers queued before a clear are
// still served after it.
void ScriptedFeedback::clear() {
    shown.clear();
    beeps.clear();
    fileDialogs.clear();
    fontDialogs.clear();
    helpContexts.clear();
    urls.clear();
    confirmDefaults.clear();
    started.clear();
    startedIn.clear();
    previews.clear();
}

// The enum's number goes into shown so that a beep keeps its place among the other entries.
void ScriptedFeedback::beep(Beep kind) {
    beeps.push_back(kind);
    shown.push_back({QStringLiteral("beep"), QString::number(int(kind))});
}

void ScriptedFeedback::message(QWidget*, const QString& text) {
    shown.push_back({QStringLiteral("message"), text});
}

Feedback::SaveAnswer ScriptedFeedback::askSave(QWidget*, const QString& text) {
    shown.push_back({QStringLiteral("ask"), text});
    if (saveAnswers.empty())
        return SaveAnswer::Discard;
    const SaveAnswer answer = saveAnswers.front();
    saveAnswers.pop_front();
    return answer;
}

// The default is recorded before the answer is looked up, so confirmDefaults stays one per confirm
// entry even when the script has run out and false is returned.
bool ScriptedFeedback::confirm(QWidget*, const QString& text, Answer defaultAnswer) {
    shown.push_back({QStringLiteral("confirm"), text});
    confirmDefaults.push_back(defaultAnswer);
    if (confirmAnswers.empty())
        return false;
    const bool answer = confirmAnswers.front();
    confirmAnswers.pop_front();
    return answer;
}

void ScriptedFeedback::error(QWidget*, const QString& text) {
    shown.push_back({QStringLiteral("error"), text});
}

QString ScriptedFeedback::openFileName(QWidget*, const FileDialogOptions& options) {
    shown.push_back({QStringLiteral("open"), options.title});
    fileDialogs.push_back(options);
    if (fileAnswers.empty())
        return {};
    const QString answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

// Shares fileAnswers with openFileName, so answers must be queued in the order the dialogs open,
// whatever their kind.
QString ScriptedFeedback::saveFileName(QWidget*, const FileDialogOptions& options) {
    shown.push_back({QStringLiteral("save"), options.title});
    fileDialogs.push_back(options);
    if (fileAnswers.empty())
        return {};
    const QString answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

// A filter answer is consumed even when the file answer was a cancel; with none left, the filter
// the dialog opened on is kept.
Feedback::SaveChoice ScriptedFeedback::saveFile(QWidget* parent, const FileDialogOptions& options) {
    SaveChoice choice;
    choice.fileName = saveFileName(parent, options);
    choice.filterIndex = options.filterIndex;
    if (!filterAnswers.empty()) {
        choice.filterIndex = filterAnswers.front();
        filterAnswers.pop_front();
    }
    return choice;
}

// A file answer is only consumed on a true print answer; otherwise printFileAnswers waits for a
// later dialog.
bool ScriptedFeedback::choosePrinter(QWidget*, QPrinter* printer, const QString& proposedFile) {
    shown.push_back({QStringLiteral("print"), proposedFile});
    if (printAnswers.empty())
        return false;
    const bool answer = printAnswers.front();
    printAnswers.pop_front();
    if (answer && !printFileAnswers.empty()) {
        printer->setOutputFileName(printFileAnswers.front());
        printFileAnswers.pop_front();
    }
    return answer;
}

void ScriptedFeedback::showPrintPreview(QWidget*, QPrinter*,
                                        const std::function<void(QPrinter*)>& paint) {
    shown.push_back({QStringLiteral("preview"), QString()});
    previews.push_back(paint);
}

// An empty deque and a queued nullopt both answer as a cancel.
std::optional<QColor> ScriptedFeedback::chooseColor(QWidget*, const QColor& initial) {
    shown.push_back({QStringLiteral("color"), initial.name()});
    if (colorAnswers.empty())
        return std::nullopt;
    auto answer = colorAnswers.front();
    colorAnswers.pop_front();
    return answer;
}

std::optional<Feedback::FontChoice> ScriptedFeedback::chooseFont(QWidget*,
                                                                 const FontChoice& initial) {
    shown.push_back({QStringLiteral("font"), initial.font.family()});
    fontDialogs.push_back(initial);
    if (fontAnswers.empty())
        return std::nullopt;
    auto answer = fontAnswers.front();
    fontAnswers.pop_front();
    return answer;
}

// With no script queued, the dialog is rejected without ever being shown.
int ScriptedFeedback::execDialog(QDialog* dialog) {
    shown.push_back({QStringLiteral("dialog"), dialog->objectName()});
    if (dialogScripts.empty())
        return QDialog::Rejected;
    auto script = std::move(dialogScripts.front());
    dialogScripts.pop_front();
    return script(dialog);
}

void ScriptedFeedback::showHelp(QWidget*, int context) {
    shown.push_back({QStringLiteral("help"), QString::number(context)});
    helpContexts.push_back(context);
}

bool ScriptedFeedback::openUrl(const QString& url) {
    shown.push_back({QStringLiteral("url"), url});
    urls.push_back(url);
    return true;
}

// started and startedIn grow together, so the same index gives one start's program, arguments and
// folder.
bool ScriptedFeedback::startDetached(const QString& program, const QStringList& arguments,
                                     const QString& workingFolder) {
    shown.push_back({QStringLiteral("start"), program});
    started.push_back({program, arguments});
    startedIn.push_back(workingFolder);
    return startResult;
}
