/*
 * Checks that installing Qt's Japanese catalogue turns Qt's built-in texts into Japanese: dialog
 * buttons, a line edit's context menu and the colour dialog's title. The test is skipped when the
 * catalogue file is absent.
 */
#include "platform/QtTranslations.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Qt's own texts speak Japanese once the catalogue is installed: buttons, the edits' menu
// and the dialogs the feedback seam opens.
TEST(QtTranslationsTest, QtsOwnTextsAreJapanese) {
    if (!QFileInfo::exists(QtTranslations::folder() + QStringLiteral("/qtbase_ja.qm")))
        GTEST_SKIP() << "qt6-translations-l10n is not installed";
    QTranslator* translator = QtTranslations::install(qApp);
    ASSERT_NE(translator, nullptr);
    // Removes and deletes the translator however the test exits, so the catalogue does not stay
    // installed after it.
    struct Uninstall {
        QTranslator* t;
        ~Uninstall() {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
    } uninstall{translator};

    QDialogButtonBox buttons(QDialogButtonBox::Yes | QDialogButtonBox::No |
                             QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Yes)->text(), QStringLiteral("はい(&Y)"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::No)->text(), QStringLiteral("いいえ(&N)"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));

    QLineEdit edit;
    // The caller owns the menu that createStandardContextMenu returns, hence the unique_ptr.
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << action->text();
    EXPECT_TRUE(texts.join(u'|').contains(QStringLiteral("元に戻す")))
        << texts.join(u'|').toStdString();

    QColorDialog colours;
    // The non-native dialog takes its title from Qt's catalogue; any text other than the English
    // one shows it was translated.
    colours.setOption(QColorDialog::DontUseNativeDialog);
    EXPECT_NE(colours.windowTitle(), QStringLiteral("Select Color"));
}

} // namespace
