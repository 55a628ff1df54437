#include "render/CompassRose.h"
#include "render/BearingGeometry.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct SizeCase {
    int size, b, corner, r, c;
    QPoint tail, tip;
    int barb;
    QPoint p1, p2;
};

// The figures of the five rose sizes at north offset 0.
const SizeCase kSizes[] = {
    {60, 3, 12, 27, 30, {30, 57}, {30, 3}, 15, {25, 17}, {35, 17}},
    {80, 4, 16, 36, 40, {40, 76}, {40, 4}, 20, {33, 23}, {47, 23}},
    {100, 5, 20, 45, 50, {50, 95}, {50, 5}, 25, {41, 28}, {59, 28}},
    {140, 7, 28, 63, 70, {70, 133}, {70, 7}, 35, {58, 40}, {82, 40}},
    {200, 10, 40, 90, 100, {100, 190}, {100, 10}, 50, {83, 57}, {117, 57}},
};

TEST(CompassFigure, FiveSizes) {
    for (const SizeCase& s : kSizes) {
        const CompassRose::Figure f = CompassRose::figure(s.size, 0);
        EXPECT_EQ(f.b, s.b) << s.size;
        EXPECT_EQ(f.corner, s.corner) << s.size;
        EXPECT_EQ(f.r, s.r) << s.size;
        EXPECT_EQ(f.c, s.c) << s.size;
        EXPECT_EQ(f.tail, s.tail) << s.size;
        EXPECT_EQ(f.tip, s.tip) << s.size;
        EXPECT_EQ(f.barbLength, s.barb) << s.size;
        EXPECT_EQ(f.p1, s.p1) << s.size;
        EXPECT_EQ(f.p2, s.p2) << s.size;
    }
}

const QPoint kAt(13, 7); // the box's top left inside the test image

QImage area(QRgb fill, int size) {
    QImage image(size + 30, size + 20, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

QRgb inverse(QRgb c) {
    return qRgb(255 - qRed(c), 255 - qGreen(c), 255 - qBlue(c));
}

double distanceToSegment(QPointF p, QPointF a, QPointF b) {
    const QPointF ab = b - a;
    const double len2 = QPointF::dotProduct(ab, ab);
    const double t = len2 == 0 ? 0 : std::clamp(QPointF::dotProduct(p - a, ab) / len2, 0.0, 1.0);
    const QPointF d = p - (a + t * ab);
    return std::hypot(d.x(), d.y());
}

TEST(CompassFace, SquareDiscAndRimOnWhiteAndBlack) {
    const QRgb white = qRgb(255, 255, 255);
    const QRgb black = qRgb(0, 0, 0);
    for (const SizeCase& s : kSizes) {
        for (QRgb under : {white, black}) {
            QImage image = area(under, s.size);
            CompassRose::drawFace(image, kAt, s.size);
            auto px = [&](int x, int y) { return image.pixel(kAt.x() + x, kAt.y() + y); };
            const int far = s.size - 1;
            const QString what =
                QStringLiteral("%1 on %2").arg(s.size).arg(under == white ? "white" : "black");
            // The rounded square shows the picture inverted; its corners stay as they were.
            EXPECT_EQ(px(1, s.c), inverse(under)) << what.toStdString();
            EXPECT_EQ(px(far - 1, s.c), inverse(under)) << what.toStdString();
            EXPECT_EQ(px(s.c, 1), inverse(under)) << what.toStdString();
            EXPECT_EQ(px(s.c, far), inverse(under)) << what.toStdString();
            EXPECT_EQ(px(0, 0), under) << what.toStdString();
            EXPECT_EQ(px(far, far), under) << what.toStdString();
            // Outside the box nothing changes.
            EXPECT_EQ(px(-1, s.c), under) << what.toStdString();
            EXPECT_EQ(px(s.size, s.c), under) << what.toStdString();
            EXPECT_EQ(px(s.c, s.size), under) << what.toStdString();
            // The rim is black on any picture, the disc shows the picture as it was.
            EXPECT_EQ(px(s.b, s.c), black) << what.toStdString();
            EXPECT_EQ(px(s.size - s.b - 1, s.c), black) << what.toStdString();
            EXPECT_EQ(px(s.c, s.b), black) << what.toStdString();
            EXPECT_EQ(px(s.c, s.size - s.b - 1), black) << what.toStdString();
            EXPECT_EQ(px(s.b + 2, s.c), under) << what.toStdString();
            EXPECT_EQ(px(s.c, s.c), under) << what.toStdString();
            EXPECT_EQ(px(s.c + s.r / 2, s.c + s.r / 2), under) << what.toStdString();
            // Every pixel stays a valid opaque RGB32 value.
            for (int y = 0; y < image.height(); ++y) {
                const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
                for (int x = 0; x < image.width(); ++x)
                    ASSERT_EQ(qAlpha(line[x]), 255) << what.toStdString() << " " << x << "," << y;
            }
        }
    }
}

// The needle and arrowhead invert what the face left: every changed pixel is the inverse
// of before, lies on the tail-tip-P1-P2 path, and the path's far end P2 is not drawn.
void expectNeedle(int size, int northOffset, QRgb under) {
    QImage face = area(under, size);
    CompassRose::drawFace(face, kAt, size);
    QImage full = face;
    CompassRose::drawNeedle(full, kAt, size, northOffset);
    const CompassRose::Figure f = CompassRose::figure(size, northOffset);
    const QString what =
        QStringLiteral("size %1 offset %2 on %3").arg(size).arg(northOffset).arg(under, 0, 16);

    auto changed = [&](QPoint p) { return face.pixel(p + kAt) != full.pixel(p + kAt); };
    EXPECT_TRUE(changed(f.tail)) << what.toStdString();
    EXPECT_TRUE(changed(f.tip)) << what.toStdString();
    EXPECT_TRUE(changed(f.p1)) << what.toStdString();
    EXPECT_FALSE(changed(f.p2)) << what.toStdString();
    EXPECT_TRUE(changed({f.c, f.c}) ||
                changed(BearingGeometry::polarPoint(f.c, f.c, 1, northOffset)))
        << what.toStdString();

    int count = 0;
    for (int y = 0; y < face.height(); ++y) {
        for (int x = 0; x < face.width(); ++x) {
            const QRgb before = face.pixel(x, y);
            const QRgb after = full.pixel(x, y);
            if (before == after)
                continue;
            ++count;
            const QPointF p(x - kAt.x(), y - kAt.y());
            EXPECT_EQ(after, inverse(before)) << what.toStdString();
            const double d =
                std::min({distanceToSegment(p, f.tail, f.tip), distanceToSegment(p, f.tip, f.p1),
                          distanceToSegment(p, f.p1, f.p2)});
            ASSERT_LT(d, 1.0) << what.toStdString() << " stray pixel " << p.x() << "," << p.y();
        }
    }
    // One pixel per step along each segment: a shaft of 2r plus the two barb lines.
    EXPECT_GE(count, 2 * f.r) << what.toStdString();
}

TEST(CompassNeedle, InvertsAlongThePathForEverySize) {
    for (const SizeCase& s : kSizes)
        for (QRgb under : {qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(200, 30, 90)})
            expectNeedle(s.size, 0, under);
}

TEST(CompassNeedle, NorthOffsetTurnsTheNeedle) {
    for (int offset : {-89, -15, 45, 89}) {
        expectNeedle(80, offset, qRgb(255, 255, 255));
        const CompassRose::Figure f = CompassRose::figure(80, offset);
        EXPECT_EQ(f.tip, BearingGeometry::polarPoint(40, 40, 36, offset));
        EXPECT_EQ(f.tail, BearingGeometry::polarPoint(40, 40, 36, offset + 180));
    }
    // -89 points left and slightly up.
    const CompassRose::Figure left = CompassRose::figure(80, -89);
    EXPECT_EQ(left.tip, QPoint(4, 39));
}

TEST(CompassRose, OnWhiteTheNeedleIsBlackInsideTheDisc) {
    QImage image = area(qRgb(255, 255, 255), 80);
    CompassRose::draw(image, kAt, 80, 0);
    // Below the barb line, which crosses the shaft and inverts it back at y = 23.
    for (int y = 24; y < 70; ++y)
        EXPECT_EQ(image.pixel(kAt.x() + 40, kAt.y() + y), qRgb(0, 0, 0)) << y;
    EXPECT_EQ(image.pixel(kAt.x() + 30, kAt.y() + 40), qRgb(255, 255, 255));
}

TEST(CompassRose, ClippedAtTheImageEdges) {
    QImage image(50, 50, QImage::Format_RGB32);
    image.fill(Qt::white);
    CompassRose::draw(image, {-40, -30}, 100, 0);
    // Pixel (0, 0) is box pixel (40, 30): in the disc, on the needle (x = 50 is not).
    EXPECT_EQ(image.pixel(10, 0), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
}

TEST(CompassRose, OtherFormatsAreConvertedFirst) {
    QImage image(100, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    CompassRose::draw(image, {0, 0}, 80, 0);
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    EXPECT_EQ(image.pixel(1, 40), qRgb(0, 0, 0));
}

// On paper the rose inverts nothing: black square and needle on any plan, the plan itself
// showing in the disc; on white it reads like the inverting rose on white.
TEST(CompassRoseOnPaper, BlackFigureWithTheDiscOpenOnThePlan) {
    for (const QRgb plan : {qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(128, 128, 128)}) {
        QImage paper = area(plan, 80);
        {
            QPainter painter(&paper);
            CompassRose::drawOnPaper(painter, kAt, 80, 0);
        }
        const auto at = [&](int x, int y) { return paper.pixel(kAt.x() + x, kAt.y() + y); };
        EXPECT_EQ(at(1, 40), qRgb(0, 0, 0)) << "square, left";
        EXPECT_EQ(at(40, 78), qRgb(0, 0, 0)) << "square, bottom";
        EXPECT_EQ(at(25, 40), plan) << "disc";
        EXPECT_EQ(at(60, 55), plan) << "disc";
        EXPECT_EQ(qGray(at(40, 50)), 0) << "needle";
    }

    // The same figure as the inverting rose on white, up to the smoothed edges.
    QImage inverted = area(qRgb(255, 255, 255), 80);
    CompassRose::draw(inverted, kAt, 80, 25);
    QImage paper = area(qRgb(255, 255, 255), 80);
    {
        QPainter painter(&paper);
        CompassRose::drawOnPaper(painter, kAt, 80, 25);
    }
    int differing = 0;
    for (int y = 0; y < paper.height(); ++y)
        for (int x = 0; x < paper.width(); ++x)
            differing += std::abs(qGray(paper.pixel(x, y)) - qGray(inverted.pixel(x, y))) > 128;
    EXPECT_LT(differing, 80 * 80 / 50);
}

} // namespace
