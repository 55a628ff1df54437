#include "app/AreaPickTool.h"

#include "app/Cursors.h"
#include "app/ToolContext.h"
#include "lines/MessageTexts.h"
#include "platform/ColorRef.h"
#include "platform/Feedback.h"
#include "platform/Fonts.h"
#include "render/SceneComposer.h"
#include "work/WorkEdits.h"
#include "work/WorkHistory.h"
#include "work/WorkModel.h"

#include <QAction>
#include <QCoreApplication>
#include <QLayout>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolButton>

#include <utility>

AreaPickTool::AreaPickTool(ToolContext& context, QToolBar* toolBar, QObject* parent)
    : PlanTool(context, parent), session_(*this), toolBar_(toolBar) {
    buildButtons(toolBar);
}

void AreaPickTool::buildButtons(QToolBar* bar) {
    // Both show the same hint; the cancel button only while an area is measured.
    const auto button = [bar](const QString& name, const QString& text, qint32 color, int width) {
        auto* b = new QToolButton(bar);
        b->setObjectName(name);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setText(text);
        b->setFont(Fonts::pixelFont(Fonts::PGothic, 12, true));
        QPalette palette = b->palette();
        palette.setColor(QPalette::ButtonText, ColorRef::toQColor(color));
        b->setPalette(palette);
        b->setFixedSize(width, 22);
        b->setStatusTip(QStringLiteral("重心の算出"));
        return b;
    };
    centroidButton_ =
        button(QStringLiteral("centroidButton"), QStringLiteral("重心算出"), ColorRef::navy, 60);
    centroidButton_->setCheckable(true);
    bar->addWidget(centroidButton_);
    cancelButton_ =
        button(QStringLiteral("cancelButton"), QStringLiteral("ｷｬﾝｾﾙ"), ColorRef::blue, 55);
    // Hidden through its toolbar action so that the toolbar closes the gap.
    bar->addWidget(cancelButton_)->setVisible(false);

    // A click after the button toggled starts a new tracing.
    connect(centroidButton_, &QToolButton::clicked, this, [this] { session_.buttonClick(); });
    connect(cancelButton_, &QToolButton::clicked, this, [this] { session_.cancel(); });
    centroidButton_->installEventFilter(this);
    bar->adjustSize();
}

bool AreaPickTool::eventFilter(QObject* watched, QEvent* event) {
    // Mouse-up on the centroid button runs before the button toggles itself.
    if (watched == centroidButton_ && event->type() == QEvent::MouseButtonRelease)
        session_.buttonMouseUp(static_cast<QMouseEvent*>(event)->button(),
                               centroidButton_->isChecked());
    return QObject::eventFilter(watched, event);
}

void AreaPickTool::deactivate() {
    // Only a tracing that is over gives the area back; a window going away ends it here.
    if (picking_)
        session_.endCentroidMode();
}

void AreaPickTool::press(const ToolEvent& event) {
    // A press while tracing moves the centre too, unless it is locked, as any press does.
    if (!context().work().centreLocked())
        context().work().setCentre(event.planPoint);
    session_.press(event.button, event.at);
}

void AreaPickTool::move(const ToolEvent& event) {
    session_.move(event.at);
}

void AreaPickTool::decorate(SceneState& scene) const {
    if (!picking_)
        return;
    // The plan alone, as the measurement counts it: no lines, no rose.
    scene.centroidMode = true;
    scene.showCompass = false;
    // The traced edges, the rubber band and, while measuring, the fill.
    scene.pickingLayer = [this, view = scene.view](QPainter& p) { session_.paint(p, view); };
}

QPointF AreaPickTool::centre() const {
    return context().work().centre();
}

void AreaPickTool::setCentre(QPointF centre) {
    context().work().setCentre(centre);
}

PlanView AreaPickTool::planView() {
    return context().view();
}

void AreaPickTool::setAreaCursor(AreaCursor cursor) {
    switch (cursor) {
    case AreaCursor::Pen:
        setCursor(Cursors::cursor(Cursors::PenLine));
        break;
    case AreaCursor::Point:
        setCursor(Cursors::cursor(Cursors::Point));
        break;
    case AreaCursor::Busy:
        setCursor(Qt::WaitCursor);
        break;
    }
}

void AreaPickTool::showCompass(bool) {
    // The window hides the compass box while a pick is active.
}

void AreaPickTool::showCancel(bool show) {
    // A widget on a toolbar shows and hides through its action.
    for (QAction* action : toolBar_->actions())
        if (toolBar_->widgetForAction(action) == cancelButton_)
            action->setVisible(show);
    // The toolbar is placed by hand on the dock, not by a layout: it grows and shrinks with
    // the button itself.
    toolBar_->layout()->activate();
    toolBar_->adjustSize();
}

void AreaPickTool::setCentroidCaption(int index) {
    centroidButton_->setText(CentroidCaptions[std::size_t(index)]);
    QPalette palette = centroidButton_->palette();
    palette.setColor(QPalette::ButtonText,
                     ColorRef::toQColor(index == 0 ? ColorRef::navy : ColorRef::red));
    centroidButton_->setPalette(palette);
    centroidButton_->repaint();
}

void AreaPickTool::setCentroidButtonDown(bool down) {
    centroidButton_->setChecked(down);
}

void AreaPickTool::refresh() {
    context().repaint();
}

QImage AreaPickTool::snapshot() {
    // The plan at 100 % unscrolled, grown to hold every vertex: at that zoom it is the very
    // image the window shows.
    QSize size;
    for (const QPoint& v : session_.picker().vertices())
        size = size.expandedTo(QSize(v.x() + 1, v.y() + 1));
    SceneState state = context().measuredScene(size);
    state.pickingLayer = [this](QPainter& p) { session_.paint(p, PlanView()); };
    return SceneComposer::compose(state);
}

void AreaPickTool::processEvents() {
    QCoreApplication::processEvents();
}

void AreaPickTool::beep() {
    Feedback::instance().beep();
}

void AreaPickTool::reportNoArea() {
    Feedback::instance().beep();
    Feedback::instance().message(context().window(), MessageTexts[9]);
}

void AreaPickTool::tracingStarted() {
    emit activationWanted();
    WorkHistory& history = context().history();
    history.end(std::exchange(tracingStep_, 0));
    tracingStep_ = history.begin(QStringLiteral("重心算出"));
    // What the last measurement kept goes with the new tracing.
    context().work().clearOutline();
}

void AreaPickTool::tracingEnded() {
    context().history().end(std::exchange(tracingStep_, 0));
    emit finished();
}

QPointF AreaPickTool::measuredCentre(const QVector<QPoint>& vertices, QPoint median) {
    // The traced vertices, the median and the centre are all plan pixels.
    QVector<QPointF> outline;
    outline.reserve(vertices.size());
    for (QPoint v : vertices)
        outline << QPointF(v);
    return WorkEdits::takeMeasurement(context().work(), outline, QPointF(median));
}
