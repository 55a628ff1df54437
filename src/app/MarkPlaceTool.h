#pragma once

#include "app/CentreTool.h"

// 印を置く: a left press on the plan places a room mark there, after asking its name. Pins,
// markers and the other buttons work as with the centre tool.
class MarkPlaceTool : public CentreTool {
    Q_OBJECT
public:
    MarkPlaceTool(ToolContext& context, MarkCommands& marks, QObject* parent = nullptr);

protected:
    bool pressed(const ToolEvent& event) override;
};
