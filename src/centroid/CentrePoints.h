#pragma once

#include <QImage>
#include <QPointF>
#include <QString>
#include <QVector>

#include <optional>

// Which of the measured points the measurement makes the centre. The values are stored.
enum class CentreMethod { Median = 0, Mass = 1, Box = 2 };

// The three centres of one traced outline, in plan coordinates. A point is missing when its
// outline gives none (the area median of an area too small to measure, the centre of mass of
// an outline without area).
struct CentrePoints {
    std::optional<QPointF> median;
    std::optional<QPointF> mass;
    std::optional<QPointF> box;

    std::optional<QPointF> point(CentreMethod method) const;
    // The centre of mass and the box centre of the outline, with the median given.
    static CentrePoints of(const QVector<QPointF>& outline, std::optional<QPointF> median);
    // The area median of the outline, its vertices rounded to pixels, measured on a picture of
    // the plan as the tracing measures it; none when that measurement fails.
    static std::optional<QPointF> medianOn(const QImage& plan, const QVector<QPointF>& outline);
    // The stored value as a method; anything unknown is the median.
    static CentreMethod methodFromStored(int value);
    // The method's name as the menus and the printed page give it.
    static QString methodName(CentreMethod method);
};
