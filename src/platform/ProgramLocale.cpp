/*
 * Switches the locale variables that Qt reads to Japanese around the creation of the application
 * object, then puts them back. The constructor records each variable's earlier value, or its
 * absence, in saved_. restore() reinstates those values once, because it clears saved_.
 * applicationMade() restores them, then sets the C library's locale and Qt's default locale.
 */
#include "platform/ProgramLocale.h"

#include <QLocale>
#include <QtGlobal>

#include <clocale>
#include <cstring>
#include <langinfo.h>

namespace {

// LC_ALL would override the others; LANGUAGE may name another language for Qt's texts.
constexpr const char* Cleared[] = {"LC_ALL"};
constexpr const char* Japanese[] = {"LC_NUMERIC", "LC_TIME", "LC_MESSAGES", "LC_MONETARY",
                                    "LANGUAGE"};

} // namespace

ProgramLocale::ProgramLocale() {
    for (const char* name : Cleared) {
        saved_.emplace_back(name, qEnvironmentVariableIsSet(name)
                                      ? std::optional<QByteArray>(qgetenv(name))
                                      : std::nullopt);
        qunsetenv(name);
    }
    for (const char* name : Japanese) {
        saved_.emplace_back(name, qEnvironmentVariableIsSet(name)
                                      ? std::optional<QByteArray>(qgetenv(name))
                                      : std::nullopt);
        // LANGUAGE takes a language list; the other variables take a full locale name.
        qputenv(name, std::strcmp(name, "LANGUAGE") == 0 ? QByteArray("ja") : "ja_JP.UTF-8");
    }
}

ProgramLocale::~ProgramLocale() {
    restore();
}

void ProgramLocale::restore() {
    for (const auto& [name, value] : saved_) {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    saved_.clear();
}

void ProgramLocale::applicationMade() {
    restore();
    // As the application object does: the user's locale, its characters in UTF-8.
    std::setlocale(LC_ALL, "");
    const QByteArray codeset = nl_langinfo(CODESET);
    if (codeset.compare("UTF-8", Qt::CaseInsensitive) != 0 &&
        codeset.compare("utf8", Qt::CaseInsensitive) != 0) {
        QByteArray ctype = std::setlocale(LC_CTYPE, nullptr);
        // Keeps the language and territory, drops the codeset and modifier, and asks for UTF-8:
        // "ja_JP.eucJP" becomes "ja_JP.UTF-8". When that locale is not installed, C.UTF-8 is used
        // instead.
        ctype = ctype.left(ctype.indexOf('.')).left(ctype.indexOf('@')) + ".UTF-8";
        if (!std::setlocale(LC_CTYPE, ctype.constData()))
            std::setlocale(LC_CTYPE, "C.UTF-8");
    }
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
}
