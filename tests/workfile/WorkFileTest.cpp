// The work file: what a saved work reads back as, and the files it refuses.
#include "workfile/WorkFile.h"
#include "lines/LineTableModel.h"
#include "plan/PictureLimits.h"
#include "plan/PictureReader.h"
#include "support/PictureFixtures.h"
#include "support/TestData.h"
#include "work/WorkModel.h"
#include "workfile/WorkDocument.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// A work with something other than its default in every value it holds.
void fillWork(WorkModel& work) {
    work.setCentre(QPointF(12.25, 30.5));
    work.setCentreLocked(true);
    work.setPrintSettings({QStringLiteral("山田邸"), QStringLiteral("佐藤"),
                           QStringLiteral("玄関は北東\n次回は秋"), PaperScale::Actual});
    work.setNorthOffset(-17);
    work.setDeclinationText(QStringLiteral("-7.3"));
    work.setPlaceEntry(QStringLiteral("東京/-7.3"));
    work.setDeclinationOrigin(
        {true, {35.5L, 139.25L}, QStringLiteral("wmm2025"), QDate(2026, 12, 17)});
    work.setLineSetName(QStringLiteral("二十四山.sen"));
    work.setDefaultLineColor(QColor(10, 20, 30));
    QFont font(QStringLiteral("IPAGothic"), 13);
    font.setBold(true);
    work.setLabelFont(font);
    work.setLabel1Color(QColor(200, 0, 0));
    work.setLabel2Color(QColor(0, 0, 200));
    // Row 0 holds column names; rows 1 and 98 put values near both ends of the table.
    work.lineTable().setCell(0, 1, QStringLiteral("角度"));
    work.lineTable().setCell(1, 1, QStringLiteral("15"));
    work.lineTable().setCell(1, 2, QStringLiteral("子"));
    work.lineTable().setCell(1, 4, QStringLiteral("255"));
    work.lineTable().setCell(98, 3, QStringLiteral("末"));
    work.setCompassTopLeft(QPoint(101, 7));
    work.setCompassSize(120);
    work.setCompassShown(false);
    work.setDrawing(false);
    // The mass point is left empty, so an unset point must also read back unset.
    CentrePoints points;
    points.median = QPointF(20, 21);
    points.box = QPointF(22.5, 23.5);
    work.setOutline({QPointF(1, 2), QPointF(40.5, 2), QPointF(40.5, 33)}, points);
    work.setCentreMethod(CentreMethod::Box);
    work.setOutlineShown(false);
    work.setMarks(
        {{QStringLiteral("玄関"), QPointF(12.5, 3)}, {QStringLiteral("神棚"), QPointF(30, 20)}});
    work.setMarksShown(false);
}

// Compares every value the work shows; the table is compared cell by cell over Rows × Columns so
// that a failure names its row and column.
void expectSameWork(const WorkModel& a, const WorkModel& b) {
    EXPECT_EQ(a.plan(), b.plan());
    EXPECT_EQ(a.planSource(), b.planSource());
    EXPECT_EQ(a.planTurn(), b.planTurn());
    EXPECT_EQ(a.centre(), b.centre());
    EXPECT_EQ(a.centreLocked(), b.centreLocked());
    EXPECT_EQ(a.northOffset(), b.northOffset());
    EXPECT_EQ(a.declinationText(), b.declinationText());
    EXPECT_EQ(a.placeEntry(), b.placeEntry());
    EXPECT_EQ(a.lineSetName(), b.lineSetName());
    EXPECT_EQ(a.defaultLineColor(), b.defaultLineColor());
    EXPECT_EQ(a.labelFont(), b.labelFont());
    EXPECT_EQ(a.label1Color(), b.label1Color());
    EXPECT_EQ(a.label2Color(), b.label2Color());
    for (int row = 0; row < LineTableModel::Rows; ++row)
        for (int col = 0; col < LineTableModel::Columns; ++col)
            EXPECT_EQ(a.lineTable().cell(row, col), b.lineTable().cell(row, col))
                << row << "," << col;
    EXPECT_EQ(a.compassTopLeft(), b.compassTopLeft());
    EXPECT_EQ(a.compassSize(), b.compassSize());
    EXPECT_EQ(a.compassShown(), b.compassShown());
    EXPECT_EQ(a.drawing(), b.drawing());
    EXPECT_EQ(a.outline(), b.outline());
    EXPECT_EQ(a.centrePoints().median, b.centrePoints().median);
    EXPECT_EQ(a.centrePoints().mass, b.centrePoints().mass);
    EXPECT_EQ(a.centrePoints().box, b.centrePoints().box);
    EXPECT_EQ(a.centreMethod(), b.centreMethod());
    EXPECT_EQ(a.outlineShown(), b.outlineShown());
    EXPECT_EQ(a.declinationOrigin(), b.declinationOrigin());
    EXPECT_EQ(a.marks(), b.marks());
    EXPECT_EQ(a.marksShown(), b.marksShown());
    EXPECT_EQ(a.scale(), b.scale());
    EXPECT_EQ(a.straightening(), b.straightening());
    EXPECT_EQ(a.sourcePlan(), b.sourcePlan());
    EXPECT_EQ(a.printSettings(), b.printSettings());
}

// Reads the picture with the page choice, the default one for pictures that are not PDF; on a
// failed read the work is left as it was and false is returned, otherwise the plan is set with the
// source the read gives for this file.
bool setPlanFromFile(WorkModel& work, const QString& fileName,
                     const PictureReader::PageChoice& choice = {}) {
    const PictureReader::ReadResult read = PictureReader::readPicture(fileName, choice);
    if (!read.ok())
        return false;
    work.setPlan(read.image, read.source(fileName));
    return true;
}

// Runs SQL on a work file as another program would.
void alter(const QString& fileName, const QStringList& statements) {
    {
        // A named connection of its own, apart from any other connection in the process.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "alter");
        db.setDatabaseName(fileName);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        for (const QString& sql : statements)
            ASSERT_TRUE(query.exec(sql)) << sql.toStdString();
        db.close();
    }
    // The block has ended, so the database and query objects are gone before the connection is
    // removed, as Qt needs.
    QSqlDatabase::removeDatabase("alter");
}

} // namespace

// For each kind of plan the work is saved, the plan file spoiled, and the work read back, then
// saved and read once more.
TEST(WorkFile, SavedWorkReadsBackWholeAfterThePlanFileIsGone) {
    QTemporaryDir dir;
    const QImage picture = PictureFixtures::halves(QSize(64, 48), Qt::red, Qt::blue);
    // A two-page PDF: 72 × 72 points and 144 × 72 points.
    const QByteArray pdf = PictureFixtures::pdf(
        {{QSizeF(72, 72), QColor(Qt::green)}, {QSizeF(144, 72), QColor(Qt::yellow)}});
    struct Case {
        const char* name;
        QByteArray bytes; // empty: a pasted plan
        PictureReader::PageChoice choice;
    };
    // Case {1, 96} takes page 1, the second page, at 96 dpi: 144 × 96 / 72 = 192 by 72 × 96 / 72 =
    // 96 pixels, the size checked below.
    const Case cases[] = {
        {"plan.png", PictureFixtures::encoded(picture, "png"), {}},
        {"plan.bmp", TestData::bmpBytes(picture), {}},
        {"plan.jpg", PictureFixtures::encoded(picture, "jpeg"), {}},
        {"plan.pdf", pdf, {1, 96}},
        {"", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString planFile = dir.filePath(QString::fromUtf8(c.name));
        WorkModel work;
        // No bytes means a pasted plan with no source file, so planFile is never written.
        if (c.bytes.isEmpty()) {
            work.setPlan(picture, {});
        } else {
            ASSERT_TRUE(TestData::writeBytes(planFile, c.bytes));
            ASSERT_TRUE(setPlanFromFile(work, planFile, c.choice));
        }
        fillWork(work);
        const QString workFile = dir.filePath(QStringLiteral("house.zenov2"));
        // save and open return an empty string on success and a message otherwise.
        ASSERT_EQ(WorkFile::save(work, workFile), QString());
        // The plan file changes after the save: the work keeps what it read.
        if (!c.bytes.isEmpty()) {
            // Bytes that are no picture, so a read-back that went to the plan file could not give
            // the same plan.
            ASSERT_TRUE(TestData::writeBytes(planFile, "gone"));
        }

        WorkModel read;
        ASSERT_EQ(WorkFile::open(read, workFile), QString());
        expectSameWork(work, read);
        if (QByteArray(c.name).endsWith(".pdf")) {
            EXPECT_EQ(read.planSource().pdfPage, 1);
            EXPECT_EQ(read.planSource().pdfDpi, 96);
            EXPECT_EQ(read.plan().size(), QSize(192, 96));
        }
        // Saved again, the plan keeps its own bytes.
        ASSERT_EQ(WorkFile::save(read, workFile), QString());
        WorkModel again;
        ASSERT_EQ(WorkFile::open(again, workFile), QString());
        expectSameWork(work, again);
    }
}

TEST(WorkFile, ATurnedPlanReadsBackTurnedWithItsPoints) {
    QTemporaryDir dir;
    const QImage picture = PictureFixtures::halves(QSize(40, 24), Qt::red, Qt::blue);
    const QString planFile = dir.filePath(QStringLiteral("plan.png"));
    ASSERT_TRUE(TestData::writeBytes(planFile, PictureFixtures::encoded(picture, "png")));
    // Both a pasted plan and one read from a file, each at turns 0 to 3.
    for (bool pasted : {false, true}) {
        for (int turn = 0; turn < 4; ++turn) {
            SCOPED_TRACE(testing::Message() << (pasted ? "pasted" : "file") << " turn " << turn);
            WorkModel work;
            if (pasted)
                work.setPlan(picture, {});
            else
                ASSERT_TRUE(setPlanFromFile(work, planFile));
            fillWork(work);
            // Turned after fillWork, so the centre, outline and marks set there must come back
            // turned with the plan.
            work.turnPlan(turn);
            const QString workFile = dir.filePath(QStringLiteral("turned.zenov2"));
            ASSERT_EQ(WorkFile::save(work, workFile), QString());
            WorkModel read;
            ASSERT_EQ(WorkFile::open(read, workFile), QString());
            expectSameWork(work, read);
            // What is stored is the plan as it came; turned back, it is that picture again.
            read.turnPlan(-turn);
            // Both sides are brought to one format, so only the pixels are compared.
            EXPECT_EQ(read.plan().convertToFormat(QImage::Format_RGB32),
                      picture.convertToFormat(QImage::Format_RGB32));
        }
    }
}

TEST(WorkFile, AWorkSavedBeforePlansCouldTurnReadsUnturned) {
    QTemporaryDir dir;
    WorkModel work;
    work.setPlan(PictureFixtures::halves(QSize(30, 20), Qt::white, Qt::black), {});
    fillWork(work);
    const QString workFile = dir.filePath(QStringLiteral("old.zenov2"));
    ASSERT_EQ(WorkFile::save(work, workFile), QString());
    // Removing the plan_turn key makes the file look like one written before turns were kept.
    alter(workFile, {"DELETE FROM work WHERE key = 'plan_turn'"});
    WorkModel read;
    // The reading work starts turned by 1, so open must set the turn back to 0 rather than keep
    // it.
    read.setPlan(work.plan(), {});
    read.turnPlan(1);
    ASSERT_EQ(WorkFile::open(read, workFile), QString());
    expectSameWork(work, read);
    EXPECT_EQ(read.planTurn(), 0);
}

TEST(WorkFile, AStraightenedPlanWithAScaleReadsBackFromTheFilesBytes) {
    QTemporaryDir dir;
    const QImage photo = PictureFixtures::halves(QSize(120, 90), Qt::red, Qt::blue);
    const QString planFile = dir.filePath(QStringLiteral("photo.png"));
    ASSERT_TRUE(TestData::writeBytes(planFile, PictureFixtures::encoded(photo, "png")));
    for (const bool pasted : {false, true}) {
        SCOPED_TRACE(pasted ? "pasted" : "from a file");
        WorkModel work;
        if (pasted)
            work.setPlan(photo, {});
        else
            ASSERT_TRUE(setPlanFromFile(work, planFile));
        fillWork(work);
        // The scale is set before straightening, so it must follow the plan through it.
        work.setScale({true, QPointF(10.25, 20), QPointF(70, 20), 3640});
        // straighten returns an empty string on success; it takes four corners on the photo and
        // the size {297, 210} for the result.
        ASSERT_EQ(
            work.straighten({QPointF(10, 5), QPointF(110, 12), QPointF(105, 80), QPointF(4, 85)},
                            {297, 210}),
            QString());
        const QString workFile = dir.filePath(QStringLiteral("straight.zenov2"));
        ASSERT_EQ(WorkFile::save(work, workFile), QString());
        WorkModel read;
        ASSERT_EQ(WorkFile::open(read, workFile), QString());
        expectSameWork(work, read);
        // The source plan keeps the photo's 120 × 90 size beside the straightened plan.
        EXPECT_EQ(read.sourcePlan().size(), photo.size());
    }
}

// The version in the file's header (SQLite's user_version).
static int storedVersion(const QString& workFile) {
    QFile file(workFile);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray head = file.read(100);
    return head.size() < 100 ? -1 : qFromBigEndian<qint32>(head.constData() + 60);
}

TEST(WorkFile, AStraightenedPlanTurnedAfterwardsReadsBackWithTheNewerVersion) {
    QTemporaryDir dir;
    const QImage photo = PictureFixtures::halves(QSize(120, 90), Qt::red, Qt::blue);
    const QString workFile = dir.filePath(QStringLiteral("work.zenov2"));
    struct Case {
        bool straighten;
        int turn;
        int version; // an older program must not read a plan it would show wrongly
    };
    // Version 1 for a plain plan; a turn, a straightening, or both raise it to 2.
    for (const Case& c :
         {Case{false, 0, 1}, Case{false, 3, 2}, Case{true, 0, 2}, Case{true, 1, 2}}) {
        SCOPED_TRACE(testing::Message() << "straighten " << c.straighten << " turn " << c.turn);
        WorkModel work;
        work.setPlan(photo, {});
        fillWork(work);
        work.setScale({true, QPointF(10.25, 20), QPointF(70, 20), 3640});
        if (c.straighten)
            ASSERT_EQ(work.straighten(
                          {QPointF(10, 5), QPointF(110, 12), QPointF(105, 80), QPointF(4, 85)},
                          {297, 210}),
                      QString());
        work.turnPlan(c.turn);
        ASSERT_EQ(WorkFile::save(work, workFile), QString());
        // Read from the header itself, not through WorkFile.
        EXPECT_EQ(storedVersion(workFile), c.version);
        WorkModel read;
        ASSERT_EQ(WorkFile::open(read, workFile), QString());
        expectSameWork(work, read);
        EXPECT_EQ(read.planTurn(), c.turn);
    }
}

TEST(WorkFile, BadScaleOrStraighteningKeysAreADamagedFile) {
    QTemporaryDir dir;
    const QString planFile = dir.filePath(QStringLiteral("photo.png"));
    ASSERT_TRUE(TestData::writeBytes(
        planFile,
        PictureFixtures::encoded(PictureFixtures::halves({60, 40}, Qt::red, Qt::blue), "png")));
    const QString workFile = dir.filePath(QStringLiteral("bad.zenov2"));
    // Three bad scales: three numbers, four numbers with zero millimetres, and a non-number; then
    // corners with no size, and crossed corners with a size.
    const QStringList bad[] = {
        {"INSERT INTO work VALUES ('scale_points', '1,2,3')",
         "INSERT INTO work VALUES ('scale_mm', 10)"},
        {"INSERT INTO work VALUES ('scale_points', '1,2,3,4')",
         "INSERT INTO work VALUES ('scale_mm', 0)"},
        {"INSERT INTO work VALUES ('scale_points', '1,2,3,x')",
         "INSERT INTO work VALUES ('scale_mm', 5)"},
        {"INSERT INTO work VALUES ('straighten_corners', '0,0,50,0,50,30,0,30')"},
        // Crossed corners cannot make the plan the work was saved with.
        {"INSERT INTO work VALUES ('straighten_corners', '0,0,50,30,50,0,0,30')",
         "INSERT INTO work VALUES ('straighten_size', '210,297')"},
    };
    for (const QStringList& statements : bad) {
        SCOPED_TRACE(statements.join(u' ').toStdString());
        WorkModel work;
        // The plan comes from a file, so each bad set sits beside real plan bytes.
        ASSERT_TRUE(setPlanFromFile(work, planFile));
        ASSERT_EQ(WorkFile::save(work, workFile), QString());
        alter(workFile, statements);
        WorkModel read;
        // Each is refused with the damaged message for this path, and no plan is taken.
        EXPECT_EQ(WorkFile::open(read, workFile), WorkFile::damagedMessage(workFile));
        EXPECT_TRUE(read.plan().isNull());
    }
}

TEST(WorkFile, AWorkWithoutPlanOrOutlineReadsBack) {
    QTemporaryDir dir;
    WorkModel work;
    work.setNorthOffset(5);
    const QString workFile = dir.filePath(QStringLiteral("empty.zenov2"));
    ASSERT_EQ(WorkFile::save(work, workFile), QString());
    WorkModel read;
    // The reading work holds a plan and an outline beforehand; open must clear both rather than
    // keep them.
    read.setPlan(QImage(4, 4, QImage::Format_RGB32), {});
    read.setOutline({QPointF(1, 1), QPointF(2, 2)}, {});
    ASSERT_EQ(WorkFile::open(read, workFile), QString());
    EXPECT_TRUE(read.plan().isNull());
    EXPECT_TRUE(read.outline().isEmpty());
    EXPECT_EQ(read.northOffset(), 5);
}

TEST(WorkFile, AWorkSavedWithoutPrintSettingsOpensWithTheDefaults) {
    QTemporaryDir dir;
    WorkModel work;
    fillWork(work);
    const QString workFile = dir.filePath(QStringLiteral("older.zenov2"));
    ASSERT_EQ(WorkFile::save(work, workFile), QString());
    // Drops every key that starts with print_, as a file made before print settings would lack
    // them.
    alter(workFile, {"DELETE FROM work WHERE key LIKE 'print_%'"});
    WorkModel read;
    // Settings held beforehand must give way to the defaults.
    read.setPrintSettings({QStringLiteral("前の件名"), {}, {}, PaperScale::Actual});
    ASSERT_EQ(WorkFile::open(read, workFile), QString());
    EXPECT_EQ(read.printSettings(), PrintSettings{});
    // The rest still reads: -17 is fillWork's north offset.
    EXPECT_EQ(read.northOffset(), -17);
}

TEST(WorkFile, BadFilesNameTheFileAndChangeNothing) {
    QTemporaryDir dir;
    const QImage picture = PictureFixtures::halves(QSize(16, 8), Qt::white, Qt::black);
    WorkModel good;
    good.setPlan(picture, {});
    fillWork(good);
    const QString goodFile = dir.filePath(QStringLiteral("good.zenov2"));
    ASSERT_EQ(WorkFile::save(good, goodFile), QString());
    // The good file's bytes, which most cases copy and then spoil.
    const QByteArray goodBytes = TestData::readBytes(goodFile);

    struct Case {
        const char* name;
        std::function<void(const QString&)> make;
        QString expected; // what the message says beside the file's name
    };
    const auto copyGood = [&](const QString& f) {
        ASSERT_TRUE(TestData::writeBytes(f, goodBytes));
    };
    // The garbage, cut and noise files are not whole databases; the others are SQLite files
    // refused for what they hold or for their version, and the last is no file at all.
    const Case cases[] = {
        {"garbage.zenov2", [](const QString& f) { TestData::writeBytes(f, "not a database"); },
         QStringLiteral("壊れている")},
        {"cut.zenov2",
         [&](const QString& f) { TestData::writeBytes(f, goodBytes.left(goodBytes.size() / 2)); },
         QStringLiteral("壊れている")},
        {"noise.zenov2",
         [&](const QString& f) {
             // Every seventh byte from offset 4096 is flipped with XOR 0x5A, which changes each
             // byte it touches while the first 4096 bytes, header included, stay as saved.
             QByteArray bytes = goodBytes;
             for (qsizetype i = 4096; i < bytes.size(); i += 7)
                 bytes[i] = char(bytes[i] ^ 0x5A);
             TestData::writeBytes(f, bytes);
         },
         QStringLiteral("壊れている")},
        {"notables.zenov2",
         [&](const QString& f) {
             copyGood(f);
             // A database with the work table gone.
             alter(f, {"DROP TABLE work"});
         },
         QStringLiteral("壊れている")},
        {"badvalue.zenov2",
         [&](const QString& f) {
             copyGood(f);
             // A north offset that is no number.
             alter(f, {"UPDATE work SET value = 'north' WHERE key = 'north_offset'"});
         },
         QStringLiteral("壊れている")},
        {"badturn.zenov2",
         [&](const QString& f) {
             copyGood(f);
             // A turn of 4, outside the 0 to 3 the other tests save.
             alter(f, {"UPDATE work SET value = 4 WHERE key = 'plan_turn'"});
         },
         QStringLiteral("壊れている")},
        {"other.zenov2",
         [](const QString& f) {
             // Nothing is at the path yet, so alter makes a new SQLite file there with another
             // application id and an unrelated table.
             alter(f, {"PRAGMA application_id = 1234", "CREATE TABLE notes (text TEXT)"});
         },
         QStringLiteral("ゼノラの作業ファイルではない")},
        {"plain.zenov2", [](const QString& f) { alter(f, {"CREATE TABLE notes (text TEXT)"}); },
         QStringLiteral("ゼノラの作業ファイルではない")},
        {"newer.zenov2",
         [&](const QString& f) {
             copyGood(f);
             // A version above the 1 and 2 this program writes; the message quotes it.
             alter(f, {"PRAGMA user_version = 7"});
         },
         QStringLiteral("ファイルの版 7")},
        {"huge.zenov2",
         [&](const QString& f) {
             copyGood(f);
             // The stored plan becomes an SVG 30000 wide, and the message names that width.
             alter(
                 f,
                 {QStringLiteral("UPDATE plan SET format = 'svg', bytes = CAST('%1' AS BLOB)")
                      .arg(QString::fromUtf8(PictureFixtures::svg(QSize(30000, 100), QString())))});
         },
         QStringLiteral("30000")},
        {"missing.zenov2", [](const QString&) {}, QStringLiteral("開けません")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = dir.filePath(QString::fromUtf8(c.name));
        // For the missing case make does nothing, so open meets a path with no file.
        c.make(file);
        // Read before open, to show that open writes nothing into the file.
        const QByteArray before = TestData::readBytes(file);

        WorkModel work;
        // Values set beforehand must survive the failed open.
        work.setNorthOffset(33);
        work.lineTable().setCell(3, 1, QStringLiteral("45"));
        const QString message = WorkFile::open(work, file);
        // Every message holds the full path as well as the case's wording.
        EXPECT_TRUE(message.contains(file)) << message.toStdString();
        EXPECT_TRUE(message.contains(c.expected)) << message.toStdString();
        EXPECT_EQ(work.northOffset(), 33);
        EXPECT_EQ(work.lineTable().cell(3, 1), QStringLiteral("45"));
        EXPECT_TRUE(work.plan().isNull());
        EXPECT_EQ(TestData::readBytes(file), before);
        // Open leaves no rollback journal beside the file.
        EXPECT_FALSE(QFile::exists(file + QStringLiteral("-journal")));
    }
}

TEST(WorkFile, AFailedSaveLeavesTheOldFile) {
    QTemporaryDir dir;
    WorkModel work;
    work.setNorthOffset(3);
    const QString file = dir.filePath(QStringLiteral("kept.zenov2"));
    ASSERT_EQ(WorkFile::save(work, file), QString());
    const QByteArray before = TestData::readBytes(file);

    // A folder of that name where the temporary would go: nothing can be written.
    const QString blocked = dir.filePath(QStringLiteral("sub/none.zenov2"));
    const QString message = WorkFile::save(work, blocked);
    EXPECT_TRUE(message.contains(blocked));
    // No file appears at the blocked path.
    EXPECT_FALSE(QFile::exists(blocked));

    // A target that cannot be replaced: the old file is untouched, no temporary is left.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.zenov2")));
    work.setNorthOffset(4);
    EXPECT_FALSE(WorkFile::save(work, dir.filePath(QStringLiteral("folder.zenov2"))).isEmpty());
    EXPECT_EQ(TestData::readBytes(file), before);
    // Only files are listed, so this shows the first save is the one file there and no temporary
    // was left.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("kept.zenov2")});
}

TEST(WorkDocument, ChangesMarkTheWorkAndSavingClearsIt) {
    WorkModel work;
    WorkDocument document(work);
    QVector<bool> marks;
    // Records the value of each modifiedChanged emission in order.
    QObject::connect(&document, &WorkDocument::modifiedChanged,
                     [&marks](bool modified) { marks.append(modified); });
    EXPECT_FALSE(document.isModified());
    work.setNorthOffset(10);
    // Two changes, but modifiedChanged fires only when the flag flips, so there is one true.
    work.setNorthOffset(11);
    EXPECT_TRUE(document.isModified());
    // A plan opened from a picture file is a fresh work: nothing worth asking about.
    EXPECT_FALSE(document.changesWorthKeeping());
    // markSaved clears the flag, and the title is the file name without its folder or suffix.
    document.markSaved(QStringLiteral("/home/u/家.zenov2"));
    EXPECT_FALSE(document.isModified());
    EXPECT_EQ(document.title(), QStringLiteral("家"));
    // One true from the first change, then one false from markSaved.
    EXPECT_EQ(marks, (QVector<bool>{true, false}));

    struct Case {
        const char* what;
        bool withFile;
        bool withOutline;
        bool changed;
        bool worthKeeping;
    };
    // Worth keeping when a work opened from a file has changed, or when a new work has an outline;
    // a new work without one is not, even changed.
    const Case cases[] = {
        {"opened work changed", true, false, true, true},
        {"opened work unchanged", true, true, false, false},
        {"new work with outline", false, true, true, true},
        {"new work without outline", false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WorkModel w;
        WorkDocument d(w);
        // The outline is set before markSaved or markNew, so for an opened work it is part of what
        // was saved.
        if (c.withOutline)
            w.setOutline({QPointF(1, 1), QPointF(5, 1), QPointF(5, 5)}, {});
        if (c.withFile)
            d.markSaved(QStringLiteral("/tmp/a.zenov2"));
        else
            d.markNew();
        if (c.changed)
            w.setNorthOffset(2);
        EXPECT_EQ(d.changesWorthKeeping(), c.worthKeeping);
    }
}
