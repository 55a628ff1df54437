#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QDialog;
class QFileDialog;
class QMessageBox;
class QPrintDialog;
class QPrintPreviewDialog;
class QPrinter;
class QWidget;

// Everything that waits on the user or reaches outside the program goes through this one
// seam: beeps, message boxes, confirmations, file / colour / font dialogs, modal forms, the
// help viewer, the shell and starting other programs. Tests install a scripted replacement
// (tests/support/ScriptedFeedback.h) that records what was shown and answers as told.
class Feedback {
public:
    enum class Beep { Default, Question, Error };
    enum class Box { Message, Confirm, Error };

    struct FileDialogOptions {
        QString title;
        // Filter in the "Text|pattern|Text|pattern" form the forms of this program use.
        QString filter;
        int filterIndex = 1;
        QString initialDir;
        QString fileName;
        QString defaultExt; // without the dot; added to a bare name
    };

    // A save dialog's answer: the name (empty when cancelled) and the filter it was chosen
    // under, counted from 1 like FileDialogOptions::filterIndex.
    struct SaveChoice {
        QString fileName;
        int filterIndex = 1;
    };

    struct FontChoice {
        QFont font;
        QColor color;
    };

    virtual ~Feedback() = default;

    static Feedback& instance();
    // Installs a replacement (not owned); nullptr restores the real one.
    static void install(Feedback* feedback);

    virtual void beep(Beep kind = Beep::Default);
    // Plain message box: OK button, application title as caption.
    virtual void message(QWidget* parent, const QString& text);
    enum class Answer { Yes, No };
    // Yes/No box; true for Yes. The default answer is the one Enter gives.
    virtual bool confirm(QWidget* parent, const QString& text, Answer defaultAnswer = Answer::Yes);
    enum class SaveAnswer { Save, Discard, Cancel };
    // Whether to save changes before they are lost: 保存 / 保存しない / キャンセル, 保存 the
    // default and Esc cancelling.
    virtual SaveAnswer askSave(QWidget* parent, const QString& text);
    // The standard error box for failures the framework raises (stop icon, OK).
    virtual void error(QWidget* parent, const QString& text);

    // Empty result when the user cancels.
    virtual QString openFileName(QWidget* parent, const FileDialogOptions& options);
    virtual QString saveFileName(QWidget* parent, const FileDialogOptions& options);
    // The save dialog where the chosen filter matters: a bare name takes the extension of the
    // filter shown when the dialog is closed.
    virtual SaveChoice saveFile(QWidget* parent, const FileDialogOptions& options);
    virtual std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial);
    virtual std::optional<FontChoice> chooseFont(QWidget* parent, const FontChoice& initial);

    // Shows a form modally and returns its result (QDialog::Accepted / Rejected).
    virtual int execDialog(QDialog* dialog);

    // The print dialog on the given printer; true when the user chose to print. Printing to a
    // file proposes proposedFile when it is not empty.
    virtual bool choosePrinter(QWidget* parent, QPrinter* printer, const QString& proposedFile);
    // The print dialog the real seam shows, built but not yet shown.
    static std::unique_ptr<QPrintDialog> makePrintDialog(QWidget* parent, QPrinter* printer,
                                                         const QString& proposedFile);
    // The print preview on the given printer; paint draws the pages whenever the preview asks.
    virtual void showPrintPreview(QWidget* parent, QPrinter* printer,
                                  const std::function<void(QPrinter*)>& paint);

    // Opens the help at a numbered context through the shell; says so when no viewer starts,
    // also when xdg-open starts but then ends with a failure (no viewer installed).
    virtual void showHelp(QWidget* parent, int context);
    // Starts the help viewer on the address: xdg-open when it is on the path, its exit status
    // awaited aside (failedLater runs when it fails), else the shell's "open" verb. False when
    // nothing starts.
    virtual bool startHelpViewer(const QString& url, const std::function<void()>& failedLater);
    // The shell's "open" verb for an address or file.
    virtual bool openUrl(const QString& url);
    // Starts a program detached, without a shell, in the given working folder.
    virtual bool startDetached(const QString& program, const QStringList& arguments,
                               const QString& workingFolder);

    // Converts a "Text|pattern|..." filter to the form the Qt file dialog takes: the text as
    // it is shown, then the patterns, matched without regard to case as on the original
    // platform. The dialog hides the patterns, so each shows once, as the text gives it.
    static QStringList qtFilters(const QString& filter);

    // The boxes and file dialogs the real seam shows, built but not yet shown.
    static std::unique_ptr<QMessageBox> makeBox(QWidget* parent, Box kind, const QString& text);
    static std::unique_ptr<QFileDialog> makeFileDialog(QWidget* parent,
                                                       const FileDialogOptions& options, bool save);
    // The save dialog's default extension follows the filter chosen (saveFile).
    static void followFilterExtension(QFileDialog* dialog, const FileDialogOptions& options);
    // What an accepted save dialog chose: a bare name takes the extension of the filter the
    // dialog closed under, however that filter was picked.
    static SaveChoice closedSaveChoice(QFileDialog* dialog, const FileDialogOptions& options);
    // The preview the real seam shows, built but not yet shown.
    static std::unique_ptr<QPrintPreviewDialog>
    makePrintPreview(QWidget* parent, QPrinter* printer,
                     const std::function<void(QPrinter*)>& paint);
    static QString helpViewerFailedMessage();
};
