#include "work/WorkEdits.h"

#include "lines/LineRows.h"
#include "lines/LineTableModel.h"
#include "work/WorkModel.h"

namespace WorkEdits {

SenFile::ReadResult takeLineSet(WorkModel& work, const QString& filePath) {
    // Read over a copy of the table: the work's table then changes only in the cells that
    // differ, each announced as the grid edits it.
    LineTableModel& table = work.lineTable();
    LineTableModel read;
    for (int row = 0; row < LineTableModel::Rows; ++row)
        for (int col = 0; col < LineTableModel::Columns; ++col)
            read.setCell(row, col, table.cell(row, col));
    const SenFile::ReadResult result = SenFile::read(read, filePath);
    LineRows::numberRows(read);
    LineRows::setHeader(read, LineRows::columnNames);
    for (int row = 0; row < LineTableModel::Rows; ++row)
        for (int col = 0; col < LineTableModel::Columns; ++col)
            if (table.cell(row, col) != read.cell(row, col))
                table.setCell(row, col, read.cell(row, col));
    nameLineSet(work, filePath);
    return result;
}

SenFile::ReadResult reloadLineSet(WorkModel& work) {
    if (work.lineSetFile().isEmpty())
        return {SenFile::ReadStatus::Loaded, {}};
    return takeLineSet(work, work.lineSetFile());
}

void nameLineSet(WorkModel& work, const QString& filePath) {
    work.setLineSetName(SenFile::fileName(filePath));
    work.setLineSetFile(filePath);
}

void renameLineSet(WorkModel& work, const QString& name) {
    work.setLineSetName(name);
    if (!work.lineSetFile().isEmpty())
        work.setLineSetFile(SenFile::pathInDataFolder(name));
}

QPointF takeMeasurement(WorkModel& work, const QVector<QPointF>& outline, QPointF median) {
    const CentrePoints points = CentrePoints::of(outline, median);
    work.setOutline(outline, points);
    // An outline without area still has a median made of its line pixels.
    const std::optional<QPointF> chosen = points.point(work.centreMethod());
    // The centre a measurement gives is a whole plan pixel, as the batch renderer prints it.
    return QPointF((chosen ? *chosen : median).toPoint());
}

void applyNorthArrow(WorkModel& work, const NorthArrow::Fit& fit) {
    work.turnPlan(fit.quarterTurns);
    work.setNorthOffset(fit.northOffset);
}

QString declinationOf(const QString& text) {
    return text.isEmpty() ? QStringLiteral("0.0") : text;
}

void takeDeclination(WorkModel& work, const QString& text) {
    work.setDeclinationText(declinationOf(text));
}

void settleDeclination(WorkModel& work) {
    takeDeclination(work, work.declinationText());
}

void takeComputedDeclination(WorkModel& work, const QString& text,
                             const DeclinationOrigin& origin) {
    work.setDeclinationText(text);
    work.setDeclinationOrigin(origin);
}

} // namespace WorkEdits
