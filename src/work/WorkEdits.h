#pragma once

#include "lines/SenFile.h"
#include "work/PlanTurn.h"

#include <QPointF>
#include <QString>
#include <QVector>

struct DeclinationOrigin;
class WorkModel;

// The edits that the window, its dialogs and menus and the batch renderer all make to a work,
// each made here only: whoever makes one makes it the same way.
namespace WorkEdits {

// Reads the SEN file at filePath (as given) into the work's table: the rows the file holds,
// every data row numbered and row 0 holding the column names. The line set is that file's
// whether the file loads or not: its name, and the file the line settings start from at each
// showing. The result says how the read went, for the caller to tell the user
// (SenFile::report) or not.
SenFile::ReadResult takeLineSet(WorkModel& work, const QString& filePath);
// Reads the line set's file again, as each showing of the line settings starts from it. A
// table that came with a work file stays the work's own and reads as loaded.
SenFile::ReadResult reloadLineSet(WorkModel& work);
// The table is the SEN file's at filePath (it was saved there): the line set takes its name
// and starts from it from now on.
void nameLineSet(WorkModel& work, const QString& filePath);
// The line set's name as typed: a table read from a SEN file is the data folder's file of that
// name from now on, where OK saves it; a work's own table stays its own.
void renameLineSet(WorkModel& work, const QString& name);

// A measurement: keeps the traced outline (plan coordinates) with its three centres, the area
// median given, and answers the centre of the work's method rounded to a whole plan pixel (the
// median's pixel when that method gives no point), for the caller to move the centre to.
QPointF takeMeasurement(WorkModel& work, const QVector<QPointF>& outline, QPointF median);

// North along the north arrow drawn on the plan: the plan turned first, then the offset.
void applyNorthArrow(WorkModel& work, const NorthArrow::Fit& fit);

// The declination a typed text stands for: an empty text is 0.0.
QString declinationOf(const QString& text);
// A declination as given; an empty text settles as the 0.0 it stands for.
void takeDeclination(WorkModel& work, const QString& text);
// An empty declination settles as the 0.0 it stands for, once nobody is typing it.
void settleDeclination(WorkModel& work);
// A declination computed where the house stands: the text, then where it came from, which any
// other text forgets.
void takeComputedDeclination(WorkModel& work, const QString& text, const DeclinationOrigin& origin);

} // namespace WorkEdits
