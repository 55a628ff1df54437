#include "app/MainCentroidHost.h"

#include "app/CompassBox.h"
#include "app/Cursors.h"
#include "app/PictureArea.h"
#include "app/MainWindow.h"
#include "lines/MessageTexts.h"
#include "platform/ColorRef.h"
#include "platform/Feedback.h"

#include <QAction>
#include <QCoreApplication>
#include <QToolBar>
#include <QToolButton>

MainCentroidHost::MainCentroidHost(MainWindow* window)
    : QObject(window), window_(window), session_(*this) {}

bool& MainCentroidHost::centroidMode() {
    return window_->CentroidMode;
}

bool& MainCentroidHost::rubberActive() {
    return window_->RubberActive;
}

QPoint& MainCentroidHost::centerPoint() {
    return window_->CenterPoint;
}

void MainCentroidHost::setAreaCursor(AreaCursor cursor) {
    switch (cursor) {
    case AreaCursor::Pen:
        window_->PB1->setCursor(Cursors::cursor(Cursors::PenLine));
        break;
    case AreaCursor::Point:
        window_->PB1->setCursor(Cursors::cursor(Cursors::Point));
        break;
    case AreaCursor::Busy:
        window_->PB1->setCursor(Qt::WaitCursor);
        break;
    }
}

void MainCentroidHost::showCompass(bool show) {
    if (!show) {
        window_->CPS->hide();
        return;
    }
    window_->CPS->show();
    window_->CPSPaint(); // hides it again while the drawing toggle is up
}

void MainCentroidHost::showCancel(bool show) {
    // A widget on a toolbar shows and hides through its action.
    QToolBar* bar = window_->Toolbar972;
    for (QAction* action : bar->actions())
        if (bar->widgetForAction(action) == window_->CBtn)
            action->setVisible(show);
}

void MainCentroidHost::setCentroidCaption(int index) {
    QToolButton* button = window_->JuuBtn;
    button->setText(CentroidCaptions[std::size_t(index)]);
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText,
                     ColorRef::toQColor(index == 0 ? ColorRef::navy : ColorRef::red));
    button->setPalette(palette);
    button->repaint();
}

void MainCentroidHost::setCentroidButtonDown(bool down) {
    window_->JuuBtn->setChecked(down);
}

void MainCentroidHost::refresh() {
    window_->repaintPictureArea();
}

QImage MainCentroidHost::snapshot() {
    return window_->PB1->image().copy();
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
