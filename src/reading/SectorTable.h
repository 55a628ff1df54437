#pragma once

#include <QColor>
#include <QString>
#include <QVector>

// ok is false when a table or declination text is not a number, or too large to draw (error
// holds the message, the reading stopped there), or an arithmetic error ended the reading.
struct ReadingResult {
    bool ok = true;
    QString error;
    // The table row whose text ended the reading; 0 for the declination, -1 for none.
    int row = -1;
};

// One line with the sector that follows it clockwise: row r's labels belong to the sector from
// line r to line r + 1 (the last row's closes on the first line).
struct LineSector {
    int row = 0;
    long double bearing = 0;     // the line, table angle turned by the line offset
    long double nextBearing = 0; // the line that closes the sector
    QString label1;
    QString label2;
    QColor color;
};

// The lines of a table in table order, as the drawing draws them and the marks read them.
// result says whether a text ended the reading (the sectors before it still count).
struct SectorTable {
    QVector<LineSector> sectors;
    long double lineOffset = 0; // north offset less the declination (north alone when bad)
    ReadingResult result;
};
