#pragma once

#include <QString>

class QCoreApplication;
class QTranslator;

// Qt's own texts (standard buttons, the file, colour, font and print dialogs, the context
// menus of edits) in Japanese, whatever the locale: the whole interface is Japanese.
namespace QtTranslations {

// The folder Qt's translation catalogues are installed in.
QString folder();
// Installs the Japanese qtbase catalogue on the application, which owns it; null when it is
// not installed (the texts then stay English).
QTranslator* install(QCoreApplication* app);

} // namespace QtTranslations
