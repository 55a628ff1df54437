#pragma once

#include "reading/MarkDirections.h"
#include "work/Mark.h"
#include "work/PlanScale.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

class WorkModel;

// One line of the 方位一覧: a mark with its direction, as texts.
struct MarkRow {
    int mark = -1; // index in the work's marks
    MarkDirection direction;
    QString name;
    QString label1;
    QString label2;
    QString angle;    // to 0.1 degree; empty on the centre
    QString distance; // whole plan pixels, or metres to 0.01 with a scale
};

// The 方位一覧 of a work: every mark with the labels of its sector, its angle and its
// distance from the centre, sorted by angle (marks on the centre first, equal angles in
// the order the marks were placed). The panel, the page, the CSV file and the clipboard
// all take it from here.
class MarkTable {
public:
    enum Column { NameColumn, Label1Column, Label2Column, AngleColumn, DistanceColumn };
    static constexpr int ColumnCount = 5;

    static QVector<MarkRow> of(const WorkModel& work);
    // The same for marks, centre and lines given apart (the batch renderer, the tests).
    static QVector<MarkRow> of(const MarkList& marks, QPointF centre, const SectorTable& lines,
                               const PlanScale& scale = {});

    // The distance's header names its unit: metres once the plan has a scale.
    static QStringList headers(bool metres = false);
    static QStringList cells(const MarkRow& row);

    // Tab-separated, headers first, one row a line, CR LF.
    static QString toTabText(const QVector<MarkRow>& rows, bool metres = false);
    // Comma-separated in UTF-8 with a byte-order mark, so that spreadsheets read the
    // Japanese; fields with a comma, a quote or a line end are quoted.
    static QByteArray toCsv(const QVector<MarkRow>& rows, bool metres = false);
};
