#include "app/MainCentroidHost.h"

#include "app/CentreOutlineTool.h"
#include "app/CompassBox.h"
#include "app/Cursors.h"
#include "app/MainWindow.h"
#include "app/PictureArea.h"
#include "app/SceneComposer.h"
#include "lines/MessageTexts.h"
#include "platform/ColorRef.h"
#include "platform/Feedback.h"

#include <QAction>
#include <QCoreApplication>
#include <QLayout>
#include <QToolBar>
#include <QToolButton>

MainCentroidHost::MainCentroidHost(MainWindow* window)
    : QObject(window), window_(window), session_(*this) {}

bool& MainCentroidHost::centroidMode() {
    return window_->centroidMode_;
}

QPoint& MainCentroidHost::centerPoint() {
    return window_->centre_;
}

PlanView MainCentroidHost::planView() {
    return window_->planView();
}

void MainCentroidHost::setAreaCursor(AreaCursor cursor) {
    switch (cursor) {
    case AreaCursor::Pen:
        window_->pictureArea_->setCursor(Cursors::cursor(Cursors::PenLine));
        break;
    case AreaCursor::Point:
        window_->pictureArea_->setCursor(Cursors::cursor(Cursors::Point));
        break;
    case AreaCursor::Busy:
        window_->pictureArea_->setCursor(Qt::WaitCursor);
        break;
    }
}

void MainCentroidHost::showCompass(bool show) {
    if (!show) {
        window_->compassBox_->hide();
        return;
    }
    window_->compassBox_->show();
    window_->hideCompassIfDrawingOff(); // hides it again while the drawing toggle is up
}

void MainCentroidHost::showCancel(bool show) {
    // A widget on a toolbar shows and hides through its action.
    QToolBar* bar = window_->centroidToolBar_;
    for (QAction* action : bar->actions())
        if (bar->widgetForAction(action) == window_->cancelButton_)
            action->setVisible(show);
    // The toolbar is placed by hand on the dock, not by a layout: it grows and shrinks with
    // the button itself.
    bar->layout()->activate();
    bar->adjustSize();
}

void MainCentroidHost::setCentroidCaption(int index) {
    QToolButton* button = window_->centroidButton_;
    button->setText(CentroidCaptions[std::size_t(index)]);
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText,
                     ColorRef::toQColor(index == 0 ? ColorRef::navy : ColorRef::red));
    button->setPalette(palette);
    button->repaint();
}

void MainCentroidHost::setCentroidButtonDown(bool down) {
    window_->centroidButton_->setChecked(down);
}

void MainCentroidHost::refresh() {
    window_->repaintPictureArea();
}

QImage MainCentroidHost::snapshot() {
    // The picture area as it would show at 100 % unscrolled, grown to hold every vertex: at
    // that zoom it is the very image the window shows.
    SceneState state = window_->sceneState();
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
    window_->centreTool_->tracingStarted();
}

QPoint MainCentroidHost::measuredCentre(const QVector<QPoint>& vertices, QPoint median) {
    return window_->centreTool_->measured(vertices, median);
}
