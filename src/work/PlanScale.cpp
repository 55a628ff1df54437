/*
 * Turns the user's two plan points and their real distance into millimetres per plan pixel, from
 * which lengths and areas in metres follow, and reads typed lengths into millimetres. parse
 * normalises the text, strips a trailing unit name taken from unitName, reads the number through
 * NumberText, converts it with millimetresOf and turns down non-positive or overlong results with
 * a message for the user.
 */
#include "work/PlanScale.h"

#include "platform/NumberText.h"

#include <cmath>

namespace {

// 1 尺 is 10/33 m; 1 間 is 6 尺.
constexpr long double ShakuMillimetres = 10000.0L / 33;
// 1 尺 is about 303.03 mm, so 1 間 is about 1818.18 mm.
constexpr long double KenMillimetres = 6 * ShakuMillimetres;
// Longer than any house is drawn: a typo rather than a length.
constexpr long double LongestMillimetres = 1e7L;

} // namespace

// The pixel distance is the length of the segment from `from` to `to`: points (0, 0) and (300,
// 400) lie 500 pixels apart, so 3640 mm gives 7.28 mm per pixel.
long double PlanScale::millimetresPerPixel() const {
    // Written as `!(millimetres > 0)` so that a NaN distance also counts as unset.
    if (!set || !(millimetres > 0))
        return 0;
    const long double dx = to.x() - from.x();
    const long double dy = to.y() - from.y();
    const long double pixels = std::sqrt(dx * dx + dy * dy);
    return pixels > 0 ? millimetres / pixels : 0;
}

// Areas scale with the square of the linear factor: at 0.00728 m per pixel, 10000 square pixels
// give about 0.53 m². An unset scale gives 0.
long double PlanScale::squareMetresOf(long double squarePixels) const {
    const long double metresPerPixel = millimetresPerPixel() / 1000;
    return squarePixels * metresPerPixel * metresPerPixel;
}

long double LengthText::millimetresOf(long double value, Unit unit) {
    switch (unit) {
    case Unit::Millimetre:
        return value;
    case Unit::Metre:
        return value * 1000;
    case Unit::Shaku:
        return value * ShakuMillimetres;
    case Unit::Ken:
        return value * KenMillimetres;
    }
    // Reached only for a value outside the enum; the number is then taken as millimetres.
    return value;
}

QString LengthText::unitName(Unit unit) {
    switch (unit) {
    case Unit::Millimetre:
        return QStringLiteral("mm");
    case Unit::Metre:
        return QStringLiteral("m");
    case Unit::Shaku:
        return QStringLiteral("尺");
    case Unit::Ken:
        return QStringLiteral("間");
    }
    return {};
}

LengthText::Result LengthText::parse(const QString& typed) {
    // Full-width "３．６４ｍ" and "㎜" become "3.64m" and "mm".
    QString text = NumberText::trimmed(typed.normalized(QString::NormalizationForm_KC));
    // The message quotes the text as the user typed it, not the normalised form.
    const QString bad = QStringLiteral("長さ「%1」を読めません。3640、3.64m、12尺、2間 のように"
                                       "数と単位（mm、m、尺、間）で入力してください。")
                            .arg(typed);
    Unit unit = Unit::Millimetre;
    // "mm" before "m", which it ends with.
    for (Unit u : {Unit::Millimetre, Unit::Metre, Unit::Shaku, Unit::Ken}) {
        const QString name = unitName(u);
        if (text.endsWith(name, Qt::CaseInsensitive)) {
            unit = u;
            text.chop(name.size());
            break;
        }
    }
    const std::optional<long double> value = NumberText::toFloat(text);
    if (!value)
        return {std::nullopt, bad};
    const long double mm = millimetresOf(*value, unit);
    // The negated test also turns down NaN, as well as zero and negative values.
    if (!(mm > 0))
        return {std::nullopt, QStringLiteral("長さは 0 より大きくしてください。")};
    // "20000m" is 2e7 mm, above the 1e7 mm limit, so it is turned down.
    if (mm > LongestMillimetres)
        return {std::nullopt, QStringLiteral("長さ「%1」は長すぎます。").arg(typed)};
    return {mm, {}};
}
