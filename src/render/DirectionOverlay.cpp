#include "render/DirectionOverlay.h"

#include "platform/ColorRef.h"
#include "platform/Cp932.h"
#include "platform/Extended.h"
#include "platform/NumberText.h"
#include "render/BearingGeometry.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include <cmath>
#include <string>

using Extended::Real;

namespace {

// A table or declination text that is not a number: ends the drawing, reported once by
// the caller.
struct NotANumber {
    QString message;
    int row; // 0 for the declination
};

enum class Border { Top, Right, Bottom, Left };

// The longest leading part of the text that fits in `bytes` bytes of code page 932,
// without splitting a character.
QString leadingBytes(const QString& text, int bytes) {
    int used = 0;
    int i = 0;
    while (i < text.size()) {
        const int len = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const int n = Cp932::byteLength(text.mid(i, len));
        if (used + n > bytes)
            break;
        used += n;
        i += len;
    }
    return text.left(i);
}

// Square roots of integer sums for the corner distances; a negative operand is an
// invalid operation like any other.
int truncSqrt(qint64 sum) {
    if (sum < 0)
        throw Extended::InvalidOperation();
    return Extended::truncToInt(std::sqrt(Real(sum)));
}

// arccos as the two-argument arctangent of (sqrt(1 - x^2), x).
Real arcCos(Real x) {
    const Real s = 1 - x * x;
    if (s < 0 || std::isnan(x))
        throw Extended::InvalidOperation();
    return std::atan2(std::sqrt(s), x);
}

// Reads the table as the drawing does, row by row, stopping where it stops.
class TableReading {
public:
    explicit TableReading(const OverlayInputs& in) : in_(in) {}

    // Throws NotANumber at the first text the drawing cannot take; out keeps the sectors
    // read before it.
    void read(LineSectors& out) const;

private:
    QString cell(int row, int col) const {
        if (row < 1 || row >= in_.rowCount || !in_.cell)
            return {};
        return in_.cell(row, col);
    }
    // row: the table row the text belongs to, 0 for the declination.
    Real real(const QString& text, int row) const {
        Real v = 0;
        if (!DirectionOverlay::ParseReal(text, v))
            throw NotANumber{DirectionOverlay::NotRealMessage(text), row};
        return v;
    }
    // A table angle turned by the line offset. The bearing goes on as a double, so one
    // beyond its range is an overflow, reported like a text that is not a number.
    Real bearing(const QString& angle, int row, Real offset) const {
        const Real b = real(angle, row) + offset;
        try {
            Extended::toDouble(b);
        } catch (const Extended::Overflow&) {
            throw NotANumber{DirectionOverlay::OverflowMessage(angle), row};
        }
        return b;
    }

    const OverlayInputs& in_;
};

void TableReading::read(LineSectors& out) const {
    // Until the declination reads, north alone turns the table.
    out.lineOffset = in_.northOffset;
    const QString declText =
        in_.declinationText.isEmpty() ? QStringLiteral("0.0") : in_.declinationText;
    const Real declination = real(declText, 0);
    try {
        Extended::toDouble(declination);
    } catch (const Extended::Overflow&) {
        throw NotANumber{DirectionOverlay::OverflowMessage(declText), 0};
    }
    const Real offset = BearingGeometry::lineOffset(in_.northOffset, declination);
    out.lineOffset = offset;

    for (int f = 1; f < in_.rowCount; ++f) {
        const QString angle = cell(f, 1);
        if (angle.isEmpty())
            break;
        const Real l = bearing(angle, f, offset);
        const QString nextAngle = cell(f + 1, 1);
        // The last line's sector closes on the first line.
        const Real m = nextAngle.isEmpty() ? bearing(cell(1, 1), 1, offset)
                                           : bearing(nextAngle, f + 1, offset);

        QColor lineColor = in_.defaultLineColor;
        const QString colorText = cell(f, 4);
        if (!colorText.isEmpty()) {
            int ref = 0;
            if (!DirectionOverlay::ParseInteger(colorText, ref))
                throw NotANumber{DirectionOverlay::NotIntegerMessage(colorText), f};
            lineColor = ColorRef::toQColor(ref);
        }

        if (l == 0 || m == 0 || m == l)
            break;
        out.sectors.append({f, l, m, cell(f, 2), cell(f, 3), lineColor});
    }
}

class Drawing {
public:
    Drawing(QPainter& painter, QSize area, const OverlayInputs& in)
        : p_(painter), in_(in), w_(area.width()), h_(area.height()), fm_(painter.fontMetrics()) {}

    // Draws the sectors read; false when an arithmetic error ended the drawing early.
    bool DrawDirectionLines(const QVector<LineSector>& sectors, int cx, int cy, int length);

private:
    void PlaceSectorLabel(int cx, int cy, int which, const QString& text, Real b);
    void DrawVerticalLabel(Border border, int y, int which, const QString& text);
    void textOut(int x, int y, const QString& text) { p_.drawText(x, y + fm_.ascent(), text); }

    QPainter& p_;
    const OverlayInputs& in_;
    const int w_;
    const int h_;
    const QFontMetrics fm_;
};

bool Drawing::DrawDirectionLines(const QVector<LineSector>& sectors, int cx, int cy, int length) {
    for (const LineSector& sector : sectors) {
        const Real l = sector.bearing;
        Real b = BearingGeometry::sectorBisector(l, sector.nextBearing);
        if (b == 0)
            b = Extended::Epsilon;

        // A centre beyond the right or bottom edge is pulled onto it, for this row and
        // all later ones.
        if (w_ < cx)
            cx = w_;
        if (h_ < cy)
            cy = h_;

        try {
            PlaceSectorLabel(cx, cy, 0, sector.label1, b);
            PlaceSectorLabel(cx, cy, 1, sector.label2, b);
        } catch (const Extended::InvalidOperation&) {
            // A centre on a bottom corner has no defined corner bearing: nothing more
            // can be placed, so the drawing ends here without a message.
            return false;
        }

        QPen pen(sector.color);
        pen.setWidthF(in_.lineWidth);
        pen.setCosmetic(in_.lineWidth == 0);
        pen.setStyle(Qt::SolidLine);
        p_.setPen(pen);
        p_.setCompositionMode(QPainter::CompositionMode_Source);
        p_.drawLine(QPoint(cx, cy),
                    BearingGeometry::polarPoint(cx, cy, length, Extended::toDouble(l)));
        p_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    return true;
}

void Drawing::PlaceSectorLabel(int cx, int cy, int which, const QString& text, Real b) {
    const int cyL = cy == 0 ? 1 : cy;
    const qint64 left = cx;
    const qint64 right = qint64(w_) - cx;
    const qint64 below = qint64(h_) - cyL;

    int dTL = truncSqrt(left * left + qint64(cy) * cy);
    if (dTL == 0)
        dTL = 1;
    const int dTR = truncSqrt(right * right + qint64(cyL) * cyL);
    const int dBR = truncSqrt(right * right + below * below);
    const int dBL = truncSqrt(left * left + below * below);

    // Clockwise from the top: the bearings of the four corners seen from the centre.
    Real corners[4] = {
        arcCos(Extended::divide(cyL, dTR)),
        Extended::Pi - arcCos(Extended::divide(Real(below), dBR)),
        Extended::Pi + arcCos(Extended::divide(Real(below), dBL)),
        Extended::TwoPi - arcCos(Extended::divide(cyL, dTL)),
    };
    const Border borders[4] = {Border::Top, Border::Right, Border::Bottom, Border::Left};
    Border border = Border::Top;
    for (int i = 0; i < 4; ++i) {
        if (corners[i] == 0)
            corners[i] = Extended::Epsilon;
        if (b <= Extended::divide(corners[i], Extended::DegreeFactor)) {
            border = borders[i];
            break;
        }
    }

    const Real rad = b * Extended::DegreeFactor;
    Real along = 0;
    switch (border) {
    case Border::Top:
        along = Extended::divide(cyL, std::cos(rad));
        break;
    case Border::Right:
        along = Extended::divide(Real(right), std::sin(rad));
        break;
    case Border::Bottom:
        along = Extended::divide(Real(cyL) - h_, std::cos(rad));
        break;
    case Border::Left:
        along = Extended::divide(Real(-left), std::sin(rad));
        break;
    }
    const QPoint at =
        BearingGeometry::polarPoint(cx, cyL, Extended::truncToInt(along), Extended::toDouble(b));

    const int tw = fm_.horizontalAdvance(text);
    const int th = fm_.height();
    const int tw2 = fm_.horizontalAdvance(leadingBytes(text, 2));

    int x = 0;
    int y = 0;
    switch (border) {
    case Border::Top:
        x = at.x() - tw / 2;
        y = 1;
        break;
    case Border::Right:
        x = w_ - tw2 - 2;
        y = at.y() - th / 2;
        break;
    case Border::Bottom:
        x = at.x() - tw / 2;
        y = h_ - th;
        break;
    case Border::Left:
        x = 1;
        y = at.y() - th / 2;
        break;
    }
    if (x < 0)
        x = 1;
    if (y < 0)
        y = 1;
    if (x > w_ - tw)
        x = w_ - tw - 2;
    if (y > h_ - th)
        y = h_ - th - 2;

    if (border == Border::Left || border == Border::Right) {
        DrawVerticalLabel(border, y, which, text);
        return;
    }
    // Label 2 sits inside label 1: below it at the top, above it at the bottom.
    if (which == 1)
        y += border == Border::Top ? th : -th;
    p_.setPen(which == 0 ? in_.label1Color : in_.label2Color);
    textOut(x, y, text);
}

void Drawing::DrawVerticalLabel(Border border, int y, int which, const QString& text) {
    // One full-width character per two bytes, top to bottom; a last odd byte is dropped.
    const QByteArray bytes = Cp932::encode(text);
    const int n = int(bytes.size() / 2);
    const int cw = fm_.horizontalAdvance(leadingBytes(text, 2));
    const int ch = fm_.height();

    int x;
    if (border == Border::Left)
        x = which == 1 ? 1 + cw : 1;
    else
        x = which == 1 ? w_ - 2 * cw : w_ - cw;

    int t = y - (ch * n) / 2;
    if (h_ - (n + 1) * ch < y)
        t = h_ - (n + 1) * ch; // the column then ends at the bottom edge

    p_.setPen(which == 0 ? in_.label1Color : in_.label2Color);
    for (int i = 0; i < n; ++i) {
        t += ch;
        if (t < 0)
            t = 2;
        textOut(x, t, Cp932::decode(bytes.mid(2 * i, 2)));
    }
}

} // namespace

LineSectors DirectionOverlay::sectors(const OverlayInputs& in) {
    LineSectors out;
    try {
        TableReading(in).read(out);
    } catch (const NotANumber& e) {
        out.result = {false, e.message, e.row};
    } catch (const Extended::FloatError& e) {
        out.result = {false, QString::fromUtf8(e.what()), -1};
    }
    return out;
}

OverlayResult DirectionOverlay::draw(QPainter& painter, QSize area, QPoint center,
                                     const OverlayInputs& in) {
    // The whole table is read first: the rows before a bad text are drawn all the same, and
    // the text is reported once they are.
    const LineSectors read = sectors(in);
    if (!in.drawingToggle)
        return read.result;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    QFont font = in.labelFont;
    // Crisp one-colour glyphs: the labels must read the same on any plan.
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    painter.setBrush(Qt::NoBrush);
    painter.setBackgroundMode(Qt::TransparentMode);

    OverlayResult result = read.result;
    try {
        Drawing drawing(painter, area, in);
        // Placing stopped early, before the row that holds a bad text was reached.
        if (!drawing.DrawDirectionLines(read.sectors, center.x(), center.y(),
                                        area.width() + area.height()))
            result = OverlayResult{};
    } catch (const Extended::FloatError& e) {
        result = {false, QString::fromUtf8(e.what()), -1};
    }
    painter.restore();
    return result;
}

bool DirectionOverlay::ParseReal(const QString& text, long double& value) {
    const auto v = NumberText::toFloat(text);
    if (!v)
        return false;
    value = *v;
    return true;
}

bool DirectionOverlay::ParseInteger(const QString& text, int& value) {
    const auto v = NumberText::toInt(text);
    if (!v)
        return false;
    value = *v;
    return true;
}

QString DirectionOverlay::NotRealMessage(const QString& text) {
    return QStringLiteral("'%1' は浮動小数点数値ではありません").arg(text);
}

QString DirectionOverlay::NotIntegerMessage(const QString& text) {
    return QStringLiteral("'%1' は整数値ではありません").arg(text);
}

QString DirectionOverlay::OverflowMessage(const QString& text) {
    return QStringLiteral("'%1' で浮動小数点演算がオーバーフローしました").arg(text);
}
