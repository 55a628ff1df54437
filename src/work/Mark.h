#pragma once

#include <QPointF>
#include <QString>
#include <QVector>

// A named point on the plan (玄関, トイレ ...) whose direction from the centre the user reads.
// The point is in plan pixels like the centre: (x, y) is the middle of plan pixel (x, y).
struct Mark {
    QString name;
    QPointF point;

    friend bool operator==(const Mark&, const Mark&) = default;
};

using MarkList = QVector<Mark>;
