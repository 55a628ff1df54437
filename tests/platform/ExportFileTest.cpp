#include "platform/ExportFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool makeAged(const QString& path, int ageSeconds) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(4096, 'x')) != 4096)
        return false;
    file.close();
    return file.open(QIODevice::Append) &&
           file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds),
                            QFileDevice::FileModificationTime);
}

QStringList filesIn(const QTemporaryDir& dir) {
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

// An export killed between writing and renaming leaves its temporary; the next export into
// that folder removes it, but nothing that may still be written or that is not an export's.
TEST(ExportFileTest, NextExportSweepsTheFoldersLeftovers) {
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    struct Case {
        const char* name;
        int ageSeconds;
        bool kept;
    } cases[] = {
        {"out.png.zenov2-export-aB3dE5", 120, false}, // a killed export's
        {"図面.bmp.zenov2-export-Zz9yX8", 3600, false},
        {"out.png.zenov2-export-Qw3rT5", 5, true}, // one that may still be written
        {"out.png.aB3dE5", 120, true},             // a settings save's: not swept here
        {"out.png.zenov2-export-aB3", 120, true},  // other names
        {"out.png.zenov2-export-aB3dE5.txt", 120, true},
        {"out.png", 120, true},
    };
    for (const Case& c : cases)
        ASSERT_TRUE(makeAged(folder + QString::fromUtf8(c.name), c.ageSeconds)) << c.name;

    ExportFile file(folder + QStringLiteral("next.pdf"));
    ASSERT_TRUE(file.open());
    EXPECT_TRUE(file.temporaryName().startsWith(folder + "next.pdf.zenov2-export-"));
    ASSERT_EQ(file.write("%PDF"), 4);
    ASSERT_TRUE(file.commit());

    for (const Case& c : cases)
        EXPECT_EQ(QFile::exists(folder + QString::fromUtf8(c.name)), c.kept) << c.name;
    EXPECT_EQ(contents(folder + "next.pdf"), "%PDF");
}

// The target changes only on a commit; a cancel (from any thread) or a failure leaves it as
// it was and no temporary beside it.
TEST(ExportFileTest, TargetChangesOnlyOnCommit) {
    QTemporaryDir dir;
    const QString target = dir.path() + QStringLiteral("/out.bmp");
    ASSERT_TRUE(makeAged(target, 0));
    const QByteArray before = contents(target);
    enum class End { Cancel, CancelAfterWrite, Destroy };
    for (End end : {End::Cancel, End::CancelAfterWrite, End::Destroy}) {
        {
            ExportFile file(target);
            ASSERT_TRUE(file.open());
            EXPECT_EQ(file.write("new"), 3);
            if (end != End::Destroy) {
                file.cancel();
                if (end == End::CancelAfterWrite)
                    EXPECT_EQ(file.write("more"), -1);
                EXPECT_FALSE(file.commit());
            }
        }
        EXPECT_EQ(contents(target), before) << int(end);
        EXPECT_EQ(filesIn(dir), QStringList{"out.bmp"}) << int(end);
    }

    // No folder, or a folder in the way: nothing opens.
    EXPECT_FALSE(ExportFile(dir.path() + QStringLiteral("/no/such/out.bmp")).open());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("busy.bmp")));
    EXPECT_FALSE(ExportFile(dir.path() + QStringLiteral("/busy.bmp")).open());
    EXPECT_EQ(filesIn(dir), QStringList{"out.bmp"});
}

// A replaced file keeps its permissions; through a link, the linked file is replaced.
TEST(ExportFileTest, ReplacesTheLinkedFileAndKeepsItsPermissions) {
    QTemporaryDir dir;
    const QString real = dir.path() + QStringLiteral("/real.png");
    const QString link = dir.path() + QStringLiteral("/link.png");
    ASSERT_TRUE(makeAged(real, 0));
    ASSERT_TRUE(
        QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    ASSERT_TRUE(QFile::link(real, link));

    ExportFile file(link);
    ASSERT_TRUE(file.open());
    ASSERT_EQ(file.write("png"), 3);
    ASSERT_TRUE(file.commit());

    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(contents(real), "png");
    EXPECT_EQ(QFile::permissions(real) & 0x7077, // owner, group and others
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
}
