#pragma once

#include <QByteArray>

#include <optional>
#include <utility>
#include <vector>

// The whole interface is Japanese, whatever the user's locale. Qt formats sizes, dates and
// numbers in its own dialogs (the file dialog's list) by the system locale, which it reads
// from the environment once, while the application object is made. So the environment says
// Japanese for that moment only: the C library and the programs the tools start keep the
// user's own. The program's own number texts do not use the locale at all.
class ProgramLocale {
public:
    // Before the application object: the locale variables Qt reads say Japanese.
    ProgramLocale();
    // Puts the user's variables back if applicationMade() did not.
    ~ProgramLocale();
    ProgramLocale(const ProgramLocale&) = delete;
    ProgramLocale& operator=(const ProgramLocale&) = delete;

    // Once the application object exists: the user's variables back, the C library's locale
    // taken from them as Qt takes it, and Japanese as Qt's default locale.
    void applicationMade();

private:
    void restore();

    // Each variable with the value it had (none when it was not set).
    std::vector<std::pair<const char*, std::optional<QByteArray>>> saved_;
};
