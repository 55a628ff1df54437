/*
 * Gives the three centres of a traced outline and picks among them. of takes the centre of mass
 * and the box centre from the outline's geometry, with the median passed in. medianOn measures the
 * median on a picture of the plan. point returns whichever centre the method names.
 */
#include "centroid/CentrePoints.h"

#include "centroid/AreaCentroid.h"
#include "centroid/OutlineGeometry.h"

std::optional<QPointF> CentrePoints::point(CentreMethod method) const {
    switch (method) {
    case CentreMethod::Median:
        return median;
    case CentreMethod::Mass:
        return mass;
    case CentreMethod::Box:
        return box;
    }
    // This is reached only for a value outside the enum, such as one cast from an int; like
    // methodFromStored, it falls back to the median.
    return median;
}

CentrePoints CentrePoints::of(const QVector<QPointF>& outline, std::optional<QPointF> median) {
    return {median, OutlineGeometry::centreOfMass(outline), OutlineGeometry::boxCentre(outline)};
}

CentreMethod CentrePoints::methodFromStored(int value) {
    switch (value) {
    case int(CentreMethod::Mass):
        return CentreMethod::Mass;
    case int(CentreMethod::Box):
        return CentreMethod::Box;
    default:
        return CentreMethod::Median;
    }
}

std::optional<QPointF> CentrePoints::medianOn(const QImage& plan, const QVector<QPointF>& outline) {
    QVector<QPoint> vertices;
    vertices.reserve(outline.size());
    for (const QPointF& p : outline)
        vertices << p.toPoint();
    // No progress callback is passed, so this measurement cannot be cancelled. Any status but Ok
    // gives no median.
    const CentroidOutcome outcome = AreaCentroid::compute(plan, vertices);
    if (outcome.status != CentroidOutcome::Status::Ok)
        return std::nullopt;
    return QPointF(outcome.point);
}

QString CentrePoints::methodName(CentreMethod method) {
    switch (method) {
    case CentreMethod::Mass:
        return QStringLiteral("重心");
    case CentreMethod::Box:
        return QStringLiteral("外接矩形の中心");
    case CentreMethod::Median:
        break;
    }
    return QStringLiteral("面積二分点");
}
