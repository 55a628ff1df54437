#include "app/OverlaySource.h"

#include "controls/ColorPanel.h"
#include "declination/TSysF.h"
#include "lines/LineTableModel.h"
#include "lines/TSenF.h"
#include "render/TCmpF.h"

#include <QLabel>
#include <QPointer>

OverlayInputs OverlaySource::fromDialogs(const TSenF& senF, const TCmpF& cmpF, TSysF& sysF) {
    OverlayInputs in;
    if (sysF.declinationText().isEmpty())
        sysF.setDeclinationText(QStringLiteral("0.0"));
    in.declinationText = sysF.declinationText();
    in.northOffset = cmpF.northOffset();
    QPointer<LineTableModel> grid = senF.Grid;
    in.rowCount = grid ? grid->rowCount() : 0;
    in.cell = [grid](int row, int col) { return grid ? grid->cell(row, col) : QString(); };
    in.defaultLineColor = senF.ClrPnl->color();
    in.labelFont = senF.FntL->font();
    in.label1Color = senF.labelColor();
    in.label2Color = senF.label2Color();
    return in;
}
