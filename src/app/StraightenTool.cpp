/*
 * Picks the four paper corners through the point-pick base and asks the paper's proportions in a
 * dialog that is kept between uses. It then straightens the work as one recorded history step.
 */
#include "app/StraightenTool.h"

#include "app/StraightenDialog.h"
#include "app/ToolContext.h"
#include "platform/Feedback.h"
#include "work/WorkHistory.h"
#include "work/WorkModel.h"

#include <QAction>

namespace {

// One hint per corner in click order, from the top left and then clockwise; each fills the shared
// text with that corner's name.
QStringList cornerHints() {
    const QString corner = QStringLiteral("ゆがみ補正: 紙の%1の角をクリックしてください"
                                          "（左上から時計回り、Esc で取りやめ）");
    return {corner.arg(QStringLiteral("左上")), corner.arg(QStringLiteral("右上")),
            corner.arg(QStringLiteral("右下")), corner.arg(QStringLiteral("左下"))};
}

} // namespace

StraightenTool::StraightenTool(ToolContext& context, QObject* parent)
    : PointPickTool(context, cornerHints(), parent) {
    auto* start = new QAction(QStringLiteral("写真のゆがみ補正(&K)…"), this);
    start->setObjectName(QStringLiteral("straightenAction"));
    start->setStatusTip(
        QStringLiteral("斜めから撮った図面の写真を、紙の四隅をクリックしてまっすぐにする"));
    setAction(start);
}

StraightenDialog* StraightenTool::dialog() {
    // Made once, with the window as its parent, and then kept, so a second use shows the paper and
    // size chosen last time.
    if (!dialog_)
        dialog_ = new StraightenDialog(context().window());
    return dialog_;
}

void StraightenTool::done(const QVector<QPointF>& points) {
    WorkModel& work = context().work();
    // The corners are taken on the plan as shown; a plan straightened before is made again
    // from the file's picture, in whose pixels they are kept.
    PaperStraightener::Corners corners;
    for (std::size_t i = 0; i < corners.size(); ++i)
        corners[i] = work.sourcePointOf(points.value(qsizetype(i)));
    const QString problem = PaperStraightener::cornersProblem(corners);
    if (!problem.isEmpty()) {
        Feedback::instance().message(context().window(), problem);
        return;
    }
    std::optional<QSizeF> size;
    // The reader stores what proportions read in size and says whether it read one; only a true
    // return goes on, with size set by then.
    if (!askUntilRead(dialog(), [&](QString* error) {
            size = dialog()->proportions(error);
            return size.has_value();
        }))
        return;
    QString message;
    context().history().record(QStringLiteral("写真のゆがみ補正"),
                               [&] { message = work.straighten(corners, *size); });
    if (!message.isEmpty())
        Feedback::instance().message(context().window(), message);
    // The picture is repainted even after a message, so it shows the work as it is now.
    context().repaint();
}
