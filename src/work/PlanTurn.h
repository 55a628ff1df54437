#pragma once

#include <QImage>
#include <QPointF>
#include <QSize>

#include <optional>

// Quarter turns of the plan. A point is in plan pixels: (x, y) is the middle of pixel (x, y),
// so a clockwise quarter turn of a W x H plan takes (x, y) to (H - 1 - y, x) and four turns
// give back the very same point.
class PlanTurn {
public:
    // Any count of quarter turns (negative: anticlockwise) as 0..3 clockwise.
    static int normalized(int quarterTurnsClockwise);
    // The plan turned clockwise, pixel for pixel (no resampling).
    static QImage image(const QImage& plan, int quarterTurnsClockwise);
    static QSize size(QSize plan, int quarterTurnsClockwise);
    // Where a point of a plan of the given size lies once the plan is turned.
    static QPointF point(QPointF at, QSize plan, int quarterTurnsClockwise);
};

// North taken from the arrow drawn on the plan. The north offset turns the lines clockwise
// from the top and only reaches -89..89, so an arrow pointing further round is first brought
// near the top by turning the plan.
class NorthArrow {
public:
    struct Fit {
        // The offset that makes the lines' north run along the arrow once the plan is turned.
        int northOffset = 0;
        // How the plan is turned first: -1 (left), 0, 1 (right) or 2 (half round).
        int quarterTurns = 0;
        friend bool operator==(const Fit&, const Fit&) = default;
    };

    // The arrow's bearing in whole degrees, clockwise from the top of the plan, in -179..180;
    // none for an arrow without length.
    static std::optional<int> bearing(QPointF tail, QPointF head);
    // The offset for an arrow of that bearing, and the turn that brings it into -89..89. An
    // arrow inside that range never turns the plan; one exactly half way between two turns
    // (135 degrees either side) takes the smaller turn.
    static Fit fit(int bearing);
    static std::optional<Fit> fit(QPointF tail, QPointF head);
};
