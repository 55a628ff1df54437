/*
 * Tests the settings store, which keeps registry-like keys and named values in one text file found
 * through ZENOV2_REGISTRY. It covers exact round trips of text, integers and booleans, lookup
 * regardless of case, and defaults for missing or malformed values. A damaged file is read as far
 * as possible and copied aside whole under a .damaged-* name, which takeDamagedCopy reports once.
 * A file that cannot be read is never rewritten in that run; writes give up once setLockWait runs
 * out, and reads never take the lock. Tests switch to fresh files through useStoreFile so damage
 * in one case does not carry into the next.
 */
#include "platform/SettingsStore.h"

#include "support/TestData.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Full key of the CPS section as sectionKey builds it; in the file such a section appears as a
// bracketed header ending in \CPS.
const QString kKey = SettingsStore::sectionKey(QStringLiteral("CPS"));

// Lists the copies set aside beside the store file, named after it with a .damaged- suffix
// followed by anything.
QStringList asideFiles() {
    const QFileInfo info(SettingsStore::filePath());
    return QDir(info.absolutePath()).entryList({info.fileName() + QStringLiteral(".damaged-*")});
}

TEST(SettingsStore, RoundTripKeepsTextExactly) {
    // Backslashes, quotes, CR LF, an equals sign, a tab and non-ASCII text must all survive, since
    // values are stored quoted, one per line.
    const QString tricky = QStringLiteral("a\\b \"quoted\"\r\nnext=line\t末尾");
    ASSERT_TRUE(SettingsStore::writeString(kKey, QStringLiteral("Text"), tricky));
    ASSERT_TRUE(SettingsStore::writeInteger(kKey, QStringLiteral("Top"), -17));
    ASSERT_TRUE(SettingsStore::writeBool(kKey, QStringLiteral("Flag"), true));
    // Value names may hold backslashes; the recent-file list relies on that.
    ASSERT_TRUE(SettingsStore::writeString(QStringLiteral("\\Software\\OpnFilHs\\OFH"),
                                           QStringLiteral("Software\\Tessel\\ZenoV2"),
                                           QStringLiteral("x")));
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
    // Only text that parses wholly as an int counts, with blanks at the ends trimmed. Anything
    // else returns the default 40, including a value too large for int.
    const Case cases[] = {{nullptr, 40},       {"", 40},   {"12x", 40}, {"1.5", 40}, {"abc", 40},
                          {"99999999999", 40}, {" 7 ", 7}, {"-3", -3},  {"0", 0}};
    for (const Case& c : cases) {
        // The value is deleted first, so each row starts from nothing, which the first row relies
        // on.
        SettingsStore::deleteValue(kKey, QStringLiteral("Top"));
        if (c.stored)
            SettingsStore::writeString(kKey, QStringLiteral("Top"), QString::fromUtf8(c.stored));
        EXPECT_EQ(SettingsStore::readInteger(kKey, QStringLiteral("Top"), 40), c.expected)
            << (c.stored ? c.stored : "(missing)");
    }
    // A string that is not a stored boolean reads as whatever default is passed, which asking
    // twice with opposite defaults shows.
    SettingsStore::writeString(kKey, QStringLiteral("B"), QStringLiteral("yes"));
    EXPECT_TRUE(SettingsStore::readBool(kKey, QStringLiteral("B"), true));
    EXPECT_FALSE(SettingsStore::readBool(kKey, QStringLiteral("B"), false));
}

TEST(SettingsStore, DamagedFileIsKeptAsideAndDefaultsApply) {
    const QByteArray garbage = "this is not a settings file\n[[[\n";
    // Garbage goes straight to the store's path without passing through the store, so the next
    // read meets it.
    ASSERT_TRUE(TestData::writeBytes(SettingsStore::filePath(), garbage));
    // A read is enough to find the damage and set the file aside.
    EXPECT_EQ(SettingsStore::readInteger(kKey, QStringLiteral("Top"), 40), 40);
    const QStringList aside = asideFiles();
    ASSERT_EQ(aside.size(), 1);
    const QString asidePath =
        QFileInfo(SettingsStore::filePath()).absolutePath() + u'/' + aside.first();
    EXPECT_EQ(TestData::readBytes(asidePath), garbage);
    // The program goes on and can store values again.
    ASSERT_TRUE(SettingsStore::writeInteger(kKey, QStringLiteral("Top"), 5));
    EXPECT_EQ(SettingsStore::readInteger(kKey, QStringLiteral("Top"), 40), 5);
}

TEST(SettingsStore, WritesFromSeparateSessionsAccumulate) {
    // Each call opens and closes the store, as a second process would.
    SettingsStore::writeString(kKey, QStringLiteral("Top"), QStringLiteral("1"));
    SettingsStore::writeString(SettingsStore::sectionKey(QStringLiteral("SysF")),
                               QStringLiteral("HCB"), QStringLiteral("2"));
    // Snapshot taken before the third write, to show that the write changed the file while the
    // earlier values stayed.
    const QByteArray before = TestData::readBytes(SettingsStore::filePath());
    SettingsStore::writeString(kKey, QStringLiteral("Left"), QStringLiteral("3"));
    EXPECT_EQ(SettingsStore::readString(kKey, QStringLiteral("Top")), QStringLiteral("1"));
    EXPECT_EQ(SettingsStore::readString(SettingsStore::sectionKey(QStringLiteral("SysF")),
                                        QStringLiteral("HCB")),
              QStringLiteral("2"));
    EXPECT_NE(before, TestData::readBytes(SettingsStore::filePath()));
    // No aside copy: the files the store writes itself are never taken as damaged.
    EXPECT_TRUE(asideFiles().isEmpty());
}

// Points the store at another file in the test's folder.
void useStoreFile(const QString& name) {
    // Keeps the folder of the current store file and replaces only the file name.
    const QString dir = QFileInfo(qEnvironmentVariable("ZENOV2_REGISTRY")).absolutePath();
    qputenv("ZENOV2_REGISTRY", (dir + u'/' + name).toLocal8Bit());
}

// A file the program finds in its place but cannot open.
struct UnreadableCase {
    const char* what;
    bool needsPermissions; // root reads files whatever their mode
    // make puts the unreadable thing at the path; makeReadable, when set, undoes that, so the test
    // can check the file was left as it was.
    std::function<void(const QString& path)> make;
    std::function<void(const QString& path)> makeReadable;
};

TEST(SettingsStore, FileThatCannotBeReadIsNeverReplacedInThatRun) {
    // A well-formed store file with a header line, one section and one value, which the run must
    // never overwrite.
    const QByteArray stored =
        "ZENOV2 SETTINGS 1\n\n[Software\\Tessel\\ZenoV2\\CPS]\n\"Top\"=\"7\"\n";
    // Kept outside the lambda so the socket can be closed after the loop.
    int socketFd = -1;
    const UnreadableCase cases[] = {
        {"no read permission", true,
         [&](const QString& path) {
             ASSERT_TRUE(TestData::writeBytes(path, stored));
             ASSERT_TRUE(QFile::setPermissions(path, QFile::WriteOwner));
         },
         [&](const QString& path) {
             QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
         }},
        {"a socket",
         false,
         [&](const QString& path) {
             socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             const QByteArray native = QFile::encodeName(path);
             // sun_path has a fixed size; the path must fit with room for a terminating zero,
             // which the zeroed address supplies.
             ASSERT_LT(std::size_t(native.size()), sizeof(address.sun_path));
             std::memcpy(address.sun_path, native.constData(), std::size_t(native.size()));
             // Binding creates a socket at the store path: something exists there, but it cannot
             // be opened as a regular file.
             ASSERT_EQ(::bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
         },
         {}},
    };
    int row = 0;
    for (const UnreadableCase& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsPermissions && ::geteuid() == 0)
            continue;
        // Each row gets its own file name, so a socket or mode left by one row cannot affect the
        // next.
        useStoreFile(QStringLiteral("unreadable-%1.txt").arg(row++));
        const QString path = SettingsStore::filePath();
        c.make(path);
        // The read fails and gives the default. From then on in this run, writes and createKey
        // refuse rather than replace the file.
        EXPECT_EQ(SettingsStore::readInteger(kKey, QStringLiteral("Top"), 40), 40);
        EXPECT_FALSE(SettingsStore::writeInteger(kKey, QStringLiteral("Top"), 5));
        EXPECT_FALSE(SettingsStore::createKey(SettingsStore::sectionKey(QStringLiteral("New"))));
        if (c.makeReadable) {
            // What the run read was nothing; storing it now would still lose the file.
            c.makeReadable(path);
            EXPECT_FALSE(SettingsStore::writeInteger(kKey, QStringLiteral("Top"), 5));
            EXPECT_EQ(TestData::readBytes(path), stored);
        } else {
            // The socket is still there: no regular file was written over it.
            EXPECT_FALSE(QFileInfo(path).isFile());
        }
        // An unreadable file is not a damaged one, so nothing is copied aside.
        EXPECT_TRUE(asideFiles().isEmpty());
    }
    if (socketFd >= 0)
        ::close(socketFd);
}

TEST(SettingsStore, LockNotObtainedInTimeIsAWriteFailure) {
    ASSERT_TRUE(SettingsStore::writeInteger(kKey, QStringLiteral("Top"), 7));
    // A short wait makes the blocked writes below fail quickly; 5000 is set back afterwards.
    SettingsStore::setLockWait(50);
    {
        QLockFile other(SettingsStore::filePath() + QStringLiteral(".lock"));
        // tryLock(0) takes the lock without waiting, the way another process holding it would.
        ASSERT_TRUE(other.tryLock(0));
        EXPECT_FALSE(SettingsStore::writeInteger(kKey, QStringLiteral("Top"), 5));
        EXPECT_FALSE(SettingsStore::deleteValue(kKey, QStringLiteral("Top")));
        // Reading needs no lock: the file is replaced whole or not at all.
        EXPECT_EQ(SettingsStore::readInteger(kKey, QStringLiteral("Top"), 40), 7);
    }
    SettingsStore::setLockWait(5000);
    EXPECT_EQ(SettingsStore::readInteger(kKey, QStringLiteral("Top"), 40), 7);
    // With the other lock released, a write succeeds again.
    EXPECT_TRUE(SettingsStore::writeInteger(kKey, QStringLiteral("Top"), 5));
}

// Start-up reads dozens of values: a read must not wait for, or make, a synced lock file.
TEST(SettingsStore, ReadsNeverWaitForTheLock) {
    ASSERT_TRUE(SettingsStore::writeInteger(kKey, QStringLiteral("Top"), 7));
    QLockFile other(SettingsStore::filePath() + QStringLiteral(".lock"));
    ASSERT_TRUE(other.tryLock(0));
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(SettingsStore::readInteger(kKey, QStringLiteral("Top"), 40), 7);
    EXPECT_TRUE(SettingsStore::keyExists(kKey));
    EXPECT_TRUE(SettingsStore::createKey(kKey)); // already there: nothing to write
    // A read that waited for the lock would take the whole lock wait; one second leaves room for
    // ordinary slowness.
    EXPECT_LT(clock.elapsed(), 1000);
}

// One value the damaged file should yield, looked up by section and name.
struct Expected {
    const char* section;
    const char* name;
    const char* value; // nullptr: lost with the damaged part
};

struct DamageCase {
    const char* what;
    QByteArray bytes;
    std::vector<Expected> values;
};

TEST(SettingsStore, DamagedFileKeepsWhatCanBeReadAndIsKeptAsideWhole) {
    // Building blocks for the damaged files: a well-formed CPS section with two values and a SysF
    // section with one.
    const QByteArray cps = "[Software\\Tessel\\ZenoV2\\CPS]\n\"Top\"=\"12\"\n\"Left\"=\"30\"\n";
    const QByteArray sysF = "\n[Software\\Tessel\\ZenoV2\\SysF]\n\"HCB\"=\"3\"\n";
    // Each case damages one spot, and only the values in that spot are lost; reading goes on at
    // the next line it can make sense of. A damaged section header loses the values under it,
    // which then belong to no section, while a damaged first line loses nothing.
    const DamageCase cases[] = {
        {"first line damaged",
         "ZENOV2 SETTI\n\n" + cps + sysF,
         {{"CPS", "Top", "12"}, {"CPS", "Left", "30"}, {"SysF", "HCB", "3"}}},
        {"one value line damaged",
         "ZENOV2 SETTINGS 1\n\n[Software\\Tessel\\ZenoV2\\CPS]\n\"Top\"=\"12\"\n\"Left=30\n"
         "\"Size\"=\"9\"\n" +
             sysF,
         {{"CPS", "Top", "12"},
          {"CPS", "Left", nullptr},
          {"CPS", "Size", "9"},
          {"SysF", "HCB", "3"}}},
        {"cut short",
         "ZENOV2 SETTINGS 1\n\n" + cps + "\n[Software\\Tessel\\ZenoV2\\SysF]\n\"HCB\"=\"3",
         {{"CPS", "Top", "12"}, {"CPS", "Left", "30"}, {"SysF", "HCB", nullptr}}},
        {"bytes that are not UTF-8",
         "ZENOV2 SETTINGS 1\n\n" + cps + "\"Name\"=\"\xff\xfe\"\n" + sysF,
         {{"CPS", "Top", "12"}, {"CPS", "Name", nullptr}, {"SysF", "HCB", "3"}}},
        {"section header damaged",
         "ZENOV2 SETTINGS 1\n\n[Software\\Tessel\\ZenoV2\\CPS\n\"Top\"=\"12\"\n" + sysF,
         {{"CPS", "Top", nullptr}, {"SysF", "HCB", "3"}}},
    };
    int row = 0;
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.what);
        useStoreFile(QStringLiteral("damaged-%1.txt").arg(row++));
        // Writing the bytes directly leaves the store to find the damage on its first read.
        ASSERT_TRUE(TestData::writeBytes(SettingsStore::filePath(), c.bytes));
        for (const Expected& e : c.values) {
            const auto text =
                SettingsStore::readString(SettingsStore::sectionKey(QString::fromLatin1(e.section)),
                                          QString::fromLatin1(e.name));
            if (e.value)
                EXPECT_EQ(text, QString::fromLatin1(e.value)) << e.section << " " << e.name;
            else
                EXPECT_FALSE(text) << e.section << " " << e.name;
        }
        const QStringList aside = asideFiles();
        ASSERT_EQ(aside.size(), 1);
        const QString asidePath =
            QFileInfo(SettingsStore::filePath()).absolutePath() + u'/' + aside.first();
        EXPECT_EQ(TestData::readBytes(asidePath), c.bytes);
        // takeDamagedCopy returns the aside copy's path once and then nothing, so the damage is
        // reported a single time.
        EXPECT_EQ(SettingsStore::takeDamagedCopy(), asidePath);
        EXPECT_FALSE(SettingsStore::takeDamagedCopy());

        // What was read stays through the next write, and nothing more is set aside.
        ASSERT_TRUE(SettingsStore::writeString(kKey, QStringLiteral("Extra"), QStringLiteral("1")));
        for (const Expected& e : c.values) {
            if (e.value) {
                EXPECT_EQ(SettingsStore::readString(
                              SettingsStore::sectionKey(QString::fromLatin1(e.section)),
                              QString::fromLatin1(e.name)),
                          QString::fromLatin1(e.value));
            }
        }
        EXPECT_EQ(asideFiles().size(), 1);
        EXPECT_FALSE(SettingsStore::takeDamagedCopy());
    }
}

} // namespace
