#pragma once

#include "reading/DirectionTable.h"
#include "reading/SectorTable.h"

class WorkModel;

// Reads the direction-line table into the sectors it divides the plan into, row by row: up to
// the first empty angle, a line of bearing 0, or two equal bearings. A text that is not a
// number, or a bearing beyond the range of a double, ends the reading; the sectors before it
// are kept. The overlay draws these sectors and the room marks are read against them, so both
// always agree.
class DirectionReading {
public:
    static SectorTable read(const DirectionTable& table);
    // The table, north and declination as the work holds them. The table's cells are read
    // while the reading runs, so the work must outlive the result.
    static DirectionTable tableOf(const WorkModel& work);
    static SectorTable read(const WorkModel& work);

    // A line's bearing: table angle turned by the north offset and back by the declination.
    static long double lineOffset(int northOffset, long double declination);
};
