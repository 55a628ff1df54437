#include "app/MainCentroidHost.h"

#include "app/CentreOutlineTool.h"
#include "app/CompassBox.h"
#include "app/Cursors.h"
#include "lines/MessageTexts.h"
#include "platform/ColorRef.h"
#include "platform/Feedback.h"
#include "platform/Fonts.h"
#include "render/SceneComposer.h"
#include "view/PictureArea.h"
#include "work/WorkHistory.h"
#include "work/WorkModel.h"

#include <QAction>
#include <QCoreApplication>
#include <QLayout>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include <utility>

MainCentroidHost::MainCentroidHost(WorkModel& work, Parts parts, QWidget* window)
    : QObject(window), work_(work), parts_(std::move(parts)), window_(window), session_(*this) {
    buildButtons();
}

void MainCentroidHost::buildButtons() {
    QToolBar* bar = parts_.toolBar;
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
}

bool MainCentroidHost::eventFilter(QObject* watched, QEvent* event) {
    // Mouse-up on the centroid button runs before the button toggles itself.
    if (watched == centroidButton_ && event->type() == QEvent::MouseButtonRelease)
        session_.buttonMouseUp(static_cast<QMouseEvent*>(event)->button(),
                               centroidButton_->isChecked());
    return QObject::eventFilter(watched, event);
}

QPointF MainCentroidHost::centre() const {
    return work_.centre();
}

void MainCentroidHost::setCentre(QPointF centre) {
    work_.setCentre(centre);
}

PlanView MainCentroidHost::planView() {
    return parts_.view ? parts_.view() : PlanView();
}

void MainCentroidHost::setAreaCursor(AreaCursor cursor) {
    switch (cursor) {
    case AreaCursor::Pen:
        parts_.area->setCursor(Cursors::cursor(Cursors::PenLine));
        break;
    case AreaCursor::Point:
        parts_.area->setCursor(Cursors::cursor(Cursors::Point));
        break;
    case AreaCursor::Busy:
        parts_.area->setCursor(Qt::WaitCursor);
        break;
    }
}

void MainCentroidHost::showCompass(bool show) {
    // Shown only while the drawing toggle is down.
    parts_.compassBox->setVisible(show && work_.drawing());
}

void MainCentroidHost::showCancel(bool show) {
    // A widget on a toolbar shows and hides through its action.
    QToolBar* bar = parts_.toolBar;
    for (QAction* action : bar->actions())
        if (bar->widgetForAction(action) == cancelButton_)
            action->setVisible(show);
    // The toolbar is placed by hand on the dock, not by a layout: it grows and shrinks with
    // the button itself.
    bar->layout()->activate();
    bar->adjustSize();
}

void MainCentroidHost::setCentroidCaption(int index) {
    centroidButton_->setText(CentroidCaptions[std::size_t(index)]);
    QPalette palette = centroidButton_->palette();
    palette.setColor(QPalette::ButtonText,
                     ColorRef::toQColor(index == 0 ? ColorRef::navy : ColorRef::red));
    centroidButton_->setPalette(palette);
    centroidButton_->repaint();
}

void MainCentroidHost::setCentroidButtonDown(bool down) {
    centroidButton_->setChecked(down);
}

void MainCentroidHost::refresh() {
    if (parts_.refresh)
        parts_.refresh();
}

QImage MainCentroidHost::snapshot() {
    // The picture area as it would show at 100 % unscrolled, grown to hold every vertex: at
    // that zoom it is the very image the window shows.
    SceneState state = parts_.scene();
    state.view = PlanView();
    state.planCache = nullptr;
    QSize size = state.area;
    for (const QPoint& v : session_.picker().vertices())
        size = size.expandedTo(QSize(v.x() + 1, v.y() + 1));
    state.area = size;
    state.pickingLayer = [this](QPainter& p) { session_.paint(p, PlanView()); };
    return SceneComposer::compose(state);
}

void MainCentroidHost::processEvents() {
    QCoreApplication::processEvents();
}

void MainCentroidHost::beep() {
    Feedback::instance().beep();
}

void MainCentroidHost::reportNoArea() {
    Feedback::instance().beep();
    Feedback::instance().message(window_, MessageTexts[9]);
}

void MainCentroidHost::tracingStarted() {
    if (parts_.history) {
        parts_.history->end(std::exchange(tracingAction_, 0));
        tracingAction_ = parts_.history->begin(QStringLiteral("重心算出"));
    }
    parts_.outlineTool->tracingStarted();
}

void MainCentroidHost::tracingEnded() {
    if (parts_.history)
        parts_.history->end(std::exchange(tracingAction_, 0));
}

QPointF MainCentroidHost::measuredCentre(const QVector<QPoint>& vertices, QPoint median) {
    return parts_.outlineTool->measured(vertices, median);
}
