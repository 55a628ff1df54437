// The program's locale: Qt's file dialog lists sizes, dates and kinds in Japanese, and the
// user's own locale variables stay theirs.
#include "platform/ProgramLocale.h"
#include "platform/Feedback.h"
#include "platform/QtTranslations.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <string>
#include <vector>

namespace {

// The test program starts under the program's locale, as the program does.
TEST(ProgramLocaleTest, FileDialogListsSizesDatesAndKindsInJapanese) {
    // Holds one 25-byte file and one subfolder, so the dialog's model should list exactly two
    // rows.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("plans")));
    QFile file(dir.path() + QStringLiteral("/plan.bmp"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(25, 'x'));
    file.close();
    // The result may be null; the folder-kind check below runs only when a translator was
    // installed.
    QTranslator* translator = QtTranslations::install(qApp);
    // Removes and deletes the translator whenever the test leaves, including through a failed
    // ASSERT.
    struct Uninstall {
        QTranslator* t;
        ~Uninstall() {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
    } uninstall{translator};

    Feedback::FileDialogOptions options;
    options.filter = QStringLiteral("すべて|*.*");
    options.initialDir = dir.path();
    const auto dialog = Feedback::makeFileDialog(nullptr, options, false);
    // A native dialog would have no QFileSystemModel child, so the test stops if none is found.
    auto* model = dialog->findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr) << "not Qt's own file dialog";
    const QModelIndex root = model->index(dir.path());
    // The model fills in its rows asynchronously, so QTRY_COMPARE keeps waiting until both entries
    // appear.
    QTRY_COMPARE(model->rowCount(root), 2);
    const QModelIndex planRow = model->index(dir.path() + QStringLiteral("/plan.bmp"));
    const QModelIndex folderRow = model->index(dir.path() + QStringLiteral("/plans"));

    // Columns run name, size, kind, date modified; the size is shown with the Japanese unit.
    EXPECT_EQ(planRow.siblingAtColumn(1).data().toString(), QStringLiteral("25 バイト"));
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    // The expected date is formatted through a Japanese locale from the file's own time, so the
    // test does not depend on when it runs.
    EXPECT_EQ(planRow.siblingAtColumn(3).data().toString(),
              japanese.toString(QFileInfo(file).lastModified(), QLocale::ShortFormat));
    if (translator)
        EXPECT_EQ(folderRow.siblingAtColumn(2).data().toString(), QStringLiteral("フォルダ"));
    // Qt's own numbers too; the program's number texts never go through the locale.
    EXPECT_EQ(QLocale().toString(1.5), QStringLiteral("1.5"));
    EXPECT_EQ(QLocale().language(), QLocale::Japanese);
}

TEST(ProgramLocaleTest, TheUsersVariablesComeBack) {
    // The variables ProgramLocale may change. Their states are saved, unset ones included, so the
    // test can put each back exactly.
    const char* names[] = {"LC_ALL", "LC_TIME", "LC_NUMERIC", "LC_MESSAGES", "LANGUAGE"};
    std::vector<std::pair<const char*, std::optional<QByteArray>>> before;
    for (const char* name : names)
        before.emplace_back(name, qEnvironmentVariableIsSet(name)
                                      ? std::optional<QByteArray>(qgetenv(name))
                                      : std::nullopt);
    // The C library's locale is saved as well and set back at the end.
    const std::string cLocale = std::setlocale(LC_ALL, nullptr);
    qputenv("LC_ALL", "de_DE.UTF-8");
    qputenv("LC_TIME", "en_GB.UTF-8");
    qunsetenv("LC_NUMERIC");
    {
        // While it lives, LC_ALL is removed so it cannot override, and the categories Qt reads are
        // set to Japanese. applicationMade() gives back the user's values, including leaving
        // LC_NUMERIC unset.
        ProgramLocale locale;
        // What Qt reads while the application object is made.
        EXPECT_FALSE(qEnvironmentVariableIsSet("LC_ALL"));
        EXPECT_EQ(qgetenv("LC_TIME"), QByteArray("ja_JP.UTF-8"));
        EXPECT_EQ(qgetenv("LC_NUMERIC"), QByteArray("ja_JP.UTF-8"));
        locale.applicationMade();
        EXPECT_EQ(qgetenv("LC_ALL"), QByteArray("de_DE.UTF-8"));
        EXPECT_EQ(qgetenv("LC_TIME"), QByteArray("en_GB.UTF-8"));
        EXPECT_FALSE(qEnvironmentVariableIsSet("LC_NUMERIC"));
    }
    // Given up before the application object: back all the same.
    { ProgramLocale locale; }
    EXPECT_EQ(qgetenv("LC_TIME"), QByteArray("en_GB.UTF-8"));
    for (const auto& [name, value] : before) {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    std::setlocale(LC_ALL, cLocale.c_str());
    // The default QLocale is set back to Japanese, since the other tests in this program expect to
    // run under the program's locale.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
}

} // namespace
