#pragma once

#include <QString>
#include <QVector>

#include <optional>

// The coefficient table of a World Magnetic Model as NOAA publishes it (a .COF file), and its
// conversion into the two files the magnetic model reader loads: "<name>.wmm" (the model's
// description) and "<name>.wmm.cof" (the coefficients, little-endian binary). The build runs
// the conversion once; the program only reads the result.
namespace MagneticModelFiles {

struct Coefficient {
    int n = 0;
    int m = 0;
    double g = 0, h = 0;         // nT at the epoch
    double gRate = 0, hRate = 0; // nT a year
};

struct Table {
    double epoch = 0;
    QString modelName;   // "WMM-2025"
    QString releaseDate; // "2024-11-13"
    int degree = 0;      // the largest n
    QVector<Coefficient> coefficients;
};

// Reads the text of a .COF file; without a table, error says which line is wrong.
std::optional<Table> readCof(const QString& text, QString* error = nullptr);

// The years after the epoch a World Magnetic Model holds for.
inline constexpr double ValidYears = 5.0;

// Writes <folder>/<name>.wmm and <folder>/<name>.wmm.cof; false with error on failure.
bool write(const Table& table, const QString& folder, const QString& name,
           QString* error = nullptr);

} // namespace MagneticModelFiles
