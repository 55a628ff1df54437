// The edits the window, its dialogs and menus and the batch renderer all make to a work: a
// line set taken from its file and read again, a measurement, and the declination.
#include "work/WorkEdits.h"
#include "lines/LineRows.h"
#include "lines/LineTableModel.h"
#include "platform/AppInfo.h"
#include "platform/DataFolder.h"
#include "support/ScriptedFeedback.h"
#include "support/TestData.h"
#include "work/WorkModel.h"

#include <gtest/gtest.h>

namespace {

// A SEN file whose first row holds angle and whose rows carry no numbers: the numbers and the
// column names come from taking it.
QString writeBareSen(const QString& name, const QString& angle) {
    LineTableModel model;
    model.setCell(1, LineTableModel::AngleColumn, angle);
    const QString path = DataFolder::current() + name;
    EXPECT_TRUE(SenFile::write(model, path));
    return path;
}

QString cell(const WorkModel& work, int row, int col) {
    return work.lineTable().cell(row, col);
}

} // namespace

// The line set is the file's whether it loads or not; only a file that loads fills the rows,
// and the rows are numbered under the column names either way.
TEST(WorkEditsTest, ALineSetIsTakenWithItsNameAndWhereItCameFrom) {
    const QString set = writeBareSen(QStringLiteral("Set.sen"), QStringLiteral("15"));
    const QString notes = DataFolder::current() + QStringLiteral("Notes.sen");
    ASSERT_TRUE(TestData::writeBytes(notes, "my notes\r\n"));
    const struct {
        const char* what;
        QString path;
        SenFile::ReadStatus status;
        QString angle; // row 1 afterwards
    } cases[] = {
        {"loaded", set, SenFile::ReadStatus::Loaded, QStringLiteral("15")},
        {"missing", DataFolder::current() + QStringLiteral("Gone.sen"),
         SenFile::ReadStatus::Missing, QStringLiteral("7")},
        {"no table file", notes, SenFile::ReadStatus::WrongFirstLine, QStringLiteral("7")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WorkModel work;
        work.lineTable().setCell(1, LineTableModel::AngleColumn, QStringLiteral("7"));
        EXPECT_EQ(WorkEdits::takeLineSet(work, c.path).status, c.status);
        EXPECT_EQ(cell(work, 1, LineTableModel::AngleColumn), c.angle);
        EXPECT_EQ(cell(work, 99, LineTableModel::NumberColumn), QStringLiteral("99"));
        EXPECT_EQ(cell(work, 0, LineTableModel::ColorColumn), QStringLiteral("色"));
        EXPECT_EQ(work.lineSetName(), SenFile::fileName(c.path));
        EXPECT_EQ(work.lineSetFile(), c.path);
    }
}

// Each showing of the line settings starts from the line set's file, whose name the field may
// change; a table that came with a work file stays the work's own whatever it is called.
TEST(WorkEditsTest, ATableIsReadAgainFromItsFileButAWorksOwnTableStays) {
    ScriptedFeedback feedback;
    const QString set = writeBareSen(QStringLiteral("Set.sen"), QStringLiteral("15"));
    const QString other = writeBareSen(QStringLiteral("Other.sen"), QStringLiteral("40"));
    WorkModel work;
    WorkEdits::takeLineSet(work, set);
    work.lineTable().setCell(1, LineTableModel::AngleColumn, QStringLiteral("99"));
    EXPECT_EQ(WorkEdits::reloadLineSet(work).status, SenFile::ReadStatus::Loaded);
    EXPECT_EQ(cell(work, 1, LineTableModel::AngleColumn), QStringLiteral("15"));

    WorkEdits::renameLineSet(work, QStringLiteral("Other.sen"));
    EXPECT_EQ(work.lineSetFile(), other);
    WorkEdits::reloadLineSet(work);
    EXPECT_EQ(cell(work, 1, LineTableModel::AngleColumn), QStringLiteral("40"));

    // The table a work file brought.
    work.setLineSetFile(QString());
    work.lineTable().setCell(1, LineTableModel::AngleColumn, QStringLiteral("99"));
    WorkEdits::renameLineSet(work, QStringLiteral("Set.sen"));
    EXPECT_EQ(work.lineSetName(), QStringLiteral("Set.sen"));
    EXPECT_TRUE(work.lineSetFile().isEmpty());
    EXPECT_EQ(WorkEdits::reloadLineSet(work).status, SenFile::ReadStatus::Loaded);
    EXPECT_EQ(cell(work, 1, LineTableModel::AngleColumn), QStringLiteral("99"));

    // Saved as a SEN file, it is that file's from then on.
    WorkEdits::nameLineSet(work, set);
    EXPECT_EQ(work.lineSetName(), QStringLiteral("Set.sen"));
    EXPECT_EQ(work.lineSetFile(), set);
    EXPECT_TRUE(feedback.shown.empty());
}

TEST(WorkEditsTest, AMeasurementKeepsItsOutlineAndGivesTheCentreOfTheMethodAsAPixel) {
    // A right triangle: its centre of mass (20, 6.67) is no pixel.
    const QVector<QPointF> triangle = {{0, 0}, {30, 0}, {30, 20}};
    const QPointF median(21.4, 8.6);
    const struct {
        const char* what;
        QVector<QPointF> outline;
        CentreMethod method;
        QPointF centre;
    } cases[] = {
        {"median", triangle, CentreMethod::Median, {21, 9}},
        {"mass", triangle, CentreMethod::Mass, {20, 7}},
        {"box", triangle, CentreMethod::Box, {15, 10}},
        // Without area there is no centre of mass: the median stands in.
        {"a line", {{0, 0}, {30, 0}}, CentreMethod::Mass, {21, 9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WorkModel work;
        work.setCentreMethod(c.method);
        EXPECT_EQ(WorkEdits::takeMeasurement(work, c.outline, median), c.centre);
        EXPECT_EQ(work.outline(), c.outline);
        EXPECT_EQ(work.centrePoints().median, median);
        // The caller moves the centre.
        EXPECT_EQ(work.centre(), QPointF());
    }
}

TEST(WorkEditsTest, AnEmptyDeclinationIsZeroAndAComputedOneKeepsWhereItCameFrom) {
    EXPECT_EQ(WorkEdits::declinationOf(QString()), QStringLiteral("0.0"));
    EXPECT_EQ(WorkEdits::declinationOf(QStringLiteral("-7.5")), QStringLiteral("-7.5"));

    WorkModel work;
    work.setDeclinationText(QString());
    WorkEdits::settleDeclination(work);
    EXPECT_EQ(work.declinationText(), QStringLiteral("0.0"));
    WorkEdits::takeDeclination(work, QString());
    EXPECT_EQ(work.declinationText(), QStringLiteral("0.0"));

    const DeclinationOrigin origin{
        true, {35.68L, 139.77L}, QStringLiteral("gsi2020"), QDate(2026, 4, 1)};
    WorkEdits::takeComputedDeclination(work, QStringLiteral("7.6"), origin);
    EXPECT_EQ(work.declinationText(), QStringLiteral("7.6"));
    EXPECT_EQ(work.declinationOrigin(), origin);
    WorkEdits::settleDeclination(work);
    EXPECT_EQ(work.declinationOrigin(), origin);
}
