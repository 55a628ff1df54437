// A damaged settings file: the program keeps what it can read and tells the user once, at
// start, where the whole file was kept.
#include "platform/StartNotice.h"
#include "app/MainWindow.h"
#include "platform/SettingsStore.h"
#include "support/ScriptedFeedback.h"
#include "support/TestData.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// The compass section reads well; the tools section below it is cut short.
const char* const DamagedSettings = "ZENOV2 SETTINGS 1\n"
                                    "\n"
                                    "[Software\\Tessel\\ZenoV2\\CPS]\n"
                                    "\"Left\"=\"150\"\n"
                                    "\"Top\"=\"90\"\n"
                                    "\n"
                                    "[Software\\Tessel\\ZenoV2\\Tool]\n"
                                    "\"SG1\"=\"Editor,ka";

// The settings file is written before the window is constructed so the window reads it; the intact
// compass section must still load, and the notice must wait for StartNotice::show.
TEST(StartNotice, DamagedSettingsAreReportedOnceWithWhereTheFileWasKept) {
    for (const char* name : {"Default.sen", "Henkaku.dat"})
        ASSERT_TRUE(TestData::installShipped(QString::fromUtf8(name)));
    ASSERT_TRUE(TestData::writeBytes(SettingsStore::filePath(), DamagedSettings));
    ScriptedFeedback feedback;
    MainWindow win;
    EXPECT_EQ(win.compassClientPos(), QPoint(150, 90));
    // Constructing the window records no message, even though the file is damaged.
    EXPECT_TRUE(feedback.messages().isEmpty());

    StartNotice::show(&win);
    const QFileInfo store(SettingsStore::filePath());
    // The whole damaged file is kept beside the settings file, under its name plus ".damaged-" and
    // a suffix; exactly one such copy must exist after the first show.
    const QStringList kept =
        QDir(store.absolutePath()).entryList({store.fileName() + QStringLiteral(".damaged-*")});
    ASSERT_EQ(kept.size(), 1);
    ASSERT_EQ(feedback.count(QStringLiteral("message")), 1);
    const QString text = feedback.messages().first();
    EXPECT_TRUE(text.startsWith(QStringLiteral("設定ファイルが壊れていました。")))
        << text.toStdString();
    // The message carries the full path of that copy, and the copy holds the original bytes
    // unchanged.
    EXPECT_TRUE(text.contains(store.absolutePath() + u'/' + kept.first())) << text.toStdString();
    EXPECT_EQ(TestData::readBytes(store.absolutePath() + u'/' + kept.first()), DamagedSettings);

    // A second show finds nothing new to report, so the count of messages stays at one.
    StartNotice::show(&win);
    EXPECT_EQ(feedback.count(QStringLiteral("message")), 1);
}

TEST(StartNotice, SoundSettingsSayNothing) {
    TestData::installShipped(QStringLiteral("Default.sen"));
    TestData::installShipped(QStringLiteral("Henkaku.dat"));
    // A file written by SettingsStore itself reads without damage, so show stays silent.
    ASSERT_TRUE(SettingsStore::writeInteger(SettingsStore::sectionKey(QStringLiteral("CPS")),
                                            QStringLiteral("Top"), 90));
    ScriptedFeedback feedback;
    MainWindow win;
    StartNotice::show(&win);
    EXPECT_TRUE(feedback.messages().isEmpty());
}

} // namespace
