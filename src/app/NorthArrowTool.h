#pragma once

#include "app/PlanTool.h"

#include <optional>

// 方位記号で北を合わせる: the user clicks the tail of the north arrow drawn on the plan, then its
// head. The tail shows as a small ring with a rubber line to the pointer; Esc gives up. The
// head sets the north offset along the arrow, turning the plan first when the offset alone
// cannot reach it, all as one step.
class NorthArrowTool : public PlanTool {
    Q_OBJECT
public:
    explicit NorthArrowTool(ToolContext& context, QObject* parent = nullptr);

    bool picking() const { return picking_; }
    // The tail clicked so far, in plan pixels.
    std::optional<QPointF> tail() const { return tail_; }

    bool mayActivate() override;
    void activate() override;
    void deactivate() override;
    void cancel() override;
    bool temporary() const override { return true; }
    bool cancellable() const override { return true; }
    void press(const ToolEvent& event) override;
    void move(const ToolEvent& event) override;
    void decorate(SceneState& scene) const override;

    // The status bar's words for an arrow taken with that turn and offset.
    static QString doneText(int quarterTurns, int northOffset);

private:
    void paint(QPainter& painter) const;

    bool picking_ = false;
    std::optional<QPointF> tail_;
    std::optional<QPoint> pointer_;
};
