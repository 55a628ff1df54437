#include "declination/Coordinates.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Form {
    const char* text;
    double latitude;
    double longitude;
};

// 35°40′52″ = 35.681111…, 139°46′01″ = 139.766944…
constexpr double TokyoLat = 35 + 40 / 60.0 + 52 / 3600.0;
constexpr double TokyoLon = 139 + 46 / 60.0 + 1 / 3600.0;

class CoordinateForms : public testing::TestWithParam<Form> {};

TEST_P(CoordinateForms, ReadAsThePlaceTheyName) {
    const Form& form = GetParam();
    const Coordinates::Parsed parsed = Coordinates::parse(QString::fromUtf8(form.text));
    ASSERT_TRUE(parsed.point) << form.text << ": " << parsed.error.toStdString();
    EXPECT_NEAR(double(parsed.point->latitude), form.latitude, 1e-9) << form.text;
    EXPECT_NEAR(double(parsed.point->longitude), form.longitude, 1e-9) << form.text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CoordinateForms,
    testing::Values(
        // As map sites copy them.
        Form{"35.6812, 139.7671", 35.6812, 139.7671}, Form{"35.6812,139.7671", 35.6812, 139.7671},
        Form{"  35.6812 139.7671 ", 35.6812, 139.7671},
        Form{"-33.8688, 151.2093", -33.8688, 151.2093}, Form{"40.7128, -74.006", 40.7128, -74.006},
        Form{"３５．６８１２，１３９．７６７１", 35.6812, 139.7671},
        // Degrees, minutes and seconds with marks and letters.
        Form{"35°40′52″N 139°46′01″E", TokyoLat, TokyoLon},
        Form{"35°40'52\"N, 139°46'01\"E", TokyoLat, TokyoLon},
        Form{"N35°40′52″ E139°46′1″", TokyoLat, TokyoLon},
        Form{"139°46′01″E 35°40′52″N", TokyoLat, TokyoLon},
        Form{"35º40′52″n 139º46′01″e", TokyoLat, TokyoLon},
        Form{"35°40.5′N 139°46′E", 35.675, 139 + 46 / 60.0}, Form{"35.5°S 58.25°W", -35.5, -58.25},
        Form{"33°52′S 151°12′E", -(33 + 52 / 60.0), 151.2},
        // Japanese.
        Form{"北緯35度40分52秒 東経139度46分1秒", TokyoLat, TokyoLon},
        Form{"北緯３５度４０分５２秒　東経１３９度４６分１秒", TokyoLat, TokyoLon},
        Form{"東経139度46分1秒、北緯35度40分52秒", TokyoLat, TokyoLon},
        Form{"南緯33度52分 西経70度40分", -(33 + 52 / 60.0), -(70 + 40 / 60.0)},
        // The ends of the globe.
        Form{"90, 180", 90, 180}, Form{"-90, -180", -90, -180}));

TEST(CoordinateText, TextThatIsNoPlaceIsRefusedWithAMessage) {
    for (const char* text :
         {"", "東京駅", "35.6812", "35.6812, 139.7671, 20", "35.6812; ; 139.7671", "35..6, 139",
          "35°40′52″N 139°46′01″N", "35°E 139°E", "N35°S, 139", "-35°N 139°E", "35°60′N 139°E",
          "35°40′60″N 139°E", "35.5°30′N 139°E", "35,6812 139,7671x"}) {
        const Coordinates::Parsed parsed = Coordinates::parse(QString::fromUtf8(text));
        EXPECT_FALSE(parsed.point) << text;
        EXPECT_TRUE(parsed.error.contains(QStringLiteral("座標として読めません"))) << text;
    }
}

TEST(CoordinateText, APlaceOffTheGlobeNamesTheValueAndTheRange) {
    struct Case {
        const char* text;
        const char* says;
    };
    for (const Case& c :
         {Case{"90.5, 139", "緯度 90.5 は範囲外"}, Case{"-91, 139", "緯度 -91 は範囲外"},
          Case{"35, 180.01", "経度 180.01 は範囲外"},
          Case{"北緯35度 西経181度", "経度 -181 は範囲外"}}) {
        const Coordinates::Parsed parsed = Coordinates::parse(QString::fromUtf8(c.text));
        EXPECT_FALSE(parsed.point) << c.text;
        EXPECT_TRUE(parsed.error.contains(QString::fromUtf8(c.says)))
            << c.text << ": " << parsed.error.toStdString();
    }
}

TEST(CoordinateText, WrittenFormsReadBackToTheSamePlace) {
    const GeoPoint point{-33.868812L, 151.209295L};
    EXPECT_EQ(Coordinates::decimalText(point), QStringLiteral("-33.868812, 151.209295"));
    const Coordinates::Parsed back = Coordinates::parse(Coordinates::decimalText(point));
    ASSERT_TRUE(back.point);
    EXPECT_NEAR(double(back.point->latitude), -33.868812, 1e-9);
    EXPECT_EQ(Coordinates::japaneseText(point), QStringLiteral("南緯33.868812° 東経151.209295°"));
    EXPECT_EQ(Coordinates::decimalText({35.5L, 139}), QStringLiteral("35.5, 139"));
}

} // namespace
