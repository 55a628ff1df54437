/*
 * Exercises DirectionOverlay::draw and DirectionOverlay::centreArrow by rendering onto a white
 * RGB32 image and checking pixels against BearingGeometry::polarPoint. The fixture feeds the
 * overlay a table through a cell callback that reads the `rows` vector, so each test fills `rows`
 * and the fields of `in`, calls render, then inspects `image`. Line tests probe points on each
 * expected ray and allow one pixel of slack. Label tests draw the expected labels by hand with an
 * unsmoothed font in the two label colours, then compare masks of exactly those colours. Parse
 * errors are checked through the result's ok, error and row fields.
 */
#include "render/DirectionOverlay.h"
#include "render/BearingGeometry.h"

#include "platform/Cp932.h"
#include "platform/Fonts.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// One table row as text; the cell callback serves its fields as columns 1 to 4, in declaration
// order.
struct Row {
    QString angle, label1, label2, color;
};

// The line colour the tests expect for rows without a colour while defaultLineColor keeps its
// default.
const QColor kAqua(0, 255, 255);
// The colour expected for every first label; the label tests compare only pixels of exactly this
// colour.
const QColor kTeal(0, 128, 128);
// The colour expected for every second label.
const QColor kBlue(0, 0, 255);

// A white picture area, a table of rows and the overlay's other inputs at their
// defaults.
class OverlayTest : public testing::Test {
protected:
    // The callback captures `this` and reads `rows` at call time, so tests can replace `rows`
    // after construction and before each render.
    OverlayTest() {
        in.labelFont = Fonts::pixelFont(Fonts::PGothic, 15, true, true);
        in.cell = [this](int row, int col) -> QString {
            // Rows are numbered from 1; row 0 and rows past the end return an empty string, which
            // the overlay treats like an empty angle, ending the table.
            if (row < 1 || row > int(rows.size()))
                return {};
            // Row n of the table is element n - 1 of the vector.
            const Row& r = rows[row - 1];
            switch (col) {
            case 1:
                return r.angle;
            case 2:
                return r.label1;
            case 3:
                return r.label2;
            case 4:
                return r.color;
            }
            // Columns other than 1 to 4 read as empty.
            return {};
        };
    }

    // A new image is allocated on every call, so pixels from an earlier render never survive into
    // the next check; the painter is destroyed when the function returns, after draw has finished.
    OverlayResult render(QSize area, QPoint center) {
        image = QImage(area, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        return DirectionOverlay::draw(painter, area, center, in);
    }

    // Returns true only when every pixel is still pure white, which proves that no line, label or
    // arrow was drawn.
    bool blank() const {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    return false;
        return true;
    }

    // The drawn line may sit one pixel beside the separately rounded point.
    bool lineNear(QPoint p, const QColor& color = kAqua) const {
        // Searches the 3 x 3 neighbourhood of p, skipping pixels outside the image, for the exact
        // line colour.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (image.valid(p.x() + dx, p.y() + dy) &&
                    image.pixel(p.x() + dx, p.y() + dy) == color.rgb())
                    return true;
        return false;
    }

    // Checks two points on the ray, at radius 60 and 120, so that a different line merely crossing
    // one probe does not count. On the 600 x 400 area with the centre at (300, 200), both radii
    // stay inside the image for any bearing.
    bool lineAt(QPoint c, double bearing) const {
        return lineNear(BearingGeometry::polarPoint(c.x(), c.y(), 60, bearing)) &&
               lineNear(BearingGeometry::polarPoint(c.x(), c.y(), 120, bearing));
    }

    // The table that the cell callback serves; 1-based from the overlay's side.
    std::vector<Row> rows;
    // The overlay inputs; the constructor sets only the label font and the callback, and every
    // other field keeps its default until a test sets it.
    OverlayInputs in;
    // The last render's target; blank, lineNear and the label masks all read it.
    QImage image;
};

// Four lines from the centre; sampling radii up to 199 reaches one pixel from the top and bottom
// edges.
TEST_F(OverlayTest, LinesLandOnThePolarPointPixels) {
    rows = {{"90", "", "", ""}, {"180", "", "", ""}, {"270", "", "", ""}, {"315", "", "", ""}};
    ASSERT_TRUE(render({600, 400}, {300, 200}).ok);
    const QPoint c(300, 200);
    for (int r : {1, 50, 150, 199}) {
        for (double b : {90.0, 180.0, 270.0, 315.0}) {
            const QPoint p = BearingGeometry::polarPoint(300, 200, r, b);
            // Exact equality rather than lineNear: the lines are expected to hit the same rounded
            // pixels that polarPoint gives.
            EXPECT_EQ(image.pixel(p), kAqua.rgb()) << b << " at " << r;
        }
    }
    // Straight up is no line of this table.
    EXPECT_EQ(image.pixel(BearingGeometry::polarPoint(300, 200, 100, 0)), qRgb(255, 255, 255));
    // Every line starts at the centre, so the centre pixel itself is in the line colour.
    EXPECT_EQ(image.pixel(c), kAqua.rgb());
}

// Each case's bearings follow from table angle + north offset − declination, e.g. 42 + 10 − 7 = 45
// and 15 − 89 − 7 = −81.
TEST_F(OverlayTest, NorthOffsetAndDeclinationTurnTheLines) {
    struct Case {
        int north;
        QString declination;
        std::vector<QString> angles;
        std::vector<double> bearings;
    };
    // The last case shows that the declination text may carry surrounding spaces: 44.5 − 0.5 = 44.
    const Case cases[] = {
        {10, "7.0", {"42", "132", "222", "312"}, {45, 135, 225, 315}},
        {0, "-3.0", {"87", "177", "267"}, {90, 180, 270}},
        {-89, "7.0", {"15", "105", "195"}, {-81, 9, 99}},
        {0, "", {"90", "180"}, {90, 180}}, // an empty declination counts as 0.0
        {0, " 0.5 ", {"44.5", "134.5"}, {44, 134}},
    };
    // The table is rebuilt for each case, while `in` keeps the fields that earlier cases set.
    for (const Case& c : cases) {
        rows.clear();
        for (const QString& a : c.angles)
            rows.push_back({a, "", "", ""});
        in.northOffset = c.north;
        in.declinationText = c.declination;
        ASSERT_TRUE(render({600, 400}, {300, 200}).ok) << c.north;
        for (double b : c.bearings)
            EXPECT_TRUE(lineAt({300, 200}, b))
                << c.north << " " << c.declination.toStdString() << " " << b;
        // Nothing drawn at the untouched table angle when the offset moves it.
        if (c.bearings.front() != c.angles.front().toDouble()) {
            // The probe at angle + 180 is a bearing where only an unshifted line would fall; in
            // the first case, 222 is row 3's raw angle, whose line lies at 225, three degrees away
            // and farther than lineNear's one-pixel slack at radius 60.
            EXPECT_FALSE(lineAt({300, 200}, c.angles.front().toDouble() + 180));
        }
    }
}

// A row's line depends on reading the next row: a single row, a first bearing of 0, equal angles
// or a next bearing of 0 all end the drawing before the current line.
TEST_F(OverlayTest, StopRules) {
    struct Case {
        const char* what;
        int north;
        QString declination;
        std::vector<QString> angles;
        std::vector<double> drawn;
        std::vector<double> notDrawn;
    };
    // In the "bearing 0" cases, 15 − 8 − 7 = 0, so the row holding 15 is the one whose bearing is
    // exactly 0.
    const Case cases[] = {
        {"single row: its sector closes on itself", 0, "0.0", {"45"}, {}, {45}},
        {"first angle 0 with no offset", 0, "0.0", {"0", "90", "180"}, {}, {90, 180}},
        {"equal angles stop at the first of them",
         0,
         "0.0",
         {"90", "180", "180", "270"},
         {90},
         {180, 270}},
        {"equal first rows draw nothing", 0, "0.0", {"90", "90", "180"}, {}, {90, 180}},
        {"bearing 0 in row 3 stops at row 2",
         -8,
         "7.0",
         {"30", "60", "15", "90"},
         {15},
         {45, 90 - 15}},
        {"bearing 0 in row 2 draws nothing", -8, "7.0", {"30", "15", "90"}, {}, {15, 75}},
        {"bearing 0 in row 1 draws nothing", -8, "7.0", {"15", "60", "90"}, {}, {45, 75}},
        {"rows end at the first empty angle", 0, "0.0", {"90", "180", "", "270"}, {90, 180}, {270}},
    };
    // The north offset and declination change per case, so both are set every time.
    for (const Case& c : cases) {
        rows.clear();
        for (const QString& a : c.angles)
            rows.push_back({a, "", "", ""});
        in.northOffset = c.north;
        in.declinationText = c.declination;
        ASSERT_TRUE(render({600, 400}, {300, 200}).ok) << c.what;
        for (double b : c.drawn)
            EXPECT_TRUE(lineAt({300, 200}, b)) << c.what << " " << b;
        for (double b : c.notDrawn)
            EXPECT_FALSE(lineAt({300, 200}, b)) << c.what << " " << b;
        // With no line expected, the whole image must stay white, so the overlay draws no labels
        // or arrow either.
        if (c.drawn.empty()) {
            EXPECT_TRUE(blank()) << c.what;
        }
    }
}

// The colour column is an integer: 255 comes out pure red and $FF0000 pure blue, so the low byte
// is read as red; an empty cell falls back to defaultLineColor.
TEST_F(OverlayTest, RowColourOrDefaultColour) {
    rows = {{"90", "", "", "255"}, {"180", "", "", ""}, {"270", "", "", "$FF0000"}};
    in.defaultLineColor = QColor(0, 128, 0);
    ASSERT_TRUE(render({600, 400}, {300, 200}).ok);
    // (400, 200), (300, 300) and (200, 200) lie at radius 100 on bearings 90, 180 and 270.
    EXPECT_EQ(image.pixel(400, 200), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(300, 300), qRgb(0, 128, 0));
    EXPECT_EQ(image.pixel(200, 200), qRgb(0, 0, 255));
}

// With the drawing toggle off, nothing is painted, but the table is still parsed, so an invalid
// colour is still reported.
TEST_F(OverlayTest, DrawingToggleUpDrawsNothingButStillReadsTheTable) {
    rows = {{"90", "東", "西", ""}, {"180", "南", "北", ""}};
    in.drawingToggle = false;
    EXPECT_TRUE(render({600, 400}, {300, 200}).ok);
    EXPECT_TRUE(blank());

    rows[1].color = "blue";
    const OverlayResult r = render({600, 400}, {300, 200});
    // "blue" is not an integer, so the result carries the integer error message for that text.
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, QStringLiteral("'blue' は整数値ではありません"));
}

// Row 0 stands for the declination. The angle texts parse into long double, so 1e400 is read but
// cannot become a double and is reported as an overflow.
TEST_F(OverlayTest, TextThatIsNotANumberIsReportedAndEndsTheDrawing) {
    struct Case {
        QString declination;
        std::vector<QString> angles;
        QString message;
        std::vector<double> drawnBefore;
        int row; // 0: the declination
    };
    // In the sum case the bearing is 1.7e308 − (−1.7e308) = 3.4e308, beyond the largest double,
    // although each text fits alone.
    const Case cases[] = {
        {"abc", {"90", "180"}, "'abc' は浮動小数点数値ではありません", {}, 0},
        {"0.0", {"1,5", "180"}, "'1,5' は浮動小数点数値ではありません", {}, 1},
        // Row 1 is drawn; row 2 reads the bad next angle and the drawing stops there.
        {"0.0", {"90", "180", "x9"}, "'x9' は浮動小数点数値ではありません", {90}, 3},
        // Beyond the range of a double: the bearing cannot be drawn, and says so.
        {"0.0", {"1e400", "180"}, "'1e400' で浮動小数点演算がオーバーフローしました", {}, 1},
        {"0.0",
         {"90", "180", "-2e308"},
         "'-2e308' で浮動小数点演算がオーバーフローしました",
         {90},
         3},
        {"1e400", {"90", "180"}, "'1e400' で浮動小数点演算がオーバーフローしました", {}, 0},
        // Each fits, but their sum does not.
        {"-1.7e308",
         {"1.7e308", "180"},
         "'1.7e308' で浮動小数点演算がオーバーフローしました",
         {},
         1},
    };
    // The declination changes per case and the north offset keeps its default, so the bearings
    // equal the angles minus the declination.
    for (const Case& c : cases) {
        rows.clear();
        for (const QString& a : c.angles)
            rows.push_back({a, "", "", ""});
        in.declinationText = c.declination;
        const OverlayResult r = render({600, 400}, {300, 200});
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, c.message);
        EXPECT_EQ(r.row, c.row) << c.message.toStdString();
        for (double b : c.drawnBefore)
            EXPECT_TRUE(lineAt({300, 200}, b));
        // When no line is expected before the error, the image must stay entirely white.
        if (c.drawnBefore.empty()) {
            EXPECT_TRUE(blank());
        }
    }
}

// Label placement against positions computed from the label font's metrics, on the
// 600 x 400 area with the centre at (300, 200) unless a case says otherwise.
enum class Side { Top, Right, Bottom, Left };

// `bisector` is the middle of the labelled sector, `side` the border whose placement rule applies,
// and `p` the border point that the expected positions are computed from.
struct LabelCase {
    const char* what;
    double bisector;
    QSize area;
    QPoint center;
    QString label1, label2;
    Side side;
    QPoint p; // where the bisector meets the border
};

void PrintTo(const LabelCase& c, std::ostream* os) {
    *os << c.what;
}

// Combines the overlay fixture with a parameter, so each LabelCase renders through the same `rows`
// and `in` machinery.
class LabelPlacement : public OverlayTest, public testing::WithParamInterface<LabelCase> {
protected:
    struct Placed {
        QPoint topLeft;
        QString text;
    };

    // Label pixels drawn by hand at the given top-left positions, one colour per label.
    QImage expected(QSize area, const std::vector<Placed>& one,
                    const std::vector<Placed>& two) const {
        // The reference labels are drawn with antialiasing off, so every label pixel is exactly
        // teal or blue and the masks compare pixel for pixel.
        QImage ref(area, QImage::Format_RGB32);
        ref.fill(Qt::white);
        QPainter p(&ref);
        QFont font = in.labelFont;
        font.setStyleStrategy(QFont::NoAntialias);
        p.setFont(font);
        // drawText takes a baseline, so the ascent is added to turn each expected top-left into a
        // baseline y.
        const int ascent = p.fontMetrics().ascent();
        p.setPen(kTeal);
        for (const Placed& t : one)
            p.drawText(t.topLeft.x(), t.topLeft.y() + ascent, t.text);
        p.setPen(kBlue);
        for (const Placed& t : two)
            p.drawText(t.topLeft.x(), t.topLeft.y() + ascent, t.text);
        return ref;
    }

    // Builds a mask of the pixels that are exactly `color`; white background and lines in other
    // colours drop out.
    static QImage only(const QImage& image, const QColor& color) {
        QImage mask(image.size(), QImage::Format_Grayscale8);
        mask.fill(0);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == color.rgb())
                    mask.setPixel(x, y, qRgb(255, 255, 255));
        return mask;
    }

    static QRect bounds(const QImage& mask) {
        // A union of one-pixel rectangles; empty when the colour never appears. It is used for the
        // failure message and for the non-empty guard.
        QRect r;
        for (int y = 0; y < mask.height(); ++y)
            for (int x = 0; x < mask.width(); ++x)
                if (qGray(mask.pixel(x, y)))
                    r |= QRect(x, y, 1, 1);
        return r;
    }

    // The pieces of a vertical column, from the column's x and its label position y.
    std::vector<Placed> column(const QString& text, int x, int y, int h,
                               const QFontMetrics& fm) const {
        // The label is cut into 2-byte pieces of its Cp932 encoding, with n = bytes / 2 rounded
        // down, so a 1-byte label yields no pieces at all.
        const QByteArray bytes = Cp932::encode(text);
        const int n = int(bytes.size() / 2);
        const int ch = fm.height();
        // The column is centred on y; if the column would run past the bottom, it is pushed up so
        // that its last piece ends at h. With h = 400, n = 6 and a line height of 16, t = 400 −
        // 112 = 288 and the pieces sit at 304 to 384.
        int t = y - (ch * n) / 2;
        if (h - (n + 1) * ch < y)
            t = h - (n + 1) * ch;
        std::vector<Placed> pieces;
        for (int i = 0; i < n; ++i) {
            // Each piece moves down one line height before it is placed, so the first piece is at
            // t + ch.
            t += ch;
            // A piece that would start above the image is put at y = 2, and the following pieces
            // continue from there.
            if (t < 0)
                t = 2;
            pieces.push_back({{x, t}, Cp932::decode(bytes.mid(2 * i, 2))});
        }
        return pieces;
    }
};

// Rows at bisector ± 60 make the labelled sector 120 degrees wide around the bisector; a bisector
// of 0 gives the angles −60 and 60.
TEST_P(LabelPlacement, AtTheBorderInTheMiddleOfTheSector) {
    const LabelCase& c = GetParam();
    // Two wide sectors: the one under test and the rest of the circle without labels, so
    // no line crosses the labels.
    rows = {{QString::number(c.bisector - 60), c.label1, c.label2, ""},
            {QString::number(c.bisector + 60), "", "", ""}};
    ASSERT_TRUE(render(c.area, c.center).ok) << c.what;

    QFont font = in.labelFont;
    font.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics fm(font, &image);
    // The expected positions come from the same unsmoothed font's metrics, measured on the
    // rendered image.
    const int w = c.area.width();
    const int h = c.area.height();
    const int th = fm.height();
    auto firstChar = [](const QString& s) { return s.left(1); };

    std::vector<Placed> one, two;
    if (c.side == Side::Top || c.side == Side::Bottom) {
        auto place = [&](const QString& text, int which) {
            const int tw = fm.horizontalAdvance(text);
            // On the top and bottom borders a label is centred on p.x; if it overflows the left
            // edge, it moves to x = 1, and if it overflows the right edge, it moves to w − tw − 2.
            // A label wider than the area therefore starts left of x = 0.
            int x = c.p.x() - tw / 2;
            int y = c.side == Side::Top ? 1 : h - th;
            if (x < 0)
                x = 1;
            if (x > w - tw)
                x = w - tw - 2;
            // The second label stands one text height further inside the area than the first:
            // below it at the top, above it at the bottom.
            if (which == 1)
                y += c.side == Side::Top ? th : -th;
            return Placed{{x, y}, text};
        };
        one.push_back(place(c.label1, 0));
        two.push_back(place(c.label2, 1));
    } else {
        auto y = [&](const QString&) {
            // On the side borders the column is centred on p.y, with the same clamps as x: 1 at
            // the top and h − th − 2 at the bottom.
            int v = c.p.y() - th / 2;
            if (v < 0)
                v = 1;
            if (v > h - th)
                v = h - th - 2;
            return v;
        };
        const int cw1 = fm.horizontalAdvance(firstChar(c.label1));
        const int cw2 = fm.horizontalAdvance(firstChar(c.label2));
        const bool right = c.side == Side::Right;
        // On the right, label 1 stands one first-character width in from the edge and label 2 two
        // widths in; on the left, they stand at 1 and at 1 plus label 2's first-character width.
        one = column(c.label1, right ? w - cw1 : 1, y(c.label1), h, fm);
        two = column(c.label2, right ? w - 2 * cw2 : 1 + cw2, y(c.label2), h, fm);
    }
    const QImage ref = expected(c.area, one, two);
    for (const QColor& color : {kTeal, kBlue}) {
        const QImage got = only(image, color);
        const QImage want = only(ref, color);
        EXPECT_TRUE(got == want) << c.what << ": got " << bounds(got).x() << "," << bounds(got).y()
                                 << " " << bounds(got).width() << "x" << bounds(got).height()
                                 << ", want " << bounds(want).x() << "," << bounds(want).y() << " "
                                 << bounds(want).width() << "x" << bounds(want).height();
        // Guards against a vacuous comparison: the labels are really there.
        if (!(c.side == Side::Left || c.side == Side::Right) || Cp932::byteLength(c.label1) >= 2) {
            EXPECT_FALSE(bounds(got).isEmpty()) << c.what;
        }
    }
}

// The default area and its middle point, used by most label cases.
const QSize kArea(600, 400);
const QPoint kCenter(300, 200);

INSTANTIATE_TEST_SUITE_P(
    Borders, LabelPlacement,
    testing::Values(
        LabelCase{"top at 45", 45, kArea, kCenter, "北東", "艮", Side::Top, {499, 1}},
        LabelCase{"bottom at 180", 180, kArea, kCenter, "南", "午", Side::Bottom, {300, 400}},
        LabelCase{"right at 90", 90, kArea, kCenter, "東", "卯", Side::Right, {600, 200}},
        LabelCase{"left at 270", 270, kArea, kCenter, "西方", "酉", Side::Left, {0, 200}},
        LabelCase{"top at 360", 360, kArea, kCenter, "北", "子", Side::Top, {300, 0}},
        LabelCase{"bisector 0 becomes 0.0001", 0, kArea, kCenter, "北", "子", Side::Top, {300, 0}},
        LabelCase{
            "one-byte label drawn at the top", 45, kArea, kCenter, "N", "E", Side::Top, {499, 1}},
        LabelCase{"wider than the area starts left of it",
                  0,
                  QSize(100, 200),
                  QPoint(50, 100),
                  "北北東北北東北北東北",
                  "子",
                  Side::Top,
                  {50, 0}},
        LabelCase{"column clamped to the top",
                  90,
                  kArea,
                  QPoint(300, 10),
                  "東東東東東東",
                  "卯卯卯卯卯卯",
                  Side::Right,
                  {600, 10}},
        LabelCase{"column ends at the bottom edge",
                  90,
                  kArea,
                  QPoint(300, 390),
                  "東東東東東東",
                  "卯卯",
                  Side::Right,
                  {600, 390}},
        LabelCase{"left column clamped to the top",
                  270,
                  kArea,
                  QPoint(300, 10),
                  "西西西西西西",
                  "酉酉酉酉",
                  Side::Left,
                  {0, 10}}));

// From a centre outside the area, a sector's labels stand where its middle leaves the area,
// placed on that border as from a centre inside.
INSTANTIATE_TEST_SUITE_P(
    CentreOutside, LabelPlacement,
    testing::Values(
        LabelCase{"left of the area, east",
                  90,
                  kArea,
                  QPoint(-200, 200),
                  "東",
                  "卯",
                  Side::Right,
                  {600, 200}},
        LabelCase{"above the area, south",
                  180,
                  kArea,
                  QPoint(300, -150),
                  "南",
                  "午",
                  Side::Bottom,
                  {300, 400}},
        LabelCase{
            "below the area, north", 0, kArea, QPoint(300, 650), "北", "子", Side::Top, {300, 0}},
        LabelCase{"right of the area, west",
                  270,
                  kArea,
                  QPoint(900, 200),
                  "西方",
                  "酉",
                  Side::Left,
                  {0, 200}},
        LabelCase{"above left, through the area to the bottom",
                  135,
                  kArea,
                  QPoint(-100, -100),
                  "南東",
                  "巽",
                  Side::Bottom,
                  {400, 400}},
        LabelCase{"below right, through the area to the top",
                  315,
                  kArea,
                  QPoint(800, 500),
                  "北西",
                  "乾",
                  Side::Top,
                  {300, 0}},
        LabelCase{"left, leaving by the right lower down",
                  100,
                  kArea,
                  QPoint(-300, 100),
                  "東",
                  "卯",
                  Side::Right,
                  {600, 259}}));

// "E" is one byte, and its sector, 30 to 150, has its middle at 90, on the right border, where
// labels are built from 2-byte pieces; no pixel of either label colour may appear.
TEST_F(OverlayTest, OneByteLabelOnASideBorderIsNotDrawn) {
    rows = {{"30", "E", "e", ""}, {"150", "", "", ""}};
    ASSERT_TRUE(render({600, 400}, {300, 200}).ok);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 600; ++x)
            ASSERT_TRUE(image.pixel(x, y) != kTeal.rgb() && image.pixel(x, y) != kBlue.rgb())
                << x << "," << y;
}

// sectorBisector(345, 15) is 360, which puts the first label at the top centre; sectorBisector(15,
// 345) is 180, which puts the second label at the bottom.
TEST_F(OverlayTest, LastSectorWrapsThroughNorth) {
    // Lines at 345 and 15: the last row's sector runs from 15 clockwise round to 345,
    // the first row's through 360, whose label goes to the top centre.
    rows = {{"345", "北", "", ""}, {"15", "南", "", ""}};
    ASSERT_TRUE(render({600, 400}, {300, 200}).ok);
    QFont font = in.labelFont;
    font.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics fm(font, &image);
    const int tw = fm.horizontalAdvance(QStringLiteral("北"));
    bool top = false, bottom = false;
    // Only the columns where a label of that width would stand when centred on x = 300 are
    // searched, one text height from the top border and from the bottom border.
    for (int x = 300 - tw / 2; x < 300 - tw / 2 + tw; ++x) {
        for (int y = 1; y < 1 + fm.height(); ++y)
            top |= image.pixel(x, y) == kTeal.rgb();
        for (int y = 400 - fm.height(); y < 400; ++y)
            bottom |= image.pixel(x, y) == kTeal.rgb();
    }
    EXPECT_TRUE(top);
    EXPECT_TRUE(bottom);
}

// Eight lines with labels, so that every border gets a label and a line from most centres.
// The last sector's middle is due north (345 to 15).
const std::vector<Row> kEightLines = {
    {"15", "北東", "艮", ""},  {"65", "東", "卯", ""},    {"110", "南東", "巽", ""},
    {"155", "南", "午", ""},   {"200", "南西", "坤", ""}, {"245", "西", "酉", ""},
    {"290", "北西", "乾", ""}, {"345", "北", "子", ""},
};

// Where a ray from the centre runs inside the area: the part of it at least `margin` pixels
// from every edge, as points one pixel apart.
std::vector<QPoint> insidePoints(QPoint c, double bearing, QSize area, int margin) {
    // Walks the ray in unit steps out to a length no point of the area can exceed from the centre,
    // keeping the points at least `margin` from every edge. Long double keeps the steps accurate
    // for centres 900000 pixels away.
    std::vector<QPoint> points;
    const long double rad = bearing * 3.14159265358979323846L / 180;
    // Bearing 0 points up the screen (−y), and 90 points right (+x).
    const long double dx = std::sin(rad);
    const long double dy = -std::cos(rad);
    const long double far = std::hypot((long double)(std::abs(c.x()) + area.width()),
                                       (long double)(std::abs(c.y()) + area.height()));
    for (long double t = 0; t < far; t += 1) {
        const long double x = c.x() + t * dx;
        const long double y = c.y() + t * dy;
        if (x >= margin && y >= margin && x <= area.width() - 1 - margin &&
            y <= area.height() - 1 - margin)
            points.emplace_back(int(std::lround(x)), int(std::lround(y)));
    }
    return points;
}

// The point `distance` from a point on a line at the bearing, back along the line.
QPoint far(int distance, double bearing) {
    const double rad = bearing * 3.14159265358979323846 / 180;
    return {int(std::lround(-distance * std::sin(rad))),
            int(std::lround(distance * std::cos(rad)))};
}

// A centre scrolled or zoomed out of sight: once the drawing stopped above and left of the
// area, and right and below the lines were drawn from the edge, pointing the wrong way.
TEST_F(OverlayTest, CentreOutsideTheAreaDrawsEveryLineFromTheTrueCentre) {
    // Each centre lies outside the area; every row's ray that enters the area must be drawn along
    // its whole inner part, and at least one ray must enter.
    rows = kEightLines;
    const QSize areas[] = {{600, 400}, {240, 500}};
    for (const QSize area : areas) {
        const int w = area.width();
        const int h = area.height();
        const QPoint centres[] = {
            {-200, h / 2},
            {w / 2, -150},
            {w + 300, h / 3},
            {w / 3, h + 250},
            {-80, -60},
            {w + 40, -90},
            {w + 120, h + 70},
            {-30, h + 200},
            {-1, h / 2},
            {w / 2, -1},
            {w + 1, h / 2},
            {w / 2, h + 1},
            // Far off, on the line at 65 through the middle of the area, and on the one at 245.
            QPoint(w / 2, h / 2) + far(20000, 65),
            QPoint(w / 2, h / 2) + far(900000, 245),
        };
        for (const QPoint c : centres) {
            const OverlayResult r = render(area, c);
            EXPECT_TRUE(r.ok) << c.x() << "," << c.y() << ": " << r.error.toStdString();
            int crossing = 0;
            for (const Row& row : rows) {
                // Away from the borders, where the labels stand.
                const auto points = insidePoints(c, row.angle.toDouble(), area, 40);
                // Counts the rays that pass through the inner part of the area at all.
                crossing += !points.empty();
                for (QPoint p : points)
                    ASSERT_TRUE(lineNear(p))
                        << c.x() << "," << c.y() << " bearing " << row.angle.toStdString() << " at "
                        << p.x() << "," << p.y();
            }
            EXPECT_GT(crossing, 0) << c.x() << "," << c.y();
        }
    }
}

// The corners of the area once had no defined corner bearing (0/0) and the drawing ended
// there without a word; no centre on or near the area stops it.
TEST_F(OverlayTest, AnyCentreOnOrAroundASmallAreaDrawsWithoutError) {
    // Covers every centre from three pixels outside to three pixels past each edge, including the
    // four corners; each of the 67 x 47 renders must succeed and draw something.
    rows = kEightLines;
    const QSize area(60, 40);
    for (int y = -3; y <= 43; ++y)
        for (int x = -3; x <= 63; ++x) {
            const OverlayResult r = render(area, {x, y});
            ASSERT_TRUE(r.ok) << x << "," << y << ": " << r.error.toStdString();
            ASSERT_FALSE(blank()) << x << "," << y;
        }
}

// A sector whose middle points away from the area has no place for its labels.
TEST_F(OverlayTest, NoLabelForASectorThatNeverCrossesTheArea) {
    // Rows at bisector ± 20 make a 40-degree labelled sector whose middle points away from the
    // area, e.g. left from a centre at x = −200.
    struct Case {
        QPoint centre;
        double bisector; // the labelled sector's middle
    } cases[] = {
        {{-200, 200}, 270}, {{300, -100}, 0.0}, {{900, 200}, 90},   {{300, 600}, 180},
        {{-50, -50}, 315},  {{700, 500}, 135},  {{-200, 200}, 330},
    };
    for (const Case& c : cases) {
        rows = {{QString::number(c.bisector - 20), "北東", "艮", ""},
                {QString::number(c.bisector + 20), "", "", ""}};
        ASSERT_TRUE(render({600, 400}, c.centre).ok);
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 600; ++x)
                ASSERT_TRUE(image.pixel(x, y) != kTeal.rgb() && image.pixel(x, y) != kBlue.rgb())
                    << c.centre.x() << "," << c.centre.y() << " label at " << x << "," << y;
    }
}

// The arrow stands just inside the edge nearest the centre and points at it.
TEST(CentreArrow, AtTheNearestEdgePointingToACentreOutside) {
    // The expected tips are the centre clamped to x in 4..595 and y in 4..395, e.g. (−5000000, 3)
    // gives (4, 4).
    const QSize area(600, 400);
    struct Case {
        QPoint centre;
        QPoint tip;
    } cases[] = {
        {{-200, 200}, {4, 200}},   {{300, -50}, {300, 4}}, {{900, 100}, {595, 100}},
        {{250, 1000}, {250, 395}}, {{-30, -40}, {4, 4}},   {{700, -5}, {595, 4}},
        {{650, 450}, {595, 395}},  {{-1, 399}, {4, 395}},  {{-5000000, 3}, {4, 4}},
        {{-8, 1}, {4, 4}},
    };
    for (const Case& c : cases) {
        const auto arrow = DirectionOverlay::centreArrow(area, c.centre);
        // centreArrow gives nothing for a centre on the closed rectangle, corners and far edges
        // included, and an arrow otherwise.
        ASSERT_TRUE(arrow) << c.centre.x() << "," << c.centre.y();
        EXPECT_EQ(arrow->tip, c.tip) << c.centre.x() << "," << c.centre.y();
        for (QPoint p : {arrow->tip, arrow->tail, arrow->barb1, arrow->barb2})
            EXPECT_TRUE(QRect(QPoint(0, 0), area).contains(p))
                << c.centre.x() << "," << c.centre.y() << ": " << p.x() << "," << p.y();
        // The shaft runs from the tail to the tip and on to the centre.
        const QPointF shaft = arrow->tip - arrow->tail;
        const QPointF toCentre = QPointF(c.centre - arrow->tip);
        // remainder by 2π folds the angle difference into −π..π, so a turn near a full circle
        // still counts as aligned.
        const double turn = std::abs(std::remainder(std::atan2(shaft.y(), shaft.x()) -
                                                        std::atan2(toCentre.y(), toCentre.x()),
                                                    2 * 3.14159265358979323846));
        EXPECT_LT(turn, 0.1) << c.centre.x() << "," << c.centre.y();
        // The barbs lie either side of the shaft, equally far from the tip.
        const auto cross = [&](QPoint b) {
            // The 2-D cross product's sign tells which side of the shaft a barb lies on.
            const QPointF v = QPointF(b - arrow->tip);
            return shaft.x() * v.y() - shaft.y() * v.x();
        };
        // Opposite signs put the two barbs on opposite sides of the shaft.
        EXPECT_LT(cross(arrow->barb1) * cross(arrow->barb2), 0);
    }
    for (QPoint inside : {QPoint(0, 0), QPoint(600, 400), QPoint(300, 200), QPoint(0, 400)})
        EXPECT_FALSE(DirectionOverlay::centreArrow(area, inside))
            << inside.x() << "," << inside.y();
}

TEST_F(OverlayTest, TheArrowIsDrawnWithTheLines) {
    rows = kEightLines;
    in.defaultLineColor = QColor(255, 0, 255);
    // Counts line-colour pixels in the 7 x 7 square around a tip; at least 3 are expected from the
    // arrow drawn there.
    const auto arrowPixels = [&](QPoint tip) {
        int n = 0;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                n += image.valid(tip.x() + dx, tip.y() + dy) &&
                     image.pixel(tip.x() + dx, tip.y() + dy) == in.defaultLineColor.rgb();
        return n;
    };
    // With the centre at (−200, 200), the arrow tip is at (4, 200).
    ASSERT_TRUE(render({600, 400}, {-200, 200}).ok);
    EXPECT_GE(arrowPixels({4, 200}), 3);
    // With the drawing toggle up there is no arrow either.
    in.drawingToggle = false;
    ASSERT_TRUE(render({600, 400}, {-200, 200}).ok);
    EXPECT_TRUE(blank());
}

TEST_F(OverlayTest, CentreOnTheTopEdgeDrawsFromIt) {
    // cy = 0 places labels as if from row 1, but the lines still start at row 0.
    rows = {{"90", "東", "", ""}, {"180", "南", "", ""}, {"270", "西", "", ""}};
    // The lines start on row 0: 90 runs along the top edge, and 180 runs straight down.
    ASSERT_TRUE(render({600, 400}, {300, 0}).ok);
    EXPECT_EQ(image.pixel(300, 0), kAqua.rgb());
    EXPECT_EQ(image.pixel(300, 100), kAqua.rgb());
    EXPECT_EQ(image.pixel(450, 0), kAqua.rgb());
}

// The image is not filled because only the painter's state is checked: draw must leave the
// caller's pen and composition mode exactly as it found them.
TEST_F(OverlayTest, PainterStateIsRestored) {
    rows = {{"90", "東", "", ""}, {"270", "西", "", ""}};
    image = QImage(200, 100, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setPen(Qt::red);
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    DirectionOverlay::draw(painter, image.size(), {100, 50}, in);
    EXPECT_EQ(painter.pen().color(), QColor(Qt::red));
    EXPECT_EQ(painter.compositionMode(), QPainter::CompositionMode_Multiply);
}

} // namespace
