/*
 * Collects a fixed number of plan points, one per hint, and draws them. start arms the picker with
 * the hints, and each add appends a point until the count is reached. setPointer feeds the free
 * end of the rubber line. paint maps everything through the PlanView it is given, so the markers
 * stay on their plan pixels while zoom and scroll change.
 */
#include "view/PlanPointPicker.h"

#include <QPainter>

void PlanPointPicker::start(const QStringList& hints) {
    hints_ = hints;
    count_ = int(hints.size());
    points_.clear();
    pointer_.reset();
}

void PlanPointPicker::cancel() {
    count_ = 0;
    points_.clear();
    pointer_.reset();
}

bool PlanPointPicker::add(QPointF planPoint) {
    if (!active())
        return false;
    points_ << planPoint;
    // With fewer than count_ points it keeps waiting: three hints need three adds, and only the
    // third returns true.
    if (points_.size() < count_)
        return false;
    // A zero count makes active() false; points_ stays for the caller to read.
    count_ = 0;
    pointer_.reset();
    return true;
}

QString PlanPointPicker::hint() const {
    // value() gives an empty string past the last hint.
    return active() ? hints_.value(points_.size()) : QString();
}

void PlanPointPicker::paint(QPainter& painter, const PlanView& view) const {
    if (!active())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const auto at = [&view](QPointF p) {
        // Same mapping as PlanView::areaPixelOf without rounding: the middle of the plan pixel
        // lands on the middle of the area pixel that shows it.
        return view.toArea(p + QPointF(0.5, 0.5)) - QPointF(0.5, 0.5);
    };
    // Drawn so that they show on dark and light plans alike.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(Qt::white, 1));
    QPolygonF path;
    for (QPointF p : points_)
        path << at(p);
    if (pointer_)
        path << at(*pointer_);
    // With no points picked yet, only the pointer is in the path, so there is no line to draw.
    painter.drawPolyline(path);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    for (int i = 0; i < points_.size(); ++i) {
        const QPointF p = at(points_[i]);
        painter.setPen(QPen(Qt::red, 2));
        painter.drawLine(p + QPointF(-6, 0), p + QPointF(6, 0));
        painter.drawLine(p + QPointF(0, -6), p + QPointF(0, 6));
        painter.setPen(Qt::red);
        painter.drawText(p + QPointF(5, -5), QString::number(i + 1));
    }
    painter.restore();
}
