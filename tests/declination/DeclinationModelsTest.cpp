#include "declination/DeclinationModels.h"
#include "declination/MagneticModelFiles.h"

#include "support/TestData.h"

#include <GeographicLib/MagneticModel.hpp>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using DeclinationModels::Model;
using Status = DeclinationModels::Result::Status;

QString shippedCof() {
    QFile file(TestData::shippedFolder() + QStringLiteral("../src/declination/wmm/WMM2025.COF"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

// Makes the model files from the table kept in the tree, as the build does.
class MagneticModelTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        QString error;
        const auto table = MagneticModelFiles::readCof(shippedCof(), &error);
        ASSERT_TRUE(table) << error.toStdString();
        ASSERT_TRUE(
            MagneticModelFiles::write(*table, dir_.path(), QStringLiteral("wmm2025"), &error))
            << error.toStdString();
        DeclinationModels::setModelFolder(dir_.path());
    }
    void TearDown() override { DeclinationModels::setModelFolder(QString()); }

    QTemporaryDir dir_;
};

// NOAA's test values for WMM2025 (the model's report): decimal year, height above the
// ellipsoid in km, latitude, longitude, and the field's north (X) and east (Y) components in
// nT, from which the declination follows to far better than 0.01°.
struct NoaaPoint {
    double year, heightKm, latitude, longitude, x, y;
};
const NoaaPoint NoaaPoints[] = {
    {2025.0, 28, 89, -121, -255.388723, -1482.460628},
    {2025.0, 48, 80, -96, 1875.982280, -1079.269389},
    {2025.0, 39, -59, -8, 14358.095523, -4049.107540},
    {2025.0, 66, 14, 143, 35003.441364, -116.624818},
    {2025.5, 50, -70, -133, 9021.847823, 14001.865232},
    {2026.0, 83, 86, -46, 2582.099403, -1527.839829},
    {2026.0, 82, -64, 87, 2007.074870, -13829.362571},
    {2026.5, 12, -79, 115, -9613.650418, -8785.714482},
    {2027.0, 67, 72, -115, 4883.287833, 1192.857435},
    {2027.0, 12, -63, 178, 6233.774935, 9925.455386},
    {2027.5, 72, -87, 38, 6926.051596, -15153.941754},
    {2028.0, 75, 79, 125, 2447.595900, -823.235047},
    {2028.0, 86, -85, -79, 12713.115116, 11085.480728},
    {2028.5, 55, 86, 70, 901.741754, 2192.139033},
    {2028.5, 65, 48, 148, 23365.167010, -3931.047029},
    {2029.0, 50, 87, -154, 257.877420, -869.484879},
    {2029.0, 38, -76, 49, 7991.121323, -16588.167977},
    {2029.5, 63, 88, 26, 2041.140972, 1511.567287},
    {2029.5, 93, -2, 158, 33806.520595, 4207.156292},
};

double degrees(double radians) {
    return radians * 180 / std::numbers::pi;
}

TEST_F(MagneticModelTest, TheConvertedModelGivesNoaasTestValues) {
    const GeographicLib::MagneticModel model("wmm2025", dir_.path().toStdString());
    EXPECT_EQ(model.MinTime(), 2025.0);
    EXPECT_EQ(model.MaxTime(), 2030.0);
    for (const NoaaPoint& p : NoaaPoints) {
        double east = 0, north = 0, up = 0;
        model(p.year, p.latitude, p.longitude, p.heightKm * 1000, east, north, up);
        const double expected = degrees(std::atan2(p.y, p.x));
        EXPECT_NEAR(degrees(std::atan2(east, north)), expected, 0.01)
            << p.year << " " << p.latitude << " " << p.longitude;
        EXPECT_NEAR(north, p.x, 1.0) << p.year << " " << p.latitude << " " << p.longitude;
        EXPECT_NEAR(east, p.y, 1.0) << p.year << " " << p.latitude << " " << p.longitude;
    }
}

TEST_F(MagneticModelTest, WmmResultsAreWestPositiveAtSeaLevel) {
    struct Case {
        QDate date;
        GeoPoint point;
        double west; // published east-positive value, negated
    };
    // 80°N 0°E on 2025.0 at sea level: 1.28° east in NOAA's report; Natick (42.283°N,
    // 71.35°W) on 4 July 2028 at 1000 m: 13.6891° west in a published computation, which
    // differs by far less than 0.01° at sea level.
    for (const Case& c : {Case{QDate(2025, 1, 1), {80, 0}, -1.28},
                          Case{QDate(2028, 7, 4), {42.283L, -71.35L}, 13.6891}}) {
        const DeclinationModels::Result r = DeclinationModels::wmm2025(c.point, c.date);
        ASSERT_EQ(r.status, Status::Ok) << r.error.toStdString();
        EXPECT_NEAR(double(r.west), c.west, 0.01);
        EXPECT_TRUE(r.warning.isEmpty());
    }
}

TEST_F(MagneticModelTest, DatesOutsideTheModelYearsWarnAndFarOutsideFail) {
    const GeoPoint tokyo{35.6812L, 139.7671L};
    struct Case {
        QDate date;
        Status status;
        bool warns;
    };
    for (const Case& c :
         {Case{QDate(2025, 1, 1), Status::Ok, false}, Case{QDate(2029, 12, 31), Status::Ok, false},
          Case{QDate(2030, 1, 1), Status::Ok, false}, Case{QDate(2024, 12, 31), Status::Ok, true},
          Case{QDate(2030, 1, 2), Status::Ok, true}, Case{QDate(2020, 1, 1), Status::Ok, true},
          Case{QDate(2035, 1, 1), Status::Ok, true},
          Case{QDate(2019, 12, 31), Status::Failed, false},
          Case{QDate(2035, 1, 2), Status::Failed, false}, Case{QDate(), Status::Failed, false}}) {
        const DeclinationModels::Result r = DeclinationModels::wmm2025(tokyo, c.date);
        EXPECT_EQ(r.status, c.status) << c.date.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(!r.warning.isEmpty(), c.warns) << c.date.toString(Qt::ISODate).toStdString();
        if (c.status == Status::Failed) {
            EXPECT_FALSE(r.error.isEmpty());
        }
    }
}

TEST(MagneticModelFiles, AMissingModelIsAFailureWithAMessageNotACrash) {
    QTemporaryDir empty;
    DeclinationModels::setModelFolder(empty.path());
    const DeclinationModels::Result r = DeclinationModels::wmm2025({35, 139}, QDate(2026, 1, 1));
    DeclinationModels::setModelFolder(QString());
    EXPECT_EQ(r.status, Status::Failed);
    EXPECT_TRUE(r.error.contains(QStringLiteral("wmm2025.wmm"))) << r.error.toStdString();
}

TEST(MagneticModelFiles, ABrokenTableSaysWhichLine) {
    struct Case {
        const char* text;
        const char* says;
    };
    for (const Case& c :
         {Case{"", "no coefficients"},
          Case{"    2025.0  WMM-2025  11/13/2024\n", "no coefficients"},
          Case{"WMM-2025\n", "line 1"},
          Case{"2025.0 WMM-2025 11/13/2024\n  1  0  -29351.8  0.0  12.0\n", "line 2"},
          Case{"2025.0 WMM-2025 11/13/2024\n  1  2  1 2 3 4\n", "line 2"},
          Case{"2025.0 WMM-2025 11/13/2024\n  1  0  1 2 x 4\n", "x is not"}}) {
        QString error;
        EXPECT_FALSE(MagneticModelFiles::readCof(QString::fromUtf8(c.text), &error)) << c.text;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.says))) << error.toStdString();
    }
    const auto table = MagneticModelFiles::readCof(shippedCof());
    ASSERT_TRUE(table);
    EXPECT_EQ(table->degree, 12);
    EXPECT_EQ(table->coefficients.size(), 90);
    EXPECT_EQ(table->releaseDate, QStringLiteral("2024-11-13"));
}

TEST(GsiDeclination, TheWorkedExampleOfTokyo) {
    // 35°41′N 139°42′E: 7°36.5′ west.
    const DeclinationModels::Result r = DeclinationModels::gsi2020({35 + 41 / 60.0L, 139.7L});
    ASSERT_EQ(r.status, Status::Ok);
    EXPECT_NEAR(double(r.west) * 60, 7 * 60 + 36.5, 0.1);
    EXPECT_EQ(DeclinationModels::degreesMinutesText(r.west), QStringLiteral("7°36.5′"));
    EXPECT_EQ(DeclinationModels::degreesText(r.west), QStringLiteral("7.6"));
}

TEST(GsiDeclination, HoldsOnlyAroundJapan) {
    struct Case {
        GeoPoint point;
        bool inside;
    };
    for (const Case& c :
         {Case{{20, 120}, true}, Case{{50, 155}, true}, Case{{45.4L, 141.7L}, true},
          Case{{24.3L, 124.2L}, true}, Case{{19.99L, 130}, false}, Case{{50.01L, 140}, false},
          Case{{35, 119.99L}, false}, Case{{35, 155.01L}, false}, Case{{-35, 139}, false}}) {
        const DeclinationModels::Result r = DeclinationModels::gsi2020(c.point);
        EXPECT_EQ(r.status, c.inside ? Status::Ok : Status::OutsideArea)
            << double(c.point.latitude) << " " << double(c.point.longitude);
        EXPECT_EQ(DeclinationModels::defaultModel(c.point),
                  c.inside ? Model::Gsi2020 : Model::Wmm2025);
    }
}

TEST(DeclinationText, SignsAndRoundingOfTheShownForms) {
    struct Case {
        long double west;
        const char* degrees;
        const char* minutes;
        const char* centi;
    };
    for (const Case& c :
         {Case{7.6083L, "7.6", "7°36.5′", "7.61"}, Case{-13.6891L, "-13.7", "-13°41.3′", "-13.69"},
          Case{0.004L, "0.0", "0°00.2′", "0.00"}, Case{-0.001L, "0.0", "-0°00.1′", "0.00"},
          Case{-0.0001L, "0.0", "0°00.0′", "0.00"}, Case{9.99999L, "10.0", "10°00.0′", "10.00"}}) {
        EXPECT_EQ(DeclinationModels::degreesText(c.west), QString::fromUtf8(c.degrees));
        EXPECT_EQ(DeclinationModels::degreesMinutesText(c.west), QString::fromUtf8(c.minutes));
        EXPECT_EQ(DeclinationModels::centiDegreesText(c.west), QString::fromUtf8(c.centi));
    }
}

TEST(DeclinationDates, TypedDatesAndTheirYearFraction) {
    EXPECT_EQ(DeclinationModels::parseDate(QStringLiteral("2026-04-01")), QDate(2026, 4, 1));
    EXPECT_EQ(DeclinationModels::parseDate(QStringLiteral("2026/4/1")), QDate(2026, 4, 1));
    EXPECT_EQ(DeclinationModels::parseDate(QStringLiteral("2026年4月1日")), QDate(2026, 4, 1));
    EXPECT_EQ(DeclinationModels::parseDate(QStringLiteral("２０２６－０４－０１")),
              QDate(2026, 4, 1));
    for (const char* text : {"2026-02-29", "2026-13-01", "2026-04-31"}) {
        QString error;
        EXPECT_FALSE(DeclinationModels::parseDate(QString::fromUtf8(text), &error)) << text;
        EXPECT_TRUE(error.contains(QStringLiteral("はありません"))) << error.toStdString();
    }
    for (const char* text : {"", "today", "26-04-01", "2026-04"}) {
        QString error;
        EXPECT_FALSE(DeclinationModels::parseDate(QString::fromUtf8(text), &error)) << text;
        EXPECT_TRUE(error.contains(QStringLiteral("読めません"))) << error.toStdString();
    }
    EXPECT_EQ(double(DeclinationModels::decimalYear(QDate(2025, 1, 1))), 2025.0);
    EXPECT_EQ(double(DeclinationModels::decimalYear(QDate(2028, 7, 2))), 2028.5);
}

} // namespace
