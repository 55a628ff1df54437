#pragma once

// Start-up for the harnesses that drive widgets and dialogs: a widget application and a
// feedback seam that shows nothing and never waits.

#include "platform/Feedback.h"

#include <QApplication>
#include <QStringList>

#include <cstdlib>

namespace FuzzSupport {

class SilentFeedback : public Feedback {
public:
    QStringList errors;
    void beep(Beep) override {}
    void message(QWidget*, const QString& text) override { errors << text; }
    bool confirm(QWidget*, const QString&, Answer) override { return false; }
    void error(QWidget*, const QString& text) override { errors << text; }
    QString openFileName(QWidget*, const FileDialogOptions&) override { return {}; }
    QString saveFileName(QWidget*, const FileDialogOptions&) override { return {}; }
    std::optional<QColor> chooseColor(QWidget*, const QColor&) override { return {}; }
    std::optional<FontChoice> chooseFont(QWidget*, const FontChoice&) override { return {}; }
    int execDialog(QDialog*) override { return 0; }
    void showHelp(QWidget*, int) override {}
    bool openUrl(const QString&) override { return false; }
    bool startDetached(const QString&, const QStringList&, const QString&) override {
        return false;
    }
};

// The application, and the silent seam installed for the whole run.
inline SilentFeedback& startWidgets(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication app(*argc, *argv);
    static SilentFeedback feedback;
    Feedback::install(&feedback);
    return feedback;
}

} // namespace FuzzSupport
