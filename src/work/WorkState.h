#pragma once

#include "centroid/CentrePoints.h"
#include "declination/Coordinates.h"
#include "lines/LineDefaults.h"
#include "lines/LineTableModel.h"
#include "plan/PaperStraightener.h"
#include "plan/PlanSource.h"
#include "platform/ColorRef.h"
#include "work/Mark.h"
#include "work/PlanScale.h"
#include "work/PrintSettings.h"

#include <QColor>
#include <QDate>
#include <QFlags>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QVector>

#include <vector>

// How the shown plan was straightened from the picture read from its file: the paper's four
// corners in pixels of that picture, and the paper's proportions (width × height).
struct PlanStraightening {
    bool set = false;
    PaperStraightener::Corners corners{};
    QSizeF proportions;
    bool operator==(const PlanStraightening&) const = default;
};

// How a declination was computed from where the house stands: the place, the model's name
// ("gsi2020", "wmm2025") and the date. Unset while the declination was typed or taken from the
// list.
struct DeclinationOrigin {
    bool set = false;
    GeoPoint point;
    QString model;
    QDate date;
    bool operator==(const DeclinationOrigin&) const = default;
};

// The parts of a work, each changed, compared and put back as a whole. An undo puts back the
// recorded ones; whether the kept outline and the room marks are shown goes with the work into
// its file and into a copy, but is the window's view of it, not part of its history.
enum class WorkPart {
    Plan = 0x001,
    Centre = 0x002,
    Lock = 0x004,
    North = 0x008,
    Declination = 0x010,
    Lines = 0x020,
    Compass = 0x040,
    Drawing = 0x080,
    Outline = 0x100,
    CentreMethod = 0x200,
    Marks = 0x400,
    Scale = 0x800,
    Print = 0x1000,
    OutlineShown = 0x2000,
    MarksShown = 0x4000,
};
Q_DECLARE_FLAGS(WorkParts, WorkPart)
Q_DECLARE_OPERATORS_FOR_FLAGS(WorkParts)

// The plan as shown, the picture its file gives and how the one was made from the other.
struct WorkPlan {
    QImage plan;
    QImage sourcePlan;
    PlanStraightening straightening;
    PlanSource source;
    // Quarter turns clockwise (0..3) of the plan from the picture its file gives.
    int turn = 0;

    // Two plans differ unless they are the same image: the same pixels read twice count as a
    // new plan.
    bool operator==(const WorkPlan& other) const;
};

// The declination as typed (empty draws as 0), the list entry ("place/angle") it was taken
// from, and where it was computed from.
struct WorkDeclination {
    QString text = QStringLiteral("0.0");
    QString placeEntry;
    DeclinationOrigin origin;
    bool operator==(const WorkDeclination&) const = default;
};

// What the line set is called, where its table came from and how its lines and labels look.
struct WorkLineSet {
    QString name;
    // The SEN file the table was read from or saved to; empty for a table that came with a
    // work file, which stays the work's own. Not written into the work file.
    QString file;
    QColor defaultLineColor = ColorRef::toQColor(LineDefaults::lineColor);
    QFont labelFont = LineDefaults::labelFont();
    QColor label1Color = ColorRef::toQColor(LineDefaults::labelColor);
    QColor label2Color = ColorRef::toQColor(LineDefaults::label2Color);
    bool operator==(const WorkLineSet&) const = default;
};

// The compass box: its top left in picture-area pixels, its size, and whether the rose is
// drawn at all.
struct WorkCompass {
    static constexpr QPoint DefaultTopLeft{32, 12};
    static constexpr int DefaultSize = 80;
    QPoint topLeft = DefaultTopLeft;
    int size = DefaultSize;
    bool shown = true;
    bool operator==(const WorkCompass&) const = default;
};

// The outline the last measurement kept, in plan coordinates, with its three centres.
struct WorkOutline {
    QVector<QPointF> points;
    CentrePoints centres;
    bool operator==(const WorkOutline& other) const;
};

// The work whole at one moment: what the model holds, an undo step's copies and what the work
// file reads and writes. Each part is listed once, in WorkState.cpp; the model announces them,
// and the work file stores their values under its keys (WorkFile). The plan is held, not
// copied: QImage shares its pixels with the work until one of them is painted on, which
// neither ever is.
struct WorkState {
    WorkPlan plan;
    PlanScale scale;
    // The centre of the lines, a point on the plan.
    QPointF centre;
    bool centreLocked = false;
    // The angle (-89..89) the lines and the rose are turned by.
    int northOffset = 0;
    WorkDeclination declination;
    // The line table's cells, row by row.
    std::vector<QString> lineCells =
        std::vector<QString>(std::size_t(LineTableModel::Rows) * LineTableModel::Columns);
    WorkLineSet lineSet;
    WorkCompass compass;
    // The drawing toggle: the lines, labels and rose are drawn while it is down.
    bool drawing = true;
    WorkOutline outline;
    CentreMethod centreMethod = CentreMethod::Median;
    MarkList marks;
    PrintSettings print;
    bool outlineShown = true;
    bool marksShown = true;

    // Every part, in the order they are set; and those an undo puts back.
    static WorkParts all();
    static WorkParts recorded();
    // The parts in which two states differ.
    static WorkParts differing(const WorkState& a, const WorkState& b);
    // Takes those parts of from that differ from this state's, and says which they were.
    WorkParts take(const WorkState& from, WorkParts parts);
};
