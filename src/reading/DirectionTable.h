#pragma once

#include <QColor>
#include <QString>

#include <functional>

// What a reading of the direction lines takes: the texts of the direction-line table (row 0 is
// the header; column 1 angle, 2 label 1, 3 label 2, 4 colour as a decimal 0x00BBGGRR value,
// empty for the default colour), the colour of a line without one, north and the declination.
struct DirectionTable {
    std::function<QString(int row, int col)> cell;
    int rowCount = 100;
    QColor defaultLineColor = QColor(0, 255, 255);
    int northOffset = 0;
    // The declination field's text; empty counts as "0.0" (the caller writes "0.0" back).
    QString declinationText = QStringLiteral("0.0");
};
