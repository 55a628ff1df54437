#pragma once

#include <QString>

#include <optional>

class WorkModel;

// A floor area in the units Japanese practice reads it in. 1 坪 is 400/121 m²; 1 畳 is
// 1.62 m², the real-estate advertising rule (a room's 畳 are its area divided by 1.62 m²).
struct FloorArea {
    long double squareMetres = 0;

    // The area the work's kept outline encloses at the plan's scale; none without a usable
    // scale or an outline.
    static std::optional<FloorArea> ofOutline(const WorkModel& work);

    long double tsubo() const { return squareMetres * 121 / 400; }
    long double jo() const { return squareMetres / 1.62L; }
    // "12.34 m²（3.73坪・7.6畳）"
    QString text() const;
    // "area 12.34 m2 3.73 tsubo 7.6 jo"
    QString batchLine() const;
};
