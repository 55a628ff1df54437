#include "work/PlanTurn.h"

#include <QTransform>

#include <cmath>

int PlanTurn::normalized(int quarterTurnsClockwise) {
    return ((quarterTurnsClockwise % 4) + 4) % 4;
}

QImage PlanTurn::image(const QImage& plan, int quarterTurnsClockwise) {
    const int turns = normalized(quarterTurnsClockwise);
    if (turns == 0 || plan.isNull())
        return plan;
    // Qt turns by whole quarters by moving pixels, without filtering.
    QImage turned = plan.transformed(QTransform().rotate(90.0 * turns));
    turned.setDotsPerMeterX(turns % 2 ? plan.dotsPerMeterY() : plan.dotsPerMeterX());
    turned.setDotsPerMeterY(turns % 2 ? plan.dotsPerMeterX() : plan.dotsPerMeterY());
    return turned;
}

QSize PlanTurn::size(QSize plan, int quarterTurnsClockwise) {
    return normalized(quarterTurnsClockwise) % 2 ? plan.transposed() : plan;
}

QPointF PlanTurn::point(QPointF at, QSize plan, int quarterTurnsClockwise) {
    // Exact in doubles: only sums and differences of whole pixel counts.
    const qreal w = plan.width() - 1;
    const qreal h = plan.height() - 1;
    switch (normalized(quarterTurnsClockwise)) {
    case 1:
        return {h - at.y(), at.x()};
    case 2:
        return {w - at.x(), h - at.y()};
    case 3:
        return {at.y(), w - at.x()};
    default:
        return at;
    }
}

std::optional<int> NorthArrow::bearing(QPointF tail, QPointF head) {
    const long double dx = (long double)head.x() - tail.x();
    const long double dy = (long double)head.y() - tail.y();
    if (dx == 0 && dy == 0)
        return std::nullopt;
    // Clockwise from the top of a y-down plan.
    const long double degrees = std::atan2(dx, -dy) * 180.0L / 3.14159265358979323846264338L;
    const int whole = int(std::lround(degrees));
    return whole <= -180 ? whole + 360 : whole;
}

NorthArrow::Fit NorthArrow::fit(int bearing) {
    if (bearing >= -89 && bearing <= 89)
        return {bearing, 0};
    // Turning the plan k quarters clockwise turns its arrow by 90k degrees; the turn whose
    // remainder lies closest to the top wins, the smaller turn at a tie.
    Fit best{bearing, 0};
    for (int k : {1, -1, 2}) {
        int rest = bearing + 90 * k;
        rest = rest > 180 ? rest - 360 : rest <= -180 ? rest + 360 : rest;
        if (best.quarterTurns == 0 || std::abs(rest) < std::abs(best.northOffset))
            best = {rest, k};
    }
    return best;
}

std::optional<NorthArrow::Fit> NorthArrow::fit(QPointF tail, QPointF head) {
    const std::optional<int> b = bearing(tail, head);
    if (!b)
        return std::nullopt;
    return fit(*b);
}
