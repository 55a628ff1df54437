#pragma once

#include <QPointF>
#include <QString>
#include <QStringList>

#include <optional>

// The plan's scale as the user set it: two points on the plan (plan pixels) and their real
// distance. Unset while the user has given none; distances and areas are then in pixels.
struct PlanScale {
    bool set = false;
    QPointF from;
    QPointF to;
    long double millimetres = 0;

    bool operator==(const PlanScale&) const = default;

    // Millimetres per plan pixel; 0 when unset or when the two points coincide.
    long double millimetresPerPixel() const;
    bool usable() const { return millimetresPerPixel() > 0; }
    long double metresOf(long double pixels) const { return pixels * millimetresPerPixel() / 1000; }
    long double squareMetresOf(long double squarePixels) const;
};

// A floor area in the units Japanese practice reads it in. 1 坪 is 400/121 m²; 1 畳 is
// 1.62 m², the real-estate advertising rule (a room's 畳 are its area divided by 1.62 m²).
struct FloorArea {
    long double squareMetres = 0;

    long double tsubo() const { return squareMetres * 121 / 400; }
    long double jo() const { return squareMetres / 1.62L; }
    // "12.34 m²（3.73坪・7.6畳）"
    QString text() const;
    // "area 12.34 m2 3.73 tsubo 7.6 jo"
    QString batchLine() const;
};

// A real length as the user types it: a number with an optional unit, millimetres when none
// is given. Full-width digits and letters read as their ASCII forms.
class LengthText {
public:
    enum class Unit { Millimetre, Metre, Shaku, Ken };

    struct Result {
        std::optional<long double> millimetres;
        QString error; // set when the text is no length
    };

    static Result parse(const QString& text);
    static long double millimetresOf(long double value, Unit unit);
    // The unit's name as typed after a number: "mm", "m", "尺", "間".
    static QString unitName(Unit unit);
    static QList<Unit> units() { return {Unit::Millimetre, Unit::Metre, Unit::Shaku, Unit::Ken}; }
};
