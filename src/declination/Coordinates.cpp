/*
 * Reads a latitude and longitude pair from pasted text and writes a point back as decimal or
 * Japanese text. The text is first normalised, then cut into tokens: numbers, degree, minute and
 * second marks, hemisphere letters, signs and separators. An AngleReader takes two angles from the
 * tokens, with an optional separator between them. parse() then uses the hemisphere letters to
 * decide which angle is the latitude, gives each its sign and checks the ranges. Every rejection
 * of the text's form returns the same user message; only out-of-range values get their own
 * message.
 */
#include "declination/Coordinates.h"

#include "platform/NumberText.h"

#include <QList>
#include <QRegularExpression>

#include <cmath>

namespace {

// Kanji such as 度 and 北緯 map onto the same kinds as the Latin marks, so both spellings go through
// one grammar.
enum class Kind { Number, Degree, Minute, Second, Hemisphere, Sign, Separator };

struct Token {
    Kind kind;
    QString text; // the number's digits
    QChar letter; // N, S, E or W; '+' or '-'
};

// One angle of the pair: its value without sign and where the text said it lies.
struct Angle {
    long double value = 0;
    QChar hemisphere; // null when none was written
    bool negative = false;
};

// One message for every malformed input, whichever step rejected it.
QString notACoordinate() {
    return QStringLiteral("座標として読めません。「35.6812, 139.7671」（緯度, 経度）や"
                          "「35°40′52″N 139°46′01″E」、「北緯35度40分52秒 東経139度46分1秒」"
                          "のように入力してください。");
}

// Full-width forms read as plain ones; the marks people type for degrees, minutes and seconds
// come in many shapes.
QString normalised(QString text) {
    // Both replacements must come before NFKC, which would otherwise turn U+00BA into the letter
    // "o" and the ring above into a space plus a combining mark, and the tokenizer would reject
    // either.
    text.replace(QChar(0x00BA), QChar(0x00B0)); // masculine ordinal, often typed for a degree
    text.replace(QChar(0x02DA), QChar(0x00B0)); // ring above
    text = text.normalized(QString::NormalizationForm_KC);
    // NFKC splits the double prime into two single primes, so they are joined again after it;
    // otherwise "52″" would read as two minute marks.
    text.replace(QStringLiteral("′′"), QStringLiteral("″"));
    text.replace(QStringLiteral("''"), QStringLiteral("″"));
    return text;
}

// Returns nullopt on the first character it does not know, so any stray word or symbol rejects the
// whole text; lowercase n/s/e/w also count as hemisphere letters.
std::optional<QList<Token>> tokens(const QString& text) {
    // Accepts "35", "35." and ".5" but not "1.2.3" or a lone ".", which the digit run below could
    // otherwise collect.
    static const QRegularExpression number(QStringLiteral("^(\\d+(\\.\\d*)?|\\.\\d+)$"));
    QList<Token> list;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text.at(i);
        const QString pair = text.mid(i, 2);
        if (c.isSpace()) {
            ++i;
        } else if (c.isDigit() || c == u'.') {
            qsizetype end = i;
            while (end < text.size() && (text.at(end).isDigit() || text.at(end) == u'.'))
                ++end;
            const QString digits = text.mid(i, end - i);
            if (!number.match(digits).hasMatch())
                return std::nullopt;
            list.append({Kind::Number, digits, {}});
            i = end;
        } else if (pair == u"北緯" || pair == u"南緯" || pair == u"東経" || pair == u"西経") {
            const QChar letter = pair == u"北緯"   ? u'N'
                                 : pair == u"南緯" ? u'S'
                                 : pair == u"東経" ? u'E'
                                                   : u'W';
            list.append({Kind::Hemisphere, {}, letter});
            i += 2;
        } else {
            const QChar upper = c.toUpper();
            if (upper == u'N' || upper == u'S' || upper == u'E' || upper == u'W')
                list.append({Kind::Hemisphere, {}, upper});
            else if (c == u'°' || c == u'度')
                list.append({Kind::Degree, {}, {}});
            else if (c == u'′' || c == u'\'' || c == u'’' || c == u'‘' || c == u'分')
                list.append({Kind::Minute, {}, {}});
            else if (c == u'″' || c == u'"' || c == u'”' || c == u'“' || c == u'秒')
                list.append({Kind::Second, {}, {}});
            else if (c == u'-' || c == QChar(0x2212))
                list.append({Kind::Sign, {}, u'-'});
            else if (c == u'+')
                list.append({Kind::Sign, {}, u'+'});
            else if (c == u',' || c == u';' || c == u'、')
                list.append({Kind::Separator, {}, {}});
            else
                return std::nullopt;
            ++i;
        }
    }
    return list;
}

// Walks the token list left to right with one shared cursor, so the second read() starts where the
// first stopped. It keeps a reference to the list, which must outlive the reader.
class AngleReader {
public:
    explicit AngleReader(const QList<Token>& list) : list_(list) {}

    bool atEnd() const { return at_ >= list_.size(); }
    bool skip(Kind kind) {
        if (atEnd() || list_.at(at_).kind != kind)
            return false;
        ++at_;
        return true;
    }

    // [hemisphere] [sign] degrees [° [minutes ′ [seconds ″]]] [hemisphere]; only the last
    // part written may have a fraction, and minutes and seconds stay below 60.
    std::optional<Angle> read() {
        Angle angle;
        if (peek(Kind::Hemisphere))
            angle.hemisphere = list_.at(at_++).letter;
        QChar sign;
        if (peek(Kind::Sign))
            sign = list_.at(at_++).letter;
        long double parts[3] = {0, 0, 0};
        bool fraction[3] = {false, false, false};
        int count = 0;
        const Kind marks[3] = {Kind::Degree, Kind::Minute, Kind::Second};
        while (count < 3 && peek(Kind::Number)) {
            const QString digits = list_.at(at_).text;
            // Only the degrees may stand without a mark after them. In "35°40 139", 40 has no
            // minute mark, so the first angle stops at 35° and 40 begins the second.
            if (count > 0 && !peekMarkAfterNumber(marks[count]))
                break;
            ++at_;
            const std::optional<long double> value = NumberText::toFloat(digits);
            if (!value)
                return std::nullopt;
            parts[count] = *value;
            fraction[count] = digits.contains(u'.');
            const bool marked = skip(marks[count]);
            ++count;
            // A number with no mark ends the angle: in "35.6812 139.7671" each angle is a single
            // bare number.
            if (!marked)
                break;
        }
        if (count == 0)
            return std::nullopt;
        // Only the last part may have a fraction: "35.5°30′" fails, "35°30.5′" passes.
        for (int i = 0; i + 1 < count; ++i)
            if (fraction[i])
                return std::nullopt;
        if (parts[1] >= 60 || parts[2] >= 60)
            return std::nullopt;
        // A letter after the number belongs to this angle only when none stood before it:
        // in "N35 E139" the E begins the next one.
        if (angle.hemisphere.isNull() && peek(Kind::Hemisphere))
            angle.hemisphere = list_.at(at_++).letter;
        if (!sign.isNull() && !angle.hemisphere.isNull())
            return std::nullopt; // "-35°N" says south and north at once
        angle.negative = sign == u'-';
        // For example, 35°40′52″ gives 35 + 40/60 + 52/3600 = 35.681111….
        angle.value = parts[0] + parts[1] / 60 + parts[2] / 3600;
        return angle;
    }

private:
    bool peek(Kind kind) const { return !atEnd() && list_.at(at_).kind == kind; }
    bool peekMarkAfterNumber(Kind mark) const {
        return at_ + 1 < list_.size() && list_.at(at_ + 1).kind == mark;
    }

    // A reference, not a copy.
    const QList<Token>& list_;
    qsizetype at_ = 0;
};

bool isLatitude(QChar hemisphere) {
    return hemisphere == u'N' || hemisphere == u'S';
}

// Safe only because read() refuses a sign together with a letter, so the two never cancel each
// other.
long double signedValue(const Angle& angle) {
    const bool negative = angle.negative || angle.hemisphere == u'S' || angle.hemisphere == u'W';
    return negative ? -angle.value : angle.value;
}

// Six decimals with trailing zeros cut: 139.7671 gives "139.767100", which becomes "139.7671", and
// 0 becomes "0". A tiny negative that prints as "-0.000000" ends as "-0" and is shown as "0".
QString degreesText(long double value) {
    QString text = QString::number(static_cast<double>(value), 'f', 6);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text == u"-0" ? QStringLiteral("0") : text;
}

} // namespace

namespace Coordinates {

Parsed parse(const QString& text) {
    // Any failing step returns notACoordinate(), so the user sees one message for every malformed
    // form.
    const std::optional<QList<Token>> list = tokens(normalised(text));
    if (!list)
        return {std::nullopt, notACoordinate()};
    AngleReader reader(*list);
    const std::optional<Angle> first = reader.read();
    if (!first)
        return {std::nullopt, notACoordinate()};
    reader.skip(Kind::Separator);
    const std::optional<Angle> second = reader.read();
    // Anything left after the second angle, such as a third number or a second separator, rejects
    // the text.
    if (!second || !reader.atEnd())
        return {std::nullopt, notACoordinate()};

    // A hemisphere letter says which is which; without one the latitude comes first.
    const bool firstIsLatitude = !first->hemisphere.isNull()    ? isLatitude(first->hemisphere)
                                 : !second->hemisphere.isNull() ? !isLatitude(second->hemisphere)
                                                                : true;
    const Angle& latitude = firstIsLatitude ? *first : *second;
    const Angle& longitude = firstIsLatitude ? *second : *first;
    // Catches two letters of the same kind: in "35N 139N" the second angle becomes the longitude
    // but carries N.
    if ((!latitude.hemisphere.isNull() && !isLatitude(latitude.hemisphere)) ||
        (!longitude.hemisphere.isNull() && isLatitude(longitude.hemisphere)))
        return {std::nullopt, notACoordinate()};

    const GeoPoint point{signedValue(latitude), signedValue(longitude)};
    // Range is checked after signing, so -91 and 91 are both rejected.
    if (std::fabs(point.latitude) > 90)
        return {std::nullopt, latitudeOutOfRange(point.latitude)};
    if (std::fabs(point.longitude) > 180)
        return {std::nullopt, longitudeOutOfRange(point.longitude)};
    return {point, QString()};
}

QString decimalText(const GeoPoint& point) {
    return degreesText(point.latitude) + QStringLiteral(", ") + degreesText(point.longitude);
}

QString japaneseText(const GeoPoint& point) {
    // Latitude 0 and longitude 0 read as 北緯 and 東経; the sign goes into the prefix and the number
    // is shown without it.
    const QString latitude = point.latitude < 0 ? QStringLiteral("南緯") : QStringLiteral("北緯");
    const QString longitude = point.longitude < 0 ? QStringLiteral("西経") : QStringLiteral("東経");
    return latitude + degreesText(std::fabs(point.latitude)) + u'°' + u' ' + longitude +
           degreesText(std::fabs(point.longitude)) + u'°';
}

QString latitudeOutOfRange(long double latitude) {
    return QStringLiteral("緯度 %1 は範囲外です。緯度は南緯90度から北緯90度まで（-90〜90）です。")
        .arg(degreesText(latitude));
}

QString longitudeOutOfRange(long double longitude) {
    return QStringLiteral(
               "経度 %1 は範囲外です。経度は西経180度から東経180度まで（-180〜180）です。")
        .arg(degreesText(longitude));
}

} // namespace Coordinates
