#include "plan/PaperStraightener.h"

#include "plan/PictureLimits.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace {

// A corner closer than this to a straight angle (sine of about 1°) counts as in a line with
// its neighbours: the rectangle it would give is a sliver blown up from a few pixels.
constexpr long double LineSine = 0.0175L;

long double length(QPointF a, QPointF b) {
    const long double dx = b.x() - a.x();
    const long double dy = b.y() - a.y();
    return std::sqrt(dx * dx + dy * dy);
}

// Positive where the path a → b → c turns clockwise on the screen (y down).
long double turn(QPointF a, QPointF b, QPointF c) {
    const long double ux = b.x() - a.x();
    const long double uy = b.y() - a.y();
    const long double vx = c.x() - b.x();
    const long double vy = c.y() - b.y();
    return ux * vy - uy * vx;
}

} // namespace

QList<PaperStraightener::Paper> PaperStraightener::papers() {
    return {
        {QStringLiteral("A4 縦"), QSizeF(210, 297)},
        {QStringLiteral("A4 横"), QSizeF(297, 210)},
        {QStringLiteral("A3 縦"), QSizeF(297, 420)},
        {QStringLiteral("A3 横"), QSizeF(420, 297)},
    };
}

QString PaperStraightener::cornersProblem(const Corners& c) {
    int clockwise = 0;
    int counter = 0;
    for (int i = 0; i < 4; ++i) {
        const QPointF a = c[std::size_t(i)];
        const QPointF b = c[std::size_t((i + 1) % 4)];
        const QPointF d = c[std::size_t((i + 2) % 4)];
        const long double ab = length(a, b);
        const long double bd = length(b, d);
        const long double t = turn(a, b, d);
        if (!std::isfinite(double(t)) || ab < 1 || bd < 1 || std::abs(t) < LineSine * ab * bd)
            return QStringLiteral("四隅のうち三つが一直線に並んでいます。紙の四隅をもう一度"
                                  "指定してください。");
        (t > 0 ? clockwise : counter) += 1;
    }
    if (counter == 4)
        return QStringLiteral("四隅が反時計回りに指定されています。左上から時計回りに、"
                              "左上・右上・右下・左下の順に指定してください。");
    if (clockwise != 4)
        return QStringLiteral("四隅を結ぶ辺が交差しているか、へこんでいます。左上から時計回りに、"
                              "紙の四隅を指定してください。");
    return {};
}

QSize PaperStraightener::resultSize(const Corners& c, QSizeF proportions) {
    const long double across = std::max(length(c[0], c[1]), length(c[3], c[2]));
    const long double down = std::max(length(c[0], c[3]), length(c[1], c[2]));
    const long double w = proportions.width();
    const long double h = proportions.height();
    long double width = 0;
    long double height = 0;
    if (w >= h) {
        width = across;
        height = across * h / w;
    } else {
        height = down;
        width = down * w / h;
    }
    // Beyond an int the picture is refused anyway; keep the size honest but bounded.
    const auto side = [](long double v) {
        return int(std::clamp<long double>(std::llround(v), 0, 1e9L));
    };
    return QSize(side(width), side(height));
}

QTransform PaperStraightener::transform(const Corners& c, QSize result) {
    // Pixel edges rather than pixel middles: a corner at the middle of pixel (0, 0) is the
    // point (0.5, 0.5) of the picture.
    QPolygonF from;
    for (QPointF p : c)
        from << p + QPointF(0.5, 0.5);
    const QPolygonF to(QRectF(0, 0, result.width(), result.height()));
    QTransform t;
    // QPolygonF of a rectangle closes it with a fifth point; the quad takes the first four.
    QTransform::quadToQuad(from, QPolygonF({to[0], to[1], to[2], to[3]}), t);
    return t;
}

QPointF PaperStraightener::map(const QTransform& t, QPointF point) {
    return t.map(point + QPointF(0.5, 0.5)) - QPointF(0.5, 0.5);
}

PaperStraightener::Result PaperStraightener::straighten(const QImage& photo, const Corners& corners,
                                                        QSizeF proportions) {
    Result result;
    if (!(proportions.width() > 0) || !(proportions.height() > 0) ||
        !std::isfinite(proportions.width()) || !std::isfinite(proportions.height())) {
        result.error = QStringLiteral("用紙の幅と高さは 0 より大きい数で指定してください。");
        return result;
    }
    result.error = cornersProblem(corners);
    if (!result.ok())
        return result;
    // The sides are compared before they become an int.
    const long double across =
        std::max(length(corners[0], corners[1]), length(corners[3], corners[2]));
    const long double down =
        std::max(length(corners[0], corners[3]), length(corners[1], corners[2]));
    const long double ratio = std::max(proportions.width() / proportions.height(),
                                       proportions.height() / proportions.width());
    const QSize size = resultSize(corners, proportions);
    if (std::max(across, down) * ratio > 4 * PictureLimits::MaxSide ||
        !PictureLimits::fits(QSizeF(size))) {
        result.error = QStringLiteral("補正した図面は %1 × %2 ピクセルになり、大きすぎます。"
                                      "扱えるのは幅と高さが %3 ピクセルまで、全体で %4 万画素まで"
                                      "の画像です。")
                           .arg(size.width())
                           .arg(size.height())
                           .arg(PictureLimits::MaxSide)
                           .arg(PictureLimits::MaxPixels / 10000);
        return result;
    }
    if (size.width() < 2 || size.height() < 2) {
        result.error = QStringLiteral("補正した図面が小さすぎます。紙の四隅をもう一度指定して"
                                      "ください。");
        return result;
    }
    result.transform = transform(corners, size);
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull()) {
        result.error = QStringLiteral("補正した図面を作るメモリが足りません。");
        return result;
    }
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(result.transform);
    painter.drawImage(QPointF(0, 0), photo);
    painter.end();
    result.image = image;
    return result;
}
