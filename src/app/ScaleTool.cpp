/*
 * Sets up the scale measure's two point hints and its menu action, and finishes the measure. The
 * distance between the picked points is asked in a dialog made on first use, until the answer
 * reads as a length. The scale is then set as one recorded undo step.
 */
#include "app/ScaleTool.h"

#include "app/ScaleDialog.h"
#include "app/ToolContext.h"
#include "platform/Feedback.h"
#include "work/WorkHistory.h"
#include "work/WorkModel.h"

#include <QAction>
#include <QLineF>

ScaleTool::ScaleTool(ToolContext& context, QObject* parent)
    : PointPickTool(
          context,
          {QStringLiteral("縮尺: 長さの分かる2点の1点目をクリックしてください（Esc で取りやめ）"),
           QStringLiteral("縮尺: 2点目をクリックしてください（Esc で取りやめ）")},
          parent) {
    auto* start = new QAction(QStringLiteral("縮尺と面積(&M)…"), this);
    start->setObjectName(QStringLiteral("scaleAction"));
    start->setStatusTip(
        QStringLiteral("長さの分かる2点をクリックして縮尺を決め、囲んだ部分の面積を表示する"));
    setAction(start);
}

ScaleDialog* ScaleTool::dialog() {
    // Parented to the window, which owns it from then on.
    if (!dialog_)
        dialog_ = new ScaleDialog(context().window());
    return dialog_;
}

void ScaleTool::done(const QVector<QPointF>& points) {
    // value() gives a null point for a missing index instead of reading past the end.
    const QPointF from = points.value(0);
    const QPointF to = points.value(1);
    const double pixels = QLineF(from, to).length();
    // Two clicks on the same plan point give zero pixels, from which no scale follows; nothing is
    // recorded.
    if (pixels <= 0) {
        Feedback::instance().message(
            context().window(),
            QStringLiteral("同じ点が2回選ばれました。離れた2点を選んでください。"));
        return;
    }
    dialog()->ask(pixels);
    std::optional<long double> mm;
    // Giving up the form leaves the work unchanged.
    if (!askUntilRead(dialog(), [&](QString* error) {
            mm = dialog()->millimetres(error);
            return mm.has_value();
        }))
        return;
    WorkModel& work = context().work();
    context().history().record(QStringLiteral("縮尺の設定"), [&] {
        // mm holds a value here: askUntilRead returns true only once millimetres() has given one.
        work.setScale({true, from, to, *mm});
    });
}
