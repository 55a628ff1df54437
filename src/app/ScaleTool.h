#pragma once

#include "app/PointPickTool.h"

class ScaleDialog;

// 縮尺と面積: two points clicked on the plan and their real distance, asked in a small form
// until it reads as a length, give the plan its scale in one step.
class ScaleTool : public PointPickTool {
    Q_OBJECT
public:
    explicit ScaleTool(ToolContext& context, QObject* parent = nullptr);

    // Made when first asked for: the window's start makes no more forms.
    ScaleDialog* dialog();

protected:
    void done(const QVector<QPointF>& points) override;

private:
    ScaleDialog* dialog_ = nullptr;
};
