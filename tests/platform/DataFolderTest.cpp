/*
 * Tests how the data folder is chosen between the program folder and a per-user folder, and how a
 * first run fills the user folder. The first fixture builds either a build layout or an installed
 * layout inside a temporary directory, with read-only shipped files, and gives a user folder path
 * that does not exist yet; each of its tests constructs a DataFolder from those paths and a
 * writable flag. The later tests go through the static entry points instead. They steer the user
 * folder through XDG_DATA_HOME and replace the writability check, then restore both afterwards.
 */
#include "platform/DataFolder.h"

#include "platform/AppInfo.h"
#include "platform/StaleTemporaries.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// A program folder with shipped files, either the build layout (files beside the program)
// or the installed one (bin/ with ../share/zenov2), and a user folder not made yet.
class DataFolderTest : public testing::Test {
protected:
    // Returns the folder the program would run from, with a trailing slash. In the build layout,
    // root/build/ holds both the program and the shipped files. In the installed layout,
    // root/usr/bin/ is the program and a share folder beside bin holds the shipped files.
    QString makeProgram(bool installed) {
        const QString root = dir_.path() + u'/';
        const QString program =
            root + (installed ? QStringLiteral("usr/bin/") : QStringLiteral("build/"));
        const QString shipped = installed ? root + QStringLiteral("usr/share/zenov2/") : program;
        QDir().mkpath(program);
        QDir().mkpath(shipped);
        // One name is non-ASCII, so the copies must keep such names intact. The help file is
        // shipped too, yet the seeding test expects only three files, so seeding leaves the help
        // file behind.
        for (const char* name : {"Default.sen", "二十四山.sen", "Henkaku.dat", "ZENOV2.html"}) {
            const QString n = QString::fromUtf8(name);
            EXPECT_TRUE(TestData::writeBytes(shipped + n, "shipped " + QByteArray(name)));
            // Installed files are read-only; so is the copy QFile::copy makes.
            QFile::setPermissions(shipped + n, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                   QFileDevice::ReadOther);
        }
        return program;
    }
    // Lies inside the temporary directory, so no test touches the real home; the fixture itself
    // never creates it.
    QString userFolder() const { return dir_.path() + QStringLiteral("/home/zenov2/"); }

    QTemporaryDir dir_;
};

TEST_F(DataFolderTest, TheProgramFolderServesOnlyWhenItIsABuildFolderThatMayBeWritten) {
    struct Case {
        const char* what;
        bool installed;
        bool writable;
        bool usesUser;
    };
    // Only the first row keeps the program folder, which needs both a build layout and write
    // permission. An installed layout uses the user folder even when it could be written (last
    // row).
    const Case cases[] = {
        {"run from the build folder", false, true, false},
        {"a build folder that may not be written", false, false, true},
        {"installed, read-only", true, false, true},
        {"installed into a folder of the user's own", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString program = makeProgram(c.installed);
        const DataFolder folder(program, userFolder(), c.writable);
        EXPECT_EQ(folder.usesUserFolder(), c.usesUser);
        EXPECT_EQ(folder.path(), c.usesUser ? userFolder() : program);
        // Compared as canonical paths because the installed case reaches the share folder through
        // bin/.., which differs in text from the path makeProgram wrote.
        EXPECT_EQ(QDir(folder.shippedFolder()).canonicalPath(),
                  QDir(program + (c.installed ? "../share/zenov2" : "")).canonicalPath());
    }
}

TEST_F(DataFolderTest, FirstRunCopiesTheShippedLineSetsAndDeclinationsAsEditableFiles) {
    const DataFolder folder(makeProgram(true), userFolder(), false);
    // The installed, read-only layout sends the data to the user folder, which does not exist yet,
    // so seed() creates it and copies the line sets and declinations into it.
    const QStringList copied = folder.seed();
    EXPECT_EQ(QDir(userFolder()).entryList(QDir::Files, QDir::Name),
              (QStringList{"Default.sen", "Henkaku.dat", QStringLiteral("二十四山.sen")}));
    EXPECT_EQ(copied.size(), 3);
    EXPECT_EQ(TestData::readBytes(userFolder() + "Default.sen"), "shipped Default.sen");
    // The shipped files were read-only and the copy keeps that mode, so this shows seed() makes
    // the copies writable.
    EXPECT_TRUE(QFileInfo(userFolder() + "Henkaku.dat").isWritable());
}

TEST_F(DataFolderTest, AUserFolderThatExistsIsNeverSeededAgain) {
    const DataFolder folder(makeProgram(true), userFolder(), false);
    QDir().mkpath(userFolder());
    ASSERT_TRUE(TestData::writeBytes(userFolder() + "Default.sen", "mine"));
    // The folder already exists, so seed() copies nothing, even though Henkaku.dat is absent from
    // it.
    EXPECT_TRUE(folder.seed().isEmpty());
    EXPECT_EQ(TestData::readBytes(userFolder() + "Default.sen"), "mine");
    // A shipped file the user deleted stays deleted.
    EXPECT_FALSE(QFileInfo::exists(userFolder() + "Henkaku.dat"));
}

TEST_F(DataFolderTest, BuildSeedsNothingWhenTheProgramFolderServes) {
    const DataFolder folder(makeProgram(false), userFolder(), true);
    EXPECT_TRUE(folder.seed().isEmpty());
    // The build folder serves, so the user folder is not even created.
    EXPECT_FALSE(QFileInfo::exists(userFolder()));
}

TEST_F(DataFolderTest, PermissionsOfTheProgramFolderDecideByDefault) {
    // Root could write the folder whatever its mode, so the default check would keep the program
    // folder and the expectation would not hold.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes whatever the permissions say";
    const QString program = makeProgram(false);
    // Removes write permission from the build folder, so the default writability check, not an
    // injected one, sends the data to the user folder.
    QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    AppInfo::setProgramFolder(program);
    const QString user = dir_.path() + QStringLiteral("/xdg");
    const QByteArray oldXdg = qgetenv("XDG_DATA_HOME");
    // The per-user data location follows XDG_DATA_HOME, so pointing it into the temporary
    // directory keeps the real home untouched.
    qputenv("XDG_DATA_HOME", user.toLocal8Bit());
    EXPECT_TRUE(DataFolder::current().startsWith(user));
    qputenv("XDG_DATA_HOME", oldXdg);
    // Write permission comes back so the temporary directory's contents can be removed afterwards.
    QFile::setPermissions(program,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// The running program with a program folder it may not write: everything that reads or
// writes its files moves to the user's data folder, which the first use fills.
class RunningProgramDataFolder : public testing::Test {
protected:
    // XDG_DATA_HOME is set before anything asks for the standard paths. The writable check always
    // answers no, so DataFolder::current() takes the user folder whatever the real program
    // folder's permissions are.
    void SetUp() override {
        oldXdg_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", (xdg_.path() + u'/').toLocal8Bit());
        for (const char* name : {"Default.sen", "Henkaku.dat"})
            ASSERT_TRUE(TestData::installShipped(QString::fromUtf8(name)));
        DataFolder::setWritableCheck([](const QString&) { return false; });
    }
    void TearDown() override {
        // Clears the injected check and puts the environment back, so later tests see the
        // defaults.
        DataFolder::setWritableCheck({});
        qputenv("XDG_DATA_HOME", oldXdg_);
    }
    // The standard per-user data location, read under the XDG_DATA_HOME set in SetUp.
    QString user() const {
        return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + u'/';
    }

    QTemporaryDir xdg_;
    QByteArray oldXdg_;
};

TEST_F(RunningProgramDataFolder, IsTheUsersFolderSeededFromTheProgramFolder) {
    ASSERT_TRUE(user().startsWith(xdg_.path()));
    // The first call to current() both picks and seeds the user folder, so the copied bytes must
    // equal those in the program folder.
    EXPECT_EQ(DataFolder::current(), user());
    EXPECT_EQ(TestData::readBytes(user() + "Default.sen"),
              TestData::readBytes(AppInfo::programFolder() + "Default.sen"));
    EXPECT_TRUE(QFileInfo::exists(user() + "Henkaku.dat"));
    // The help is read where it was shipped; the sweep of stale temporaries looks where the
    // files are written.
    EXPECT_EQ(DataFolder::helpFilePath(), AppInfo::programFolder() + "ZENOV2.html");
    // ownTargets lists the files and patterns the sweep of stale temporaries checks; they follow
    // the data folder, not the program folder.
    const QStringList targets = StaleTemporaries::ownTargets();
    EXPECT_TRUE(targets.contains(user() + "Henkaku.dat"));
    EXPECT_TRUE(targets.contains(user() + "*.sen"));
    EXPECT_FALSE(targets.contains(AppInfo::programFolder() + "*.sen"));
}

} // namespace
