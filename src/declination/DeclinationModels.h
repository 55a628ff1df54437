#pragma once

#include "declination/Coordinates.h"

#include <QDate>
#include <QString>

#include <optional>

// The declination of a place on a date, from either of two models. Results are west positive,
// as the angle field and Henkaku.dat hold them.
//  - gsi2020: the Geospatial Information Authority of Japan's quadratic for the epoch 2020.0,
//    meant for 20-50°N, 120-155°E; outside that area it gives no value.
//  - wmm2025: the World Magnetic Model 2025 (NOAA and the British Geological Survey), at sea
//    level, world-wide, for 2025.0-2030.0. A date outside those years gets a warning; more
//    than five years outside, no value.
namespace DeclinationModels {

enum class Model { Gsi2020, Wmm2025 };

// "gsi2020", "wmm2025": the names the batch renderer and the work use.
QString name(Model model);
std::optional<Model> fromName(const QString& name);
// "国土地理院 2020.0 近似式", "WMM2025": the names the user reads.
QString caption(Model model);

struct Result {
    enum class Status { Ok, OutsideArea, Failed };
    Status status = Status::Failed;
    long double west = 0; // degrees, west positive
    QString warning;      // beside a value the model holds only loosely
    QString error;        // why there is no value (Failed)
    bool ok() const { return status == Status::Ok; }
};

bool inGsiArea(const GeoPoint& point);
Result gsi2020(const GeoPoint& point);
Result wmm2025(const GeoPoint& point, const QDate& date);
Result compute(Model model, const GeoPoint& point, const QDate& date);
// gsi2020 inside its area, wmm2025 elsewhere.
Model defaultModel(const GeoPoint& point);

// What the coordinate form shows for a typed place and date: both models' results, or why the
// input is no place or date.
struct Lookup {
    std::optional<GeoPoint> point;
    QDate date;
    QString inputError; // the message for bad input; then neither model has a value
    Result gsi;
    Result wmm;
    const Result& result(Model model) const { return model == Model::Gsi2020 ? gsi : wmm; }
};
Lookup lookup(const QString& coordinateText, const QString& dateText);
// What stands beside a model's name: "7.6°（7°36.5′）", "対象外", or the failure.
QString resultText(const Result& result);
// Why a model's result cannot be used, for a message box; empty when it can.
QString unusableReason(Model model, const Result& result);

// The date as a year with its fraction: 1 January is the year itself.
long double decimalYear(const QDate& date);
// "2026-12-17", "2026/12/17", "2026年12月17日"; an impossible date gives none, with error.
std::optional<QDate> parseDate(const QString& text, QString* error = nullptr);

// Where the WMM2025 model files (wmm2025.wmm, wmm2025.wmm.cof) are read: the program's
// shipped files unless set (tests).
QString modelFolder();
void setModelFolder(const QString& folder);
inline constexpr const char* WmmFileName = "wmm2025";

// "7.6": one decimal, as the angle field shows a declination.
QString degreesText(long double west);
// "7°36.5′": degrees and minutes with one decimal.
QString degreesMinutesText(long double west);
// "7.61": two decimals, as the batch renderer prints it.
QString centiDegreesText(long double west);

} // namespace DeclinationModels
