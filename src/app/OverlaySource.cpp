/*
 * Gathers the overlay's inputs from three dialogs at drawing time and turns a drawing's result
 * into status-bar text.
 */
#include "app/OverlaySource.h"

#include "controls/ColorPanel.h"
#include "declination/DeclinationDialog.h"
#include "lines/LineSettingsDialog.h"
#include "lines/LineTableModel.h"
#include "render/CompassDialog.h"

#include <QLabel>
#include <QPointer>

OverlayInputs OverlaySource::fromDialogs(const LineSettingsDialog& lineSettings,
                                         const CompassDialog& compass,
                                         DeclinationDialog& declination) {
    OverlayInputs in;
    // The field is written only while its dialog is closed, so text being typed is left alone.
    if (declination.declinationText().isEmpty() && !declination.isVisible())
        declination.setDeclinationText(QStringLiteral("0.0"));
    in.declinationText = declination.declinationText(); // empty draws as "0.0"
    in.northOffset = compass.northOffset();
    // The QPointer lets the cell lambda outlive this call: if the table is deleted, cell returns
    // an empty string.
    QPointer<LineTableModel> table = lineSettings.lineTable;
    in.rowCount = table ? table->rowCount() : 0;
    in.cell = [table](int row, int col) { return table ? table->cell(row, col) : QString(); };
    in.defaultLineColor = lineSettings.defaultColorPanel->color();
    in.labelFont = lineSettings.labelFontLabel->font();
    in.label1Color = lineSettings.labelColor();
    in.label2Color = lineSettings.label2Color();
    return in;
}

QString OverlaySource::statusText(const OverlayResult& result) {
    if (result.ok)
        return {};
    // A positive row is a table row, row 0 is the declination, and any negative row gives the
    // error alone. For example, row 3 reads "3 行目: " followed by the error.
    if (result.row > 0)
        return QStringLiteral("%1 行目: %2").arg(result.row).arg(result.error);
    if (result.row == 0)
        return QStringLiteral("偏角: %1").arg(result.error);
    return result.error;
}
