#pragma once

#include "view/PlanView.h"
#include "work/Mark.h"

#include <QPoint>
#include <QRect>

class QPainter;

// The room marks over the plan: a small pin whose tip stands on the mark's plan point, with
// the name beside its head. The pins keep their size at any zoom; they move with the plan.
class MarkPins {
public:
    // From the tip up to the middle of the head, and the head's radius, in area pixels.
    static constexpr int Stem = 10;
    static constexpr int HeadRadius = 4;

    // Draws the pins on a painter in area coordinates; `highlighted` (an index, or -1) is
    // drawn so that it stands out.
    static void paint(QPainter& painter, const PlanView& view, const MarkList& marks,
                      int highlighted = -1);
    // Where a press grabs a pin: its head and stem, in area pixels.
    static QRect grip(QPoint tip);
    // The mark whose pin is under an area point, the one drawn last when pins overlap; -1
    // for none.
    static int markAt(const MarkList& marks, const PlanView& view, QPoint areaPoint);
};
