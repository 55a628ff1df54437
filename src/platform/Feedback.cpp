/*
 * Puts every user-facing interaction behind one replaceable object: instance() returns an
 * installed replacement when there is one, otherwise a static real implementation. The real
 * methods build their Qt boxes and dialogs through static make* factories and then run them
 * modally, so a caller can also obtain a dialog without showing it. File filters written as
 * "Text|pattern|..." pairs are turned into Qt name filters, and the save dialog keeps its default
 * suffix in step with the chosen filter until it closes. Help opens through xdg-open, whose exit
 * is watched asynchronously so that a failure is reported after the call has returned.
 */
#include "platform/Feedback.h"
#include "platform/DataFolder.h"

#include "platform/AppInfo.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>

namespace {
// The replacement is not owned; whoever installs it must keep it alive and uninstall it before it
// goes.
Feedback* installed = nullptr;
}

// The real instance lives for the whole program; install(nullptr) returns to it.
Feedback& Feedback::instance() {
    static Feedback real;
    return installed ? *installed : real;
}

void Feedback::install(Feedback* feedback) {
    installed = feedback;
}

void Feedback::beep(Beep) {
    QApplication::beep();
}

// Enter gives Yes in a confirmation and OK otherwise; confirm() can switch it to No.
std::unique_ptr<QMessageBox> Feedback::makeBox(QWidget* parent, Box kind, const QString& text) {
    // A plain message carries no icon; a question and an error carry theirs.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    if (kind == Box::Confirm) {
        icon = QMessageBox::Question;
        buttons = QMessageBox::Yes | QMessageBox::No;
    } else if (kind == Box::Error) {
        icon = QMessageBox::Critical;
    }
    auto box = std::make_unique<QMessageBox>(icon, AppInfo::title(), text, buttons, parent);
    box->setDefaultButton(kind == Box::Confirm ? QMessageBox::Yes : QMessageBox::Ok);
    return box;
}

void Feedback::message(QWidget* parent, const QString& text) {
    makeBox(parent, Box::Message, text)->exec();
}

bool Feedback::confirm(QWidget* parent, const QString& text, Answer defaultAnswer) {
    const std::unique_ptr<QMessageBox> box = makeBox(parent, Box::Confirm, text);
    if (defaultAnswer == Answer::No)
        box->setDefaultButton(QMessageBox::No);
    return box->exec() == QMessageBox::Yes;
}

// A closed box that did not click Save or Discard (Esc or the window's close button) counts as
// Cancel.
Feedback::SaveAnswer Feedback::askSave(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, AppInfo::title(), text, QMessageBox::NoButton, parent);
    QPushButton* save = box.addButton(QStringLiteral("保存"), QMessageBox::AcceptRole);
    QPushButton* discard =
        box.addButton(QStringLiteral("保存しない"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save)
        return SaveAnswer::Save;
    if (box.clickedButton() == discard)
        return SaveAnswer::Discard;
    return SaveAnswer::Cancel;
}

void Feedback::error(QWidget* parent, const QString& text) {
    makeBox(parent, Box::Error, text)->exec();
}

namespace {

// "*.bmp" becomes "*.[bB][mM][pP]".
QString anyCase(const QString& pattern) {
    QString out;
    for (const QChar c : pattern) {
        // Characters without distinct cases, such as '*', '.' and digits, pass through unchanged.
        if (c.toLower() != c.toUpper())
            out += u'[' + c.toLower() + c.toUpper() + u']';
        else
            out += c;
    }
    return out;
}

} // namespace

QStringList Feedback::qtFilters(const QString& filter) {
    QStringList parts = filter.split(u'|');
    QStringList out;
    // Text sits at even indexes and its patterns at the next odd one; a trailing text with no
    // patterns is dropped. "Bitmap|*.bmp;*.dib" gives "Bitmap (*.[bB][mM][pP] *.[dD][iI][bB])".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts.at(i + 1).split(u';', Qt::SkipEmptyParts);
        for (QString& pattern : patterns)
            pattern = anyCase(pattern.trimmed());
        // Qt takes the patterns from the last parentheses and shows what comes before them.
        out << parts.at(i) + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    return out;
}

std::unique_ptr<QFileDialog> Feedback::makeFileDialog(QWidget* parent,
                                                      const FileDialogOptions& options, bool save) {
    auto dialog = std::make_unique<QFileDialog>(parent, options.title);
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // A name that does not exist may be typed in the open dialog too.
    dialog->setFileMode(QFileDialog::AnyFile);
    // Overwriting is not confirmed here, so the caller must ask.
    if (save)
        dialog->setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog->setOption(QFileDialog::HideNameFilterDetails, true);
    const QStringList filters = qtFilters(options.filter);
    dialog->setNameFilters(filters);
    // filterIndex counts from 1; a value outside the list leaves Qt's own choice, the first
    // filter.
    if (options.filterIndex >= 1 && options.filterIndex <= filters.size())
        dialog->selectNameFilter(filters.at(options.filterIndex - 1));
    if (!options.defaultExt.isEmpty())
        dialog->setDefaultSuffix(options.defaultExt);
    if (!options.initialDir.isEmpty())
        dialog->setDirectory(options.initialDir);
    if (!options.fileName.isEmpty()) {
        const QFileInfo info(options.fileName);
        // An absolute file name's folder wins over initialDir.
        if (info.isAbsolute())
            dialog->setDirectory(info.absolutePath());
        dialog->selectFile(info.fileName());
    }
    return dialog;
}

namespace {

QString runFileDialog(QWidget* parent, const Feedback::FileDialogOptions& options, bool save) {
    const std::unique_ptr<QFileDialog> dialog = Feedback::makeFileDialog(parent, options, save);
    // A cancelled dialog and an accepted one with nothing selected both give an empty name.
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    return dialog->selectedFiles().first();
}

} // namespace

QString Feedback::openFileName(QWidget* parent, const FileDialogOptions& options) {
    return runFileDialog(parent, options, false);
}

QString Feedback::saveFileName(QWidget* parent, const FileDialogOptions& options) {
    return runFileDialog(parent, options, true);
}

namespace {

// Which of the filters the dialog names. With the patterns hidden, the dialog names a filter
// by its shown text alone, both in its signal and when asked which one is chosen.
qsizetype filterIndexOf(const QStringList& filters, const QString& named) {
    // With details hidden, the dialog may name the filter by its shown text alone, so after an
    // exact match fails the text before the last " (" is compared: "Bitmap" matches "Bitmap
    // (*.[bB][mM][pP])".
    const qsizetype exact = filters.indexOf(named);
    if (exact >= 0)
        return exact;
    for (qsizetype i = 0; i < filters.size(); ++i) {
        const QString& filter = filters.at(i);
        if (filter.left(filter.lastIndexOf(QStringLiteral(" ("))).trimmed() == named.trimmed())
            return i;
    }
    return -1;
}

// The extension a bare name gets under a filter of the dialog: the first of its patterns.
void suffixForFilter(QFileDialog* dialog, const Feedback::FileDialogOptions& options,
                     const QString& filter) {
    const QStringList filters = Feedback::qtFilters(options.filter);
    const QStringList parts = options.filter.split(u'|');
    // The patterns of filter i sit in part 2i+1; an unknown filter (-1) gives -1 and returns.
    const qsizetype at = 2 * filterIndexOf(filters, filter) + 1;
    if (at <= 0 || at >= parts.size())
        return;
    // Takes the first pattern, the part after its last dot, in lower case: "*.BMP;*.dib" gives
    // "bmp", while "*.*" and "*" give "*" and are rejected.
    const QString ext = parts.at(at).section(u';', 0, 0).section(u'.', -1).toLower();
    if (!ext.isEmpty() && !ext.contains(u'*'))
        dialog->setDefaultSuffix(ext);
}

} // namespace

void Feedback::followFilterExtension(QFileDialog* dialog, const FileDialogOptions& options) {
    // Without a default extension the dialog adds none, so there is nothing to follow.
    if (options.defaultExt.isEmpty())
        return;
    // The dialog is the connection's context, so the lambda dies with it; options is captured by
    // copy because the caller's struct may not outlive the dialog.
    QObject::connect(
        dialog, &QFileDialog::filterSelected, dialog,
        [dialog, options](const QString& filter) { suffixForFilter(dialog, options, filter); });
    // Sets the suffix for the filter already selected before the user changes anything.
    suffixForFilter(dialog, options, dialog->selectedNameFilter());
}

Feedback::SaveChoice Feedback::closedSaveChoice(QFileDialog* dialog,
                                                const FileDialogOptions& options) {
    SaveChoice choice;
    choice.filterIndex = options.filterIndex;
    // The filter the dialog closes under gives a bare name its extension, as the name is read.
    const QString filter = dialog->selectedNameFilter();
    // The suffix is set before selectedFiles() is read, since the dialog adds it to a bare name as
    // it reports the name.
    if (!options.defaultExt.isEmpty())
        suffixForFilter(dialog, options, filter);
    if (dialog->selectedFiles().isEmpty())
        return choice;
    choice.fileName = dialog->selectedFiles().first();
    const qsizetype index = filterIndexOf(qtFilters(options.filter), filter);
    // An unrecognised filter keeps the index the dialog was opened with.
    if (index >= 0)
        choice.filterIndex = int(index) + 1;
    return choice;
}

Feedback::SaveChoice Feedback::saveFile(QWidget* parent, const FileDialogOptions& options) {
    const std::unique_ptr<QFileDialog> dialog = makeFileDialog(parent, options, true);
    followFilterExtension(dialog.get(), options);
    if (dialog->exec() != QDialog::Accepted) {
        // Cancelling gives an empty name with the incoming filter index.
        SaveChoice cancelled;
        cancelled.filterIndex = options.filterIndex;
        return cancelled;
    }
    return closedSaveChoice(dialog.get(), options);
}

std::optional<QColor> Feedback::chooseColor(QWidget* parent, const QColor& initial) {
    const QColor c = QColorDialog::getColor(initial, parent);
    if (!c.isValid())
        return std::nullopt;
    return c;
}

std::optional<Feedback::FontChoice> Feedback::chooseFont(QWidget* parent,
                                                         const FontChoice& initial) {
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, initial.font, parent);
    if (!ok)
        return std::nullopt;
    // Cancelling the colour picker keeps the initial colour; only cancelling the font dialog gives
    // no choice.
    FontChoice choice{f, initial.color};
    // The Qt font dialog has no colour; offer the colour picker right after it.
    if (auto c = chooseColor(parent, initial.color))
        choice.color = *c;
    return choice;
}

// Virtual so that a replacement can answer a form without showing it.
int Feedback::execDialog(QDialog* dialog) {
    return dialog->exec();
}

std::unique_ptr<QPrintDialog> Feedback::makePrintDialog(QWidget* parent, QPrinter* printer,
                                                        const QString& proposedFile) {
    auto dialog = std::make_unique<QPrintDialog>(printer, parent);
    // The dialog would propose the document's name in the home or current folder, which for
    // a PDF plan there is the plan itself.
    if (!proposedFile.isEmpty() && printer->outputFileName().isEmpty()) {
        if (auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename")))
            file->setText(proposedFile);
    }
    return dialog;
}

bool Feedback::choosePrinter(QWidget* parent, QPrinter* printer, const QString& proposedFile) {
    return makePrintDialog(parent, printer, proposedFile)->exec() == QDialog::Accepted;
}

std::unique_ptr<QPrintPreviewDialog>
Feedback::makePrintPreview(QWidget* parent, QPrinter* printer,
                           const std::function<void(QPrinter*)>& paint) {
    auto dialog = std::make_unique<QPrintPreviewDialog>(printer, parent);
    // paint runs each time the preview asks for pages, with the dialog as the connection's
    // context.
    QObject::connect(dialog.get(), &QPrintPreviewDialog::paintRequested, dialog.get(), paint);
    return dialog;
}

void Feedback::showPrintPreview(QWidget* parent, QPrinter* printer,
                                const std::function<void(QPrinter*)>& paint) {
    makePrintPreview(parent, printer, paint)->exec();
}

void Feedback::showHelp(QWidget* parent, int context) {
    const QString path = DataFolder::helpFilePath();
    // A missing help file is reported with its path and nothing is started.
    if (!QFileInfo::exists(path)) {
        message(parent, QStringLiteral("ヘルプファイル %1 が見つかりません。").arg(path));
        return;
    }
    QUrl url = QUrl::fromLocalFile(path);
    // The context number becomes the fragment: context 12 opens "#context-12".
    url.setFragment(QStringLiteral("context-%1").arg(context));
    // The QPointer becomes null if the window closes before xdg-open ends, so the late message
    // then has no parent.
    const QPointer<QWidget> owner(parent);
    const auto failedLater = [owner] {
        Feedback::instance().message(owner.data(), helpViewerFailedMessage());
    };
    if (!startHelpViewer(url.toString(), failedLater))
        message(parent, helpViewerFailedMessage());
}

bool Feedback::startHelpViewer(const QString& url, const std::function<void()>& failedLater) {
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    // Without xdg-open the result comes from QDesktopServices at once and failedLater never runs.
    if (opener.isEmpty())
        return openUrl(url);
    // xdg-open starts, then finds no viewer and ends with a failure: its end is awaited
    // without holding up the window. The process has no parent, so that closing the window
    // never ends a viewer that xdg-open still waits on.
    auto* process = new QProcess;
    process->setProgram(opener);
    process->setArguments({url});
    // Standard input comes from the null device, while output and errors go to this program's own.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(process, &QProcess::finished, process,
                     [process, failedLater](int exitCode, QProcess::ExitStatus status) {
                         // A crash or a non-zero exit both count as failure; the process deletes
                         // itself either way.
                         if (status != QProcess::NormalExit || exitCode != 0)
                             failedLater();
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, failedLater](QProcess::ProcessError error) {
                         // Only a failure to start is reported here, since the process then never
                         // runs to emit finished.
                         if (error != QProcess::FailedToStart)
                             return;
                         failedLater();
                         process->deleteLater();
                     });
    process->start();
    // True once the start is requested; a later failure arrives through failedLater.
    return true;
}

QString Feedback::helpViewerFailedMessage() {
    return QStringLiteral(
        "ヘルプを表示できません。ヘルプを表示するプログラムを起動できませんでした。");
}

bool Feedback::openUrl(const QString& url) {
    return QDesktopServices::openUrl(QUrl(url));
}

bool Feedback::startDetached(const QString& program, const QStringList& arguments,
                             const QString& workingFolder) {
    // False when the program cannot be started.
    return QProcess::startDetached(program, arguments, workingFolder);
}
