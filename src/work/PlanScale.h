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
