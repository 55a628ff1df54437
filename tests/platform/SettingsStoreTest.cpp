#include "platform/SettingsStore.h"

#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

const QString kKey = SettingsStore::sectionKey(QStringLiteral("CPS"));

QStringList asideFiles() {
    const QFileInfo info(SettingsStore::filePath());
    return QDir(info.absolutePath()).entryList({info.fileName() + QStringLiteral(".damaged-*")});
}

TEST(SettingsStore, RoundTripKeepsTextExactly) {
    const QString tricky = QStringLiteral("a\\b \"quoted\"\r\nnext=line\t末尾");
    ASSERT_TRUE(SettingsStore::writeString(kKey, QStringLiteral("Text"), tricky));
    ASSERT_TRUE(SettingsStore::writeInteger(kKey, QStringLiteral("Top"), -17));
    ASSERT_TRUE(SettingsStore::writeBool(kKey, QStringLiteral("Flag"), true));
    // Value names may hold backslashes; the recent-file list relies on that.
    ASSERT_TRUE(SettingsStore::writeString(QStringLiteral("\\Software\\OpnFilHs\\OFH"),
                                           QStringLiteral("Software\\Tessel\\ZenoV2"), QStringLiteral("x")));
    EXPECT_EQ(SettingsStore::readString(kKey, QStringLiteral("Text")), tricky);
    EXPECT_EQ(SettingsStore::readInteger(kKey, QStringLiteral("Top"), 0), -17);
    EXPECT_TRUE(SettingsStore::readBool(kKey, QStringLiteral("Flag"), false));
    EXPECT_EQ(SettingsStore::readString(QStringLiteral("Software\\OpnFilHs\\OFH"),
                                        QStringLiteral("Software\\Tessel\\ZenoV2")),
              QStringLiteral("x"));
    // Keys and names compare without regard to case, like the registry.
    EXPECT_EQ(SettingsStore::readInteger(kKey.toUpper(), QStringLiteral("top"), 0), -17);
}

TEST(SettingsStore, MissingAndMalformedValuesReadAsDefault) {
    struct Case {
        const char* stored; // nullptr: not stored
        int expected;
    };
    const Case cases[] = {{nullptr, 40}, {"", 40}, {"12x", 40}, {"1.5", 40}, {"abc", 40},
                          {"99999999999", 40}, {" 7 ", 7}, {"-3", -3}, {"0", 0}};
    for (const Case& c : cases) {
        SettingsStore::deleteValue(kKey, QStringLiteral("Top"));
        if (c.stored)
            SettingsStore::writeString(kKey, QStringLiteral("Top"), QString::fromUtf8(c.stored));
        EXPECT_EQ(SettingsStore::readInteger(kKey, QStringLiteral("Top"), 40), c.expected)
            << (c.stored ? c.stored : "(missing)");
    }
    SettingsStore::writeString(kKey, QStringLiteral("B"), QStringLiteral("yes"));
    EXPECT_TRUE(SettingsStore::readBool(kKey, QStringLiteral("B"), true));
    EXPECT_FALSE(SettingsStore::readBool(kKey, QStringLiteral("B"), false));
}

TEST(SettingsStore, DamagedFileIsKeptAsideAndDefaultsApply) {
    const QByteArray garbage = "this is not a settings file\n[[[\n";
    ASSERT_TRUE(TestData::writeBytes(SettingsStore::filePath(), garbage));
    EXPECT_EQ(SettingsStore::readInteger(kKey, QStringLiteral("Top"), 40), 40);
    const QStringList aside = asideFiles();
    ASSERT_EQ(aside.size(), 1);
    const QString asidePath = QFileInfo(SettingsStore::filePath()).absolutePath() + u'/' + aside.first();
    EXPECT_EQ(TestData::readBytes(asidePath), garbage);
    // The program goes on and can store values again.
    ASSERT_TRUE(SettingsStore::writeInteger(kKey, QStringLiteral("Top"), 5));
    EXPECT_EQ(SettingsStore::readInteger(kKey, QStringLiteral("Top"), 40), 5);
}

TEST(SettingsStore, WritesFromSeparateSessionsAccumulate) {
    // Each call opens and closes the store, as a second process would.
    SettingsStore::writeString(kKey, QStringLiteral("Top"), QStringLiteral("1"));
    SettingsStore::writeString(SettingsStore::sectionKey(QStringLiteral("SysF")), QStringLiteral("HCB"),
                               QStringLiteral("2"));
    const QByteArray before = TestData::readBytes(SettingsStore::filePath());
    SettingsStore::writeString(kKey, QStringLiteral("Left"), QStringLiteral("3"));
    EXPECT_EQ(SettingsStore::readString(kKey, QStringLiteral("Top")), QStringLiteral("1"));
    EXPECT_EQ(SettingsStore::readString(SettingsStore::sectionKey(QStringLiteral("SysF")), QStringLiteral("HCB")),
              QStringLiteral("2"));
    EXPECT_NE(before, TestData::readBytes(SettingsStore::filePath()));
    EXPECT_TRUE(asideFiles().isEmpty());
}

} // namespace
