/*
 * Checks that StaleTemporaries::remove deletes leftover temporaries only when they sit beside the
 * given targets, are old enough and are not held open, and that it returns the paths it deleted.
 * Each target is either an exact file name or a pattern such as *.sen. A temporary name is the
 * target name plus a dot and six letters or digits; a seventh character or a hyphen keeps it. A
 * file five seconds old is kept and one two minutes old goes. ownTargets must list the registry,
 * Henkaku.dat and the *.sen pattern in the program folder.
 */
#include "platform/StaleTemporaries.h"

#include "platform/AppInfo.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A file of the given age in seconds, its modification time set back.
std::unique_ptr<QFile> makeFile(const QString& path, int ageSeconds) {
    auto file = std::make_unique<QFile>(path);
    // Returns nullptr on a failed open or short write, so the caller's ASSERT names the case.
    if (!file->open(QIODevice::WriteOnly) || file->write(QByteArray(4096, 'x')) != 4096)
        return nullptr;
    // Flushed first so that close writes nothing more, which could move the modification time
    // forward again.
    file->flush();
    file->setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds),
                      QFileDevice::FileModificationTime);
    file->close();
    return file;
}

TEST(StaleTemporariesTest, RemovesOnlyOldUnheldTemporariesOfOurFiles) {
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    struct Case {
        const char* name;
        int ageSeconds;
        bool held;
        bool removed;
    };
    const Case cases[] = {
        {"Henkaku.dat.aBcDeF", 120, false, true},   // an orphan of a killed save
        {"registry.txt.Q1w2E3", 3600, false, true}, // the settings file's
        {"東京.sen.XyZabc", 120, false, true},      // a SEN file's, under any name
        {"Henkaku.dat.GhIjKl", 5, false, false},    // a save that may still be running
        {"Henkaku.dat.MnOpQr", 120, true, false},   // open in some process
        {"Henkaku.dat", 120, false, false},         // the file itself
        {"Henkaku.dat.bak", 120, false, false},     // someone else's names
        {"Henkaku.dat.aBcDeFg", 120, false, false}, {"Henkaku.dat.aBc-eF", 120, false, false},
        {"Other.dat.aBcDeF", 120, false, false},    {"notes.txt.aBcDeF", 120, false, false},
        {"東京.sen.lock", 120, false, false},
    };
    // These stay open through the first remove, and clearing the vector closes them.
    std::vector<std::unique_ptr<QFile>> held;
    for (const Case& c : cases) {
        auto file = makeFile(folder + QString::fromUtf8(c.name), c.ageSeconds);
        ASSERT_TRUE(file) << c.name;
        if (c.held) {
            ASSERT_TRUE(file->open(QIODevice::ReadOnly));
            held.push_back(std::move(file));
        }
    }

    const QStringList removed = StaleTemporaries::remove({folder + QStringLiteral("registry.txt"),
                                                          folder + QStringLiteral("Henkaku.dat"),
                                                          folder + QStringLiteral("*.sen")});

    for (const Case& c : cases) {
        const QString path = folder + QString::fromUtf8(c.name);
        EXPECT_EQ(QFile::exists(path), !c.removed) << c.name;
        EXPECT_EQ(removed.contains(path), c.removed) << c.name;
    }
    // Only the three cases marked removed are deleted.
    EXPECT_EQ(removed.size(), 3);

    // Once nobody holds it, the old one goes too.
    held.clear();
    // The released file is the only one newly due; the earlier three are already gone.
    EXPECT_EQ(StaleTemporaries::remove({folder + QStringLiteral("Henkaku.dat")}),
              QStringList{folder + QStringLiteral("Henkaku.dat.MnOpQr")});
}

TEST(StaleTemporariesTest, OwnTargetsAreTheProgramsFiles) {
    const QStringList targets = StaleTemporaries::ownTargets();
    EXPECT_TRUE(targets.contains(qEnvironmentVariable("ZENOV2_REGISTRY")));
    EXPECT_TRUE(targets.contains(AppInfo::programFolder() + QStringLiteral("Henkaku.dat")));
    EXPECT_TRUE(targets.contains(AppInfo::programFolder() + QStringLiteral("*.sen")));
}

} // namespace
