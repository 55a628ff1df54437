/*
 * Gives the magnetic declination of a point, west positive, from the GSI quadratic or from WMM2025
 * through GeographicLib. The WMM model is loaded lazily into a function-static cache that is keyed
 * by the model folder. lookup() joins coordinate parsing, date parsing and both models into one
 * result for the form. The text helpers format these results and round them once, so signs and
 * carries stay consistent.
 */
#include "declination/DeclinationModels.h"

#include "declination/MagneticModelFiles.h"
#include "platform/DataFolder.h"

#include <GeographicLib/MagneticModel.hpp>

#include <QDir>
#include <QRegularExpression>

#include <cmath>
#include <exception>
#include <memory>

namespace DeclinationModels {

namespace {

// Empty means the shipped data folder; only setModelFolder() changes it.
QString& folderOverride() {
    static QString folder;
    return folder;
}

// The model is read once for each folder (again after a failure, once the files are there).
struct LoadedModel {
    QString folder;
    std::unique_ptr<GeographicLib::MagneticModel> model;
    QString error;
};

// Reloads when the folder has changed or the last attempt failed. The returned reference points at
// the static, which the next reloading call replaces.
const LoadedModel& loadedModel() {
    static LoadedModel loaded;
    const QString folder = modelFolder();
    if (loaded.folder != folder || !loaded.model) {
        loaded = LoadedModel{folder, nullptr, QString()};
        try {
            // GeographicLib throws when the model files are missing or malformed; the message is
            // kept for every later call until a load succeeds.
            loaded.model = std::make_unique<GeographicLib::MagneticModel>(
                WmmFileName, QDir::toNativeSeparators(folder).toStdString());
        } catch (const std::exception& e) {
            loaded.error =
                QStringLiteral("地磁気モデルのファイル %1%2.wmm を読み込めません（%3）。")
                    .arg(folder, QString::fromLatin1(WmmFileName),
                         QString::fromLocal8Bit(e.what()));
        }
    }
    return loaded;
}

Result failed(const QString& error) {
    Result result;
    result.status = Result::Status::Failed;
    result.error = error;
    return result;
}

QString signedText(long double west, const QString& text) {
    // A value that rounds to zero shows without a sign.
    return west < 0 && text.contains(QRegularExpression(QStringLiteral("[1-9]"))) ? u'-' + text
                                                                                  : text;
}

} // namespace

QString name(Model model) {
    return model == Model::Gsi2020 ? QStringLiteral("gsi2020") : QStringLiteral("wmm2025");
}

std::optional<Model> fromName(const QString& text) {
    if (text == name(Model::Gsi2020))
        return Model::Gsi2020;
    if (text == name(Model::Wmm2025))
        return Model::Wmm2025;
    return std::nullopt;
}

QString caption(Model model) {
    return model == Model::Gsi2020 ? QStringLiteral("国土地理院 2020.0 近似式")
                                   : QStringLiteral("WMM2025");
}

bool inGsiArea(const GeoPoint& point) {
    return point.latitude >= 20 && point.latitude <= 50 && point.longitude >= 120 &&
           point.longitude <= 155;
}

Result gsi2020(const GeoPoint& point) {
    Result result;
    // Bounds are inclusive: 20°N and 155°E are inside.
    if (!inGsiArea(point)) {
        result.status = Result::Status::OutsideArea;
        return result;
    }
    // In minutes of arc, west positive, around 37°N 138°E.
    const long double dp = point.latitude - 37;
    const long double dl = point.longitude - 138;
    // At 37°N 138°E, dp and dl are 0, so minutes = 495.822 and west = 8.2637°.
    const long double minutes = (8 * 60 + 15.822L) + 18.462L * dp - 7.726L * dl + 0.007L * dp * dp -
                                0.007L * dp * dl - 0.655L * dl * dl;
    result.status = Result::Status::Ok;
    result.west = minutes / 60;
    return result;
}

Result wmm2025(const GeoPoint& point, const QDate& date) {
    if (!date.isValid())
        return failed(QStringLiteral("日付が正しくありません。"));
    const LoadedModel& loaded = loadedModel();
    if (!loaded.model)
        return failed(loaded.error);
    const GeographicLib::MagneticModel& model = *loaded.model;
    const long double year = decimalYear(date);
    const double minTime = model.MinTime();
    const double maxTime = model.MaxTime();
    const QString period =
        QStringLiteral("%1〜%2年").arg(minTime, 0, 'f', 1).arg(maxTime, 0, 'f', 1);
    // Dates a little outside the model's years still get a value, but with a warning set below;
    // dates further out fail.
    if (year < minTime - MagneticModelFiles::ValidYears ||
        year > maxTime + MagneticModelFiles::ValidYears)
        return failed(QStringLiteral("WMM2025 は %1 のモデルです。%2 はそこから5年を超えて"
                                     "離れているため、偏角を求められません。")
                          .arg(period, date.toString(Qt::ISODate)));
    double bx = 0, by = 0, bz = 0;
    // Height 0, so the field is at sea level.
    model(static_cast<double>(year), static_cast<double>(point.latitude),
          static_cast<double>(point.longitude), 0.0, bx, by, bz);
    double h = 0, f = 0, east = 0, inclination = 0;
    GeographicLib::MagneticModel::FieldComponents(bx, by, bz, h, f, east, inclination);
    Result result;
    result.status = Result::Status::Ok;
    // FieldComponents gives the declination east positive, so east -7.5° becomes west 7.5°.
    result.west = -static_cast<long double>(east);
    if (year < minTime || year > maxTime)
        result.warning = QStringLiteral("有効期間（%1）外の日付です").arg(period);
    return result;
}

Result compute(Model model, const GeoPoint& point, const QDate& date) {
    // Every model other than Gsi2020 goes to wmm2025.
    return model == Model::Gsi2020 ? gsi2020(point) : wmm2025(point, date);
}

Model defaultModel(const GeoPoint& point) {
    return inGsiArea(point) ? Model::Gsi2020 : Model::Wmm2025;
}

Lookup lookup(const QString& coordinateText, const QString& dateText) {
    Lookup result;
    const Coordinates::Parsed parsed = Coordinates::parse(coordinateText);
    if (!parsed.point) {
        result.inputError = parsed.error;
        return result;
    }
    // The coordinate is checked first, so a bad date is reported only once the place reads. Both
    // models are then always computed, and gsi may come back OutsideArea.
    const std::optional<QDate> date = parseDate(dateText, &result.inputError);
    if (!date)
        return result;
    result.point = parsed.point;
    result.date = *date;
    result.gsi = gsi2020(*parsed.point);
    result.wmm = wmm2025(*parsed.point, *date);
    return result;
}

QString resultText(const Result& result) {
    switch (result.status) {
    case Result::Status::OutsideArea:
        return QStringLiteral("対象外");
    case Result::Status::Failed:
        return result.error;
    case Result::Status::Ok:
        break;
    }
    QString text =
        QStringLiteral("%1°（%2）").arg(degreesText(result.west), degreesMinutesText(result.west));
    if (!result.warning.isEmpty())
        text += QStringLiteral("　※") + result.warning;
    return text;
}

QString unusableReason(Model model, const Result& result) {
    switch (result.status) {
    case Result::Status::Ok:
        return QString();
    case Result::Status::OutsideArea:
        return QStringLiteral("%1は北緯20〜50度、東経120〜155度の範囲だけで使えます。"
                              "この座標には WMM2025 を選んでください。")
            .arg(caption(model));
    case Result::Status::Failed:
        break;
    }
    return result.error;
}

long double decimalYear(const QDate& date) {
    // 1 January 2026 gives 2026.0; 2 July 2026 (day 183) gives 2026 + 182/365 ≈ 2026.4986.
    return date.year() + static_cast<long double>(date.dayOfYear() - 1) / date.daysInYear();
}

std::optional<QDate> parseDate(const QString& text, QString* error) {
    static const QRegularExpression form(QStringLiteral(
        "^\\s*(\\d{4})\\s*[-/年]\\s*(\\d{1,2})\\s*[-/月]\\s*(\\d{1,2})\\s*日?\\s*$"));
    const QRegularExpressionMatch match =
        form.match(text.normalized(QString::NormalizationForm_KC));
    if (!match.hasMatch()) {
        if (error)
            *error = QStringLiteral("日付「%1」を読めません。2026-04-01 のように入力してください。")
                         .arg(text);
        return std::nullopt;
    }
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(),
                     match.captured(3).toInt());
    // The form allows "2026-02-30"; QDate rejects it, which gives the second message.
    if (!date.isValid()) {
        if (error)
            *error = QStringLiteral("日付「%1」はありません。").arg(text);
        return std::nullopt;
    }
    return date;
}

QString modelFolder() {
    QString folder = folderOverride().isEmpty() ? DataFolder::currentShipped() : folderOverride();
    // The trailing slash lets the error message put the file name straight after the folder, and
    // makes the cache compare one spelling.
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

void setModelFolder(const QString& folder) {
    folderOverride() = folder;
}

QString degreesText(long double west) {
    return signedText(west, QString::number(std::fabs(static_cast<double>(west)), 'f', 1));
}

QString centiDegreesText(long double west) {
    return signedText(west, QString::number(std::fabs(static_cast<double>(west)), 'f', 2));
}

QString degreesMinutesText(long double west) {
    // The value is rounded once to tenths of a minute before it is split, so 7.99999 carries to
    // "8°00.0′" instead of showing 60 minutes. 7.61 gives 4566 tenths, which prints as 7, 36 and
    // 6.
    const long long tenths = std::llround(std::fabs(west) * 600);
    const QString text = QStringLiteral("%1°%2.%3′")
                             .arg(tenths / 600)
                             .arg((tenths % 600) / 10, 2, 10, QChar(u'0'))
                             .arg(tenths % 10);
    // A value that rounds to zero tenths gets no sign.
    return west < 0 && tenths > 0 ? u'-' + text : text;
}

} // namespace DeclinationModels
