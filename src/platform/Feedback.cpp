#include "platform/Feedback.h"

#include "platform/AppInfo.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QMessageBox>
#include <QProcess>
#include <QUrl>

namespace {
Feedback* installed = nullptr;
}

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

void Feedback::message(QWidget* parent, const QString& text) {
    QMessageBox::information(parent, AppInfo::title(), text);
}

bool Feedback::confirm(QWidget* parent, const QString& text, Answer defaultAnswer) {
    return QMessageBox::question(parent, AppInfo::title(), text, QMessageBox::Yes | QMessageBox::No,
                                 defaultAnswer == Answer::No
                                     ? QMessageBox::No
                                     : QMessageBox::Yes) == QMessageBox::Yes;
}

void Feedback::error(QWidget* parent, const QString& text) {
    QMessageBox::critical(parent, AppInfo::title(), text);
}

QStringList Feedback::qtFilters(const QString& filter) {
    QStringList parts = filter.split(u'|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts.at(i + 1);
        patterns.replace(u';', u' ');
        // The description may already show the pattern; Qt reads the last parentheses.
        out << parts.at(i) + QStringLiteral(" (") + patterns + u')';
    }
    return out;
}

namespace {

QString runFileDialog(QWidget* parent, const Feedback::FileDialogOptions& options, bool save) {
    QFileDialog dialog(parent, options.title);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!save)
        dialog.setFileMode(QFileDialog::AnyFile); // a name that does not exist may be typed
    if (save)
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    const QStringList filters = Feedback::qtFilters(options.filter);
    dialog.setNameFilters(filters);
    if (options.filterIndex >= 1 && options.filterIndex <= filters.size())
        dialog.selectNameFilter(filters.at(options.filterIndex - 1));
    if (!options.defaultExt.isEmpty())
        dialog.setDefaultSuffix(options.defaultExt);
    if (!options.initialDir.isEmpty())
        dialog.setDirectory(options.initialDir);
    if (!options.fileName.isEmpty()) {
        const QFileInfo info(options.fileName);
        if (info.isAbsolute())
            dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

} // namespace

QString Feedback::openFileName(QWidget* parent, const FileDialogOptions& options) {
    return runFileDialog(parent, options, false);
}

QString Feedback::saveFileName(QWidget* parent, const FileDialogOptions& options) {
    return runFileDialog(parent, options, true);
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
    FontChoice choice{f, initial.color};
    // The Qt font dialog has no colour; offer the colour picker right after it.
    if (auto c = chooseColor(parent, initial.color))
        choice.color = *c;
    return choice;
}

int Feedback::execDialog(QDialog* dialog) {
    return dialog->exec();
}

void Feedback::showHelp(QWidget* parent, int context) {
    const QString path = AppInfo::helpFilePath();
    if (!QFileInfo::exists(path)) {
        message(parent, QStringLiteral("ヘルプファイル %1 が見つかりません。").arg(path));
        return;
    }
    QUrl url = QUrl::fromLocalFile(path);
    url.setFragment(QStringLiteral("context-%1").arg(context));
    QDesktopServices::openUrl(url);
}

bool Feedback::openUrl(const QString& url) {
    return QDesktopServices::openUrl(QUrl(url));
}

bool Feedback::startDetached(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}
