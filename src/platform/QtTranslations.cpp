/*
 * Installs a translator that loads Qt's Japanese qtbase catalogue. For QAbstractFileIconProvider,
 * it first answers the file-kind strings from its own table, then falls back to the catalogue.
 * Once the translator is installed, the application owns it.
 */
#include "platform/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// Qt's catalogue, and the kinds of entry the file dialog's list shows (フォルダ, ドライブ ...),
// which the catalogue lacks.
class ProgramTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override {
        if (qstrcmp(context, "QAbstractFileIconProvider") == 0) {
            static const struct {
                const char* source;
                const char* text;
            } kinds[] = {
                {"Drive", "ドライブ"},
                {"File", "ファイル"},
                {"Folder", "フォルダ"},
                {"File Folder", "フォルダ"},
                {"Shortcut", "ショートカット"},
                {"Alias", "エイリアス"},
                {"Unknown", "不明"},
            };
            // The table answers only an exact source match; any other text of that context goes to
            // the loaded catalogue.
            for (const auto& kind : kinds)
                if (qstrcmp(sourceText, kind.source) == 0)
                    return QString::fromUtf8(kind.text);
        }
        return QTranslator::translate(context, sourceText, disambiguation, n);
    }
};

} // namespace

namespace QtTranslations {

QString folder() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

QTranslator* install(QCoreApplication* app) {
    auto* translator = new ProgramTranslator(app);
    if (!translator->load(QStringLiteral("qtbase_ja"), folder()) ||
        !QCoreApplication::installTranslator(translator)) {
        // On failure the translator is deleted at once instead of waiting for its parent, so the
        // caller gets null and no unused translator stays attached to the application.
        delete translator;
        return nullptr;
    }
    return translator;
}

} // namespace QtTranslations
