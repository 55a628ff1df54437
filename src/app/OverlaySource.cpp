#include "app/OverlaySource.h"

#include "controls/ColorPanel.h"
#include "declination/DeclinationDialog.h"
#include "lines/LineTableModel.h"
#include "lines/LineSettingsDialog.h"
#include "render/CompassDialog.h"

#include <QLabel>
#include <QPointer>

OverlayInputs OverlaySource::fromDialogs(const LineSettingsDialog& senF, const CompassDialog& cmpF, DeclinationDialog& sysF) {
    OverlayInputs in;
    if (sysF.declinationText().isEmpty())
        sysF.setDeclinationText(QStringLiteral("0.0"));
    in.declinationText = sysF.declinationText();
    in.northOffset = cmpF.northOffset();
    QPointer<LineTableModel> grid = senF.lineTable;
    in.rowCount = grid ? grid->rowCount() : 0;
    in.cell = [grid](int row, int col) { return grid ? grid->cell(row, col) : QString(); };
    in.defaultLineColor = senF.defaultColorPanel->color();
    in.labelFont = senF.labelFontLabel->font();
    in.label1Color = senF.labelColor();
    in.label2Color = senF.label2Color();
    return in;
}
