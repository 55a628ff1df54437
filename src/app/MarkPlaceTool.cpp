/*
 * Adds the 印を置く action to a centre tool and changes only what a press does; the other events work
 * as they do in CentreTool.
 */
#include "app/MarkPlaceTool.h"

#include "app/MarkCommands.h"

#include <QAction>

MarkPlaceTool::MarkPlaceTool(ToolContext& context, MarkCommands& marks, QObject* parent)
    : CentreTool(context, marks, parent) {
    auto* place = new QAction(QStringLiteral("印を置く(&K)"), this);
    place->setObjectName(QStringLiteral("placeMarkAction"));
    place->setCheckable(true);
    place->setStatusTip(QStringLiteral(
        "図面のクリックで部屋の印を置く（印のドラッグで移動、右クリックで名前の変更・削除）"));
    setAction(place);
}

bool MarkPlaceTool::pressed(const ToolEvent& event) {
    // A press on a pin is handled first. Its result then tells the caller whether a mark drag
    // began.
    if (pressPin(event))
        return draggedMark() >= 0;
    if (event.button != Qt::LeftButton)
        return CentreTool::pressed(event);
    // A left press away from the pins places the mark at the press's plan point. The press is not
    // reported as taken.
    marks_.place(event.planPoint);
    return false;
}
