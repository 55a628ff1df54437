/*
 * Runs two point-picking commands on the plan through one shared picker: the scale (two points)
 * and the photo straightening (four corners). It also keeps the area label in the status bar. A
 * start checks for a plan, arms the picker with one hint per point, enables Esc and tells the
 * hooks that picking began. press adds points until the picker is complete, then turns picking off
 * and hands over, by purpose_, to a finish method. That method asks its dialog in a loop and
 * records the accepted change as one history step. A plan change cancels picking, and every work
 * change reads the area again.
 */
#include "app/PlanMeasureTool.h"

#include "app/ScaleDialog.h"
#include "app/StraightenDialog.h"
#include "platform/Feedback.h"
#include "reading/FloorArea.h"
#include "work/WorkModel.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineF>
#include <QMainWindow>
#include <QStatusBar>

PlanMeasureTool::PlanMeasureTool(WorkModel& work, Hooks hooks, QMainWindow* window)
    : QObject(window), work_(work), hooks_(std::move(hooks)), window_(window) {
    scaleAction_ = new QAction(QStringLiteral("縮尺と面積(&M)…"), this);
    scaleAction_->setObjectName(QStringLiteral("scaleAction"));
    scaleAction_->setStatusTip(
        QStringLiteral("長さの分かる2点をクリックして縮尺を決め、囲んだ部分の面積を表示する"));
    connect(scaleAction_, &QAction::triggered, this, &PlanMeasureTool::startScale);
    straightenAction_ = new QAction(QStringLiteral("写真のゆがみ補正(&K)…"), this);
    straightenAction_->setObjectName(QStringLiteral("straightenAction"));
    straightenAction_->setStatusTip(
        QStringLiteral("斜めから撮った図面の写真を、紙の四隅をクリックしてまっすぐにする"));
    connect(straightenAction_, &QAction::triggered, this, &PlanMeasureTool::startStraighten);
    // Esc ends the picking, and only the picking.
    cancelAction_ = new QAction(this);
    cancelAction_->setObjectName(QStringLiteral("cancelPickAction"));
    cancelAction_->setShortcut(Qt::Key_Escape);
    cancelAction_->setShortcutContext(Qt::WindowShortcut);
    cancelAction_->setEnabled(false);
    // Added to the window so Esc reaches it whichever child has focus; since it is enabled only
    // while picking, Esc is taken only then.
    window->addAction(cancelAction_);
    connect(cancelAction_, &QAction::triggered, this, &PlanMeasureTool::cancel);

    areaLabel_ = new QLabel(window->statusBar());
    areaLabel_->setObjectName(QStringLiteral("areaStatus"));
    window->statusBar()->addPermanentWidget(areaLabel_);
    connect(&work_, &WorkModel::workChanged, this, &PlanMeasureTool::showArea);
    // A new plan or an undone straightening leaves the points picked on another picture.
    connect(&work_, &WorkModel::planChanged, this, &PlanMeasureTool::cancel);
    // The label is filled from the start instead of waiting for the first work change.
    showArea();
}

ScaleDialog* PlanMeasureTool::scaleDialog() {
    // Each dialog is made on first use, parented to the window, and the same object is reused
    // afterwards.
    if (!scaleDialog_)
        scaleDialog_ = new ScaleDialog(window_);
    return scaleDialog_;
}

StraightenDialog* PlanMeasureTool::straightenDialog() {
    if (!straightenDialog_)
        straightenDialog_ = new StraightenDialog(window_);
    return straightenDialog_;
}

void PlanMeasureTool::startScale() {
    start(Purpose::Scale,
          {QStringLiteral("縮尺: 長さの分かる2点の1点目をクリックしてください（Esc で取りやめ）"),
           QStringLiteral("縮尺: 2点目をクリックしてください（Esc で取りやめ）")});
}

void PlanMeasureTool::startStraighten() {
    const QString corner = QStringLiteral("ゆがみ補正: 紙の%1の角をクリックしてください"
                                          "（左上から時計回り、Esc で取りやめ）");
    start(Purpose::Straighten,
          {corner.arg(QStringLiteral("左上")), corner.arg(QStringLiteral("右上")),
           corner.arg(QStringLiteral("右下")), corner.arg(QStringLiteral("左下"))});
}

void PlanMeasureTool::start(Purpose purpose, const QStringList& hints) {
    if (work_.plan().isNull()) {
        Feedback::instance().message(window_, QStringLiteral("先に図面を開いてください。"));
        return;
    }
    // press chooses the finish method from purpose_, so it is set before picking begins.
    purpose_ = purpose;
    picker_.start(hints);
    cancelAction_->setEnabled(true);
    hooks_.pickingChanged(true);
    showHint(picker_.hint());
    hooks_.repaint();
}

void PlanMeasureTool::cancel() {
    // Without an active pick this does nothing, so a planChanged outside picking changes nothing
    // here.
    if (!picker_.active())
        return;
    picker_.cancel();
    cancelAction_->setEnabled(false);
    hooks_.pickingChanged(false);
    showHint({});
    hooks_.repaint();
}

bool PlanMeasureTool::press(Qt::MouseButton button, QPoint at) {
    if (!picker_.active())
        return false;
    // While picking, other buttons are taken and ignored, so they reach no other tool.
    if (button != Qt::LeftButton)
        return true;
    // add returns false while more points are needed; the hint then moves on to the next point.
    if (!picker_.add(hooks_.view().planPointAt(at))) {
        showHint(picker_.hint());
        hooks_.repaint();
        return true;
    }
    // Picking is switched off before the finish, so the dialogs open with Esc disabled and the
    // status message cleared.
    cancelAction_->setEnabled(false);
    hooks_.pickingChanged(false);
    showHint({});
    hooks_.repaint();
    if (purpose_ == Purpose::Scale)
        finishScale();
    else
        finishStraighten();
    return true;
}

bool PlanMeasureTool::move(QPoint at) {
    if (!picker_.active())
        return false;
    // The pointer is kept in plan points for the picker's rubber drawing.
    picker_.setPointer(hooks_.view().planPointAt(at));
    hooks_.repaint();
    return true;
}

void PlanMeasureTool::paint(QPainter& painter) const {
    picker_.paint(painter, hooks_.view());
}

void PlanMeasureTool::showHint(const QString& hint) {
    if (hint.isEmpty())
        window_->statusBar()->clearMessage();
    else
        window_->statusBar()->showMessage(hint);
}

void PlanMeasureTool::finishScale() {
    // value returns a default point if an index is missing.
    const QPointF from = picker_.points().value(0);
    const QPointF to = picker_.points().value(1);
    const double pixels = QLineF(from, to).length();
    // A zero length means the same point was taken twice, and it can give no scale.
    if (pixels <= 0) {
        Feedback::instance().message(
            window_, QStringLiteral("同じ点が2回選ばれました。離れた2点を選んでください。"));
        return;
    }
    // The measured length in pixels is handed to the dialog once; the loop below reopens the same
    // dialog.
    scaleDialog()->ask(pixels);
    // Asked again until the length reads or the user gives up.
    for (;;) {
        if (Feedback::instance().execDialog(scaleDialog()) != QDialog::Accepted)
            return;
        QString error;
        const std::optional<long double> mm = scaleDialog()->millimetres(&error);
        if (mm) {
            // The scale is stored as the two points and the length in millimetres, as one undoable
            // step.
            hooks_.record(QStringLiteral("縮尺の設定"), [&] {
                work_.setScale({true, from, to, *mm});
            });
            return;
        }
        // The reading error is shown, and the loop opens the dialog again.
        Feedback::instance().message(window_, error);
    }
}

void PlanMeasureTool::finishStraighten() {
    // The corners are taken on the plan as shown; a plan straightened before is made again
    // from the file's picture, in whose pixels they are kept.
    PaperStraightener::Corners corners;
    // Each corner is mapped from the shown plan into the source picture's pixels.
    for (std::size_t i = 0; i < corners.size(); ++i)
        corners[i] = work_.sourcePointOf(picker_.points().value(qsizetype(i)));
    // An empty problem text means the corners can be used; otherwise the message is shown and
    // nothing changes.
    const QString problem = PaperStraightener::cornersProblem(corners);
    if (!problem.isEmpty()) {
        Feedback::instance().message(window_, problem);
        return;
    }
    for (;;) {
        if (Feedback::instance().execDialog(straightenDialog()) != QDialog::Accepted)
            return;
        QString error;
        const std::optional<QSizeF> size = straightenDialog()->proportions(&error);
        if (!size) {
            Feedback::instance().message(window_, error);
            continue;
        }
        QString message;
        // Any message from straighten is shown after the step has been recorded.
        hooks_.record(QStringLiteral("写真のゆがみ補正"),
                      [&] { message = work_.straighten(corners, *size); });
        if (!message.isEmpty())
            Feedback::instance().message(window_, message);
        hooks_.repaint();
        return;
    }
}

void PlanMeasureTool::showArea() {
    // Without an area the label is hidden, not left blank.
    const std::optional<FloorArea> area = FloorArea::ofOutline(work_);
    areaLabel_->setText(area ? QStringLiteral("面積 %1").arg(area->text()) : QString());
    areaLabel_->setVisible(area.has_value());
}
