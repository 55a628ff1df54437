#pragma once

#include <QString>

#include <optional>

// A place on the earth in degrees: latitude north positive, longitude east positive.
struct GeoPoint {
    long double latitude = 0;
    long double longitude = 0;
    bool operator==(const GeoPoint&) const = default;
};

// Reading a place as users paste it from maps and surveys:
//   decimal degrees, latitude first: "35.6812, 139.7671", "-33.8688 151.2093";
//   degrees, minutes and seconds with marks and hemisphere letters, in either order:
//   "35°40′52″N 139°46′01″E", "N35°40'52\" E139°46'1\"", "139°46′E, 35°40′N";
//   the same in Japanese: "北緯35度40分52秒 東経139度46分1秒", "南緯33度52分 東経151度12分".
// Full-width digits and marks read as their plain forms.
namespace Coordinates {

struct Parsed {
    std::optional<GeoPoint> point;
    QString error; // the message for the user when there is no point
};

Parsed parse(const QString& text);

// "35.6812, 139.7671": decimal degrees with up to six decimals, as parse() reads them back.
QString decimalText(const GeoPoint& point);
// "北緯35.6812° 東経139.7671°" for titles and pages.
QString japaneseText(const GeoPoint& point);

// The messages parse() gives for a place off the globe.
QString latitudeOutOfRange(long double latitude);
QString longitudeOutOfRange(long double longitude);

} // namespace Coordinates
