/*
 * Computes a floor area from the work's outline and scale, and formats it in square metres, tsubo
 * and jo, for display or as a batch output line.
 */
#include "reading/FloorArea.h"

#include "centroid/OutlineGeometry.h"
#include "work/WorkModel.h"

namespace {

QString twoDecimals(long double value) {
    return QString::number(double(value), 'f', 2);
}

} // namespace

std::optional<FloorArea> FloorArea::ofOutline(const WorkModel& work) {
    const PlanScale& scale = work.scale();
    // Fewer than three points enclose no area.
    if (!scale.usable() || work.outline().size() < 3)
        return std::nullopt;
    return FloorArea{scale.squareMetresOf(OutlineGeometry::moments(work.outline()).area)};
}

QString FloorArea::text() const {
    // Square metres and tsubo are shown to two decimals, jo to one.
    return QStringLiteral("%1 m²（%2坪・%3畳）")
        .arg(twoDecimals(squareMetres), twoDecimals(tsubo()),
             QString::number(double(jo()), 'f', 1));
}

QString FloorArea::batchLine() const {
    return QStringLiteral("area %1 m2 %2 tsubo %3 jo")
        .arg(twoDecimals(squareMetres), twoDecimals(tsubo()),
             QString::number(double(jo()), 'f', 1));
}
