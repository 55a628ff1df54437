#include "render/OverlaySource.h"

#include "lines/LineTableModel.h"
#include "work/WorkModel.h"

#include <QPointer>

OverlayInputs OverlaySource::fromWork(const WorkModel& work) {
    OverlayInputs in;
    in.declinationText = work.declinationText(); // empty draws as "0.0"
    in.northOffset = work.northOffset();
    QPointer<LineTableModel> table = &work.lineTable();
    in.rowCount = table->rowCount();
    in.cell = [table](int row, int col) { return table ? table->cell(row, col) : QString(); };
    in.defaultLineColor = work.defaultLineColor();
    in.labelFont = work.labelFont();
    in.label1Color = work.label1Color();
    in.label2Color = work.label2Color();
    return in;
}

QString OverlaySource::statusText(const OverlayResult& result) {
    if (result.ok)
        return {};
    if (result.row > 0)
        return QStringLiteral("%1 行目: %2").arg(result.row).arg(result.error);
    if (result.row == 0)
        return QStringLiteral("偏角: %1").arg(result.error);
    return result.error;
}
