/*
 * Gathers the overlay's inputs from the work and turns the result of a line drawing into the
 * status-bar text.
 */
#include "render/OverlaySource.h"

#include "reading/DirectionReading.h"
#include "work/WorkModel.h"

OverlayInputs OverlaySource::fromWork(const WorkModel& work) {
    OverlayInputs in;
    // Only the DirectionTable base is assigned, so lineWidth and drawingToggle keep their
    // defaults.
    static_cast<DirectionTable&>(in) = DirectionReading::tableOf(work);
    in.labelFont = work.labelFont();
    in.label1Color = work.label1Color();
    in.label2Color = work.label2Color();
    return in;
}

QString OverlaySource::statusText(const OverlayResult& result) {
    if (result.ok)
        return {};
    // A positive row is a table row; row 0 is the declination; a negative row gives the error text
    // alone.
    if (result.row > 0)
        return QStringLiteral("%1 行目: %2").arg(result.row).arg(result.error);
    if (result.row == 0)
        return QStringLiteral("偏角: %1").arg(result.error);
    return result.error;
}
