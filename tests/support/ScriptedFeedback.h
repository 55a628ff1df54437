#pragma once

#include "platform/Feedback.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

// Test stand-in for the feedback seam: records everything shown and answers from scripts.
// Nothing here ever waits for a click. Unscripted questions answer "No" / cancel.
class ScriptedFeedback : public Feedback {
public:
    struct Shown {
        QString kind; // "beep", "message", "confirm", "error", "open", "save", "color", "font",
                      // "dialog", "help", "url", "start", "print", "preview"
        QString text;
    };

    ScriptedFeedback() { Feedback::install(this); }
    ~ScriptedFeedback() override { Feedback::install(nullptr); }

    std::vector<Shown> shown;
    std::vector<Beep> beeps;
    std::deque<bool> confirmAnswers;
    // The save question ("ask"); none left answers 保存しない.
    std::deque<SaveAnswer> saveAnswers;
    // The default answer of each confirmation asked, in order.
    std::vector<Answer> confirmDefaults;
    std::deque<QString> fileAnswers; // empty string = cancel
    // The filter each save dialog is closed under (saveFile); none left: the one it opened on.
    std::deque<int> filterAnswers;
    std::deque<bool> printAnswers; // the print dialog: true prints, none left cancels
    // Set on the printer as a print dialog closes that prints, as if a file was chosen there.
    std::deque<QString> printFileAnswers;
    // What each preview would paint with: tests call it with a printer of their own.
    std::vector<std::function<void(QPrinter*)>> previews;
    std::deque<std::optional<QColor>> colorAnswers;
    std::deque<std::optional<FontChoice>> fontAnswers;
    std::vector<FontChoice> fontDialogs; // what each font dialog opened on
    // Runs the modal form instead of exec(): may change the dialog, returns its result.
    std::deque<std::function<int(QDialog*)>> dialogScripts;
    std::vector<FileDialogOptions> fileDialogs;
    std::vector<int> helpContexts;
    std::vector<QString> urls;
    std::vector<std::pair<QString, QStringList>> started;
    // The working folder of each program started.
    QStringList startedIn;
    bool startResult = true;

    QStringList messages() const; // texts of "message" and "error" entries, in order
    int count(const QString& kind) const;
    void clear();

    void beep(Beep kind) override;
    void message(QWidget* parent, const QString& text) override;
    bool confirm(QWidget* parent, const QString& text, Answer defaultAnswer) override;
    SaveAnswer askSave(QWidget* parent, const QString& text) override;
    void error(QWidget* parent, const QString& text) override;
    QString openFileName(QWidget* parent, const FileDialogOptions& options) override;
    QString saveFileName(QWidget* parent, const FileDialogOptions& options) override;
    SaveChoice saveFile(QWidget* parent, const FileDialogOptions& options) override;
    bool choosePrinter(QWidget* parent, QPrinter* printer, const QString& proposedFile) override;
    void showPrintPreview(QWidget* parent, QPrinter* printer,
                          const std::function<void(QPrinter*)>& paint) override;
    std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial) override;
    std::optional<FontChoice> chooseFont(QWidget* parent, const FontChoice& initial) override;
    int execDialog(QDialog* dialog) override;
    void showHelp(QWidget* parent, int context) override;
    bool openUrl(const QString& url) override;
    bool startDetached(const QString& program, const QStringList& arguments,
                       const QString& workingFolder) override;
};
