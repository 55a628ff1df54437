#pragma once

#include "centroid/CentrePoints.h"
#include "plan/PlanSource.h"
#include "work/Mark.h"
#include "work/WorkModel.h"

#include <QColor>
#include <QFlags>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <QVector>

#include <vector>

// The parts of a work that an edit may change and an undo puts back. The toggles of how the
// kept outline is shown and corrected are the window's view of it, not part of the work's
// history, and so is whether the room marks are shown.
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
};
Q_DECLARE_FLAGS(WorkParts, WorkPart)
Q_DECLARE_OPERATORS_FOR_FLAGS(WorkParts)

// A copy of those parts at one moment. The plan is held, not copied: QImage shares its pixels
// with the work until one of them is painted on, which neither ever is.
struct WorkState {
    QImage plan;
    QImage sourcePlan;
    PlanStraightening straightening;
    PlanSource planSource;
    int planTurn = 0;
    PlanScale scale;
    QPointF centre;
    bool centreLocked = false;
    int northOffset = 0;
    QString declinationText;
    QString placeEntry;
    DeclinationOrigin declinationOrigin;
    std::vector<QString> lineCells;
    QString lineSetName;
    QColor defaultLineColor;
    QFont labelFont;
    QColor label1Color;
    QColor label2Color;
    QPoint compassTopLeft;
    int compassSize = 0;
    bool compassShown = true;
    bool drawing = true;
    QVector<QPointF> outline;
    CentrePoints centrePoints;
    CentreMethod centreMethod = CentreMethod::Median;
    MarkList marks;
    PrintSettings print;

    static WorkState of(const WorkModel& work);
    // The parts in which two states differ. Two plans differ unless they are the same image
    // (the same pixels read twice count as a new plan).
    static WorkParts differing(const WorkState& a, const WorkState& b);
    // Sets those parts of the work to this state, each only where the work holds something
    // else, so that nothing is announced (and nothing redrawn or rescaled) for a part that
    // already matches.
    void applyTo(WorkModel& work, WorkParts parts) const;
};
