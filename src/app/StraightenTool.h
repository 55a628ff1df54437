#pragma once

#include "app/PointPickTool.h"

class StraightenDialog;

// 写真のゆがみ補正: the four corners of the paper clicked clockwise from the top left, and the
// paper's proportions asked in a small form, straighten a photographed plan in one step.
class StraightenTool : public PointPickTool {
    Q_OBJECT
public:
    explicit StraightenTool(ToolContext& context, QObject* parent = nullptr);

    // Made when first asked for: the window's start makes no more forms.
    StraightenDialog* dialog();

protected:
    void done(const QVector<QPointF>& points) override;

private:
    StraightenDialog* dialog_ = nullptr;
};
