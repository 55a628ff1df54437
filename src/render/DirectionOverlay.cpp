#include "render/DirectionOverlay.h"

#include "platform/Cp932.h"
#include "platform/Extended.h"
#include "reading/DirectionReading.h"
#include "render/BearingGeometry.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <tuple>

using Extended::Real;

namespace {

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

// Where a ray from (cx, cy) at bearing b runs through the area [0, w] x [0, h]: the distances
// along it at which it enters and leaves, and the border it leaves by.
struct Crossing {
    Real enter;
    Real leave;
    Border exit;
};

std::optional<Crossing> crossArea(Real cx, Real cy, Real b, int w, int h) {
    const Real rad = b * Extended::DegreeFactor;
    const Real dx = std::sin(rad);
    const Real dy = -std::cos(rad);
    Real enter = 0;
    Real leave = std::numeric_limits<Real>::max();
    Border exit = Border::Top;
    // One pair of parallel borders: the stretch of the ray between them.
    auto between = [&](Real from, Real d, int size, Border low, Border high) {
        if (d == 0)
            return from >= 0 && from <= size;
        Real near = -from / d;
        Real far = (Real(size) - from) / d;
        if (near > far)
            std::swap(near, far);
        enter = std::max(enter, near);
        if (far < leave) {
            leave = far;
            exit = d > 0 ? high : low;
        }
        return true;
    };
    if (!between(cx, dx, w, Border::Left, Border::Right) ||
        !between(cy, dy, h, Border::Top, Border::Bottom) || !(enter < leave))
        return std::nullopt;
    return Crossing{enter, leave, exit};
}

// The pixel at distance t from (cx, cy) along bearing b, for a point on or near the area.
QPoint alongRay(int cx, int cy, Real b, Real t, int w, int h) {
    const Real rad = b * Extended::DegreeFactor;
    const Real x = std::clamp(Real(cx) + t * std::sin(rad), Real(-1), Real(w) + 1);
    const Real y = std::clamp(Real(cy) - t * std::cos(rad), Real(-1), Real(h) + 1);
    return {Extended::roundToInt(x), Extended::roundToInt(y)};
}

class Drawing {
public:
    Drawing(QPainter& painter, QSize area, const OverlayInputs& in)
        : p_(painter), in_(in), w_(area.width()), h_(area.height()), fm_(painter.fontMetrics()) {}

    void DrawDirectionLines(const QVector<LineSector>& sectors, int cx, int cy, int length);

private:
    // The corner bearings from the centre are defined: it lies on or inside the area and not
    // on a bottom corner, where a corner distance of 0 leaves them undefined.
    bool cornersDefined(int cx, int cy) const;
    void PlaceSectorLabel(int cx, int cy, int which, const QString& text, Real b);
    void placeFromOutside(int cx, int cy, int which, const QString& text, Real b);
    void placeText(Border border, QPoint at, int which, const QString& text);
    void drawLine(QPoint from, QPoint to, const QColor& color);
    void drawCentreArrow(QPoint centre);
    void DrawVerticalLabel(Border border, int y, int which, const QString& text);
    void textOut(int x, int y, const QString& text) { p_.drawText(x, y + fm_.ascent(), text); }

    QPainter& p_;
    const OverlayInputs& in_;
    const int w_;
    const int h_;
    const QFontMetrics fm_;
};

void Drawing::DrawDirectionLines(const QVector<LineSector>& sectors, int cx, int cy, int length) {
    const bool inside = cornersDefined(cx, cy);
    for (const LineSector& sector : sectors) {
        const Real l = sector.bearing;
        Real b = BearingGeometry::sectorBisector(l, sector.nextBearing);
        if (b == 0)
            b = Extended::Epsilon;

        if (inside) {
            PlaceSectorLabel(cx, cy, 0, sector.label1, b);
            PlaceSectorLabel(cx, cy, 1, sector.label2, b);
            drawLine(QPoint(cx, cy),
                     BearingGeometry::polarPoint(cx, cy, length, Extended::toDouble(l)),
                     sector.color);
            continue;
        }
        // From a centre outside, only the part of the line over the area is drawn; a line
        // pointing away from the area draws nothing.
        placeFromOutside(cx, cy, 0, sector.label1, b);
        placeFromOutside(cx, cy, 1, sector.label2, b);
        if (const auto through = crossArea(cx, cy, l, w_, h_))
            drawLine(alongRay(cx, cy, l, through->enter, w_, h_),
                     alongRay(cx, cy, l, through->leave, w_, h_), sector.color);
    }
    drawCentreArrow(QPoint(cx, cy));
}

bool Drawing::cornersDefined(int cx, int cy) const {
    if (cx < 0 || cy < 0 || cx > w_ || cy > h_)
        return false;
    const int cyL = cy == 0 ? 1 : cy;
    const bool onBottomEdge = cyL == h_;
    return !(onBottomEdge && (cx == 0 || cx == w_));
}

void Drawing::drawLine(QPoint from, QPoint to, const QColor& color) {
    QPen pen(color);
    pen.setWidthF(in_.lineWidth);
    pen.setCosmetic(in_.lineWidth == 0);
    pen.setStyle(Qt::SolidLine);
    p_.setPen(pen);
    p_.setCompositionMode(QPainter::CompositionMode_Source);
    p_.drawLine(from, to);
    p_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void Drawing::drawCentreArrow(QPoint centre) {
    const auto arrow = DirectionOverlay::centreArrow(QSize(w_, h_), centre);
    if (!arrow)
        return;
    drawLine(arrow->tail, arrow->tip, in_.defaultLineColor);
    p_.setBrush(in_.defaultLineColor);
    p_.drawPolygon(QPolygon({arrow->tip, arrow->barb1, arrow->barb2}));
    p_.setBrush(Qt::NoBrush);
}

void Drawing::placeFromOutside(int cx, int cy, int which, const QString& text, Real b) {
    const auto through = crossArea(cx, cy, b, w_, h_);
    if (!through)
        return; // the sector's middle never crosses the area: no place for its labels
    QPoint at = alongRay(cx, cy, b, through->leave, w_, h_);
    // Exactly on the border it leaves by, whatever the rounding.
    switch (through->exit) {
    case Border::Top:
        at.setY(0);
        break;
    case Border::Right:
        at.setX(w_);
        break;
    case Border::Bottom:
        at.setY(h_);
        break;
    case Border::Left:
        at.setX(0);
        break;
    }
    placeText(through->exit, at, which, text);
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
    Real num = 0;
    Real den = 1;
    switch (border) {
    case Border::Top:
        num = cyL;
        den = std::cos(rad);
        break;
    case Border::Right:
        num = Real(right);
        den = std::sin(rad);
        break;
    case Border::Bottom:
        num = Real(cyL) - h_;
        den = std::cos(rad);
        break;
    case Border::Left:
        num = Real(-left);
        den = std::sin(rad);
        break;
    }
    // A centre on the line of the chosen border with the middle of the sector running along
    // it (lines at 345 and 15 from a centre at the top left corner) gives no usable distance:
    // the label goes where the middle leaves the area, as from outside.
    if (std::abs(num) > Real(w_ + h_) * std::abs(den)) {
        placeFromOutside(cx, cy, which, text, b);
        return;
    }
    const Real along = Extended::divide(num, den);
    const QPoint at =
        BearingGeometry::polarPoint(cx, cyL, Extended::truncToInt(along), Extended::toDouble(b));
    placeText(border, at, which, text);
}

void Drawing::placeText(Border border, QPoint at, int which, const QString& text) {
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

OverlayResult DirectionOverlay::draw(QPainter& painter, QSize area, QPoint center,
                                     const OverlayInputs& in) {
    // The whole table is read first: the rows before a bad text are drawn all the same, and
    // the text is reported once they are.
    const SectorTable read = DirectionReading::read(in);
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
        drawing.DrawDirectionLines(read.sectors, center.x(), center.y(),
                                   area.width() + area.height());
    } catch (const Extended::FloatError& e) {
        result = {false, QString::fromUtf8(e.what()), -1};
    }
    painter.restore();
    return result;
}

std::optional<CentreArrow> DirectionOverlay::centreArrow(QSize area, QPoint center) {
    const int w = area.width();
    const int h = area.height();
    if (center.x() >= 0 && center.y() >= 0 && center.x() <= w && center.y() <= h)
        return std::nullopt;
    // The tip inside the edge by half the head's width, so that the whole head shows.
    auto inside = [](int v, int size) {
        constexpr int margin = 4;
        const bool room = size > 2 * margin + 1;
        return std::clamp(v, room ? margin : 0, room ? size - 1 - margin : std::max(0, size - 1));
    };
    constexpr int shaft = 14;
    constexpr int barb = 7;
    constexpr int halfAngle = 30;
    CentreArrow arrow;
    arrow.tip = QPoint(inside(center.x(), w), inside(center.y(), h));
    const Real dx = Real(center.x()) - arrow.tip.x();
    const Real dy = Real(center.y()) - arrow.tip.y();
    const Real length = std::hypot(dx, dy);
    arrow.tail = QPoint(Extended::roundToInt(arrow.tip.x() - shaft * dx / length),
                        Extended::roundToInt(arrow.tip.y() - shaft * dy / length));
    std::tie(arrow.barb1, arrow.barb2) =
        BearingGeometry::ArrowheadPoints(arrow.tail, arrow.tip, barb, halfAngle);
    return arrow;
}
