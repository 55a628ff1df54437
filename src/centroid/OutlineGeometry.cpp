#include "centroid/OutlineGeometry.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

using real = long double;

struct Edge {
    real x0, y0, x1, y1; // y0 < y1
    real xAt(real y) const { return x0 + (x1 - x0) * (y - y0) / (y1 - y0); }
};

// The heights where two edges cross inside both; outline vertices are added separately.
// The edges are sorted by their upper end, so an edge meets only those after it that start
// above its lower end.
void addCrossings(const std::vector<Edge>& edges, std::vector<real>& levels) {
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const Edge& a = edges[i];
        const real aMinX = std::min(a.x0, a.x1), aMaxX = std::max(a.x0, a.x1);
        for (std::size_t j = i + 1; j < edges.size() && edges[j].y0 < a.y1; ++j) {
            const Edge& b = edges[j];
            if (std::max(b.x0, b.x1) < aMinX || std::min(b.x0, b.x1) > aMaxX)
                continue;
            const real dax = a.x1 - a.x0, day = a.y1 - a.y0;
            const real dbx = b.x1 - b.x0, dby = b.y1 - b.y0;
            const real den = dax * dby - day * dbx;
            if (den == 0)
                continue; // parallel: overlaps start and end at vertices
            const real t = ((b.x0 - a.x0) * dby - (b.y0 - a.y0) * dbx) / den;
            const real u = ((b.x0 - a.x0) * day - (b.y0 - a.y0) * dax) / den;
            if (t > 0 && t < 1 && u > 0 && u < 1)
                levels.push_back(a.y0 + t * day);
        }
    }
}

} // namespace

OutlineGeometry::Moments OutlineGeometry::moments(const QVector<QPointF>& outline) {
    Moments m;
    const qsizetype n = outline.size();
    if (n < 3)
        return m;
    // Horizontal edges bound no strip; every other edge runs downwards here.
    std::vector<Edge> edges;
    std::vector<real> levels;
    edges.reserve(std::size_t(n));
    for (qsizetype i = 0; i < n; ++i) {
        QPointF a = outline[i], b = outline[(i + 1) % n];
        levels.push_back(a.y());
        if (a.y() == b.y())
            continue;
        if (a.y() > b.y())
            std::swap(a, b);
        edges.push_back({a.x(), a.y(), b.x(), b.y()});
    }
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
    addCrossings(edges, levels);
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());

    // Between two neighbouring levels no edges cross, so the edges through the strip keep one
    // order from left to right; by the even-odd rule the area is every first-to-second,
    // third-to-fourth ... gap, each a trapezoid. Its width and the integrands below are at
    // most quadratic in y, so Simpson's rule gives them exactly. Every edge ends on a level,
    // so an edge that reaches below a strip's top runs through the whole strip.
    std::vector<const Edge*> across;
    std::vector<std::pair<real, const Edge*>> order;
    std::size_t next = 0;
    for (std::size_t k = 0; k + 1 < levels.size(); ++k) {
        const real top = levels[k], bottom = levels[k + 1];
        const real mid = (top + bottom) / 2, h = bottom - top;
        across.erase(std::remove_if(across.begin(), across.end(),
                                    [top](const Edge* e) { return e->y1 <= top; }),
                     across.end());
        for (; next < edges.size() && edges[next].y0 <= top; ++next)
            if (edges[next].y1 > top)
                across.push_back(&edges[next]);
        if (across.size() < 2)
            continue;
        order.clear();
        for (const Edge* e : across)
            order.push_back({e->xAt(mid), e});
        std::sort(order.begin(), order.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t p = 0; p + 1 < order.size(); p += 2) {
            const Edge& l = *order[p].second;
            const Edge& r = *order[p + 1].second;
            const real l0 = l.xAt(top), lm = order[p].first, l1 = l.xAt(bottom);
            const real r0 = r.xAt(top), rm = order[p + 1].first, r1 = r.xAt(bottom);
            const auto simpson = [h](real f0, real fm, real f1) {
                return h * (f0 + 4 * fm + f1) / 6;
            };
            m.area += simpson(r0 - l0, rm - lm, r1 - l1);
            m.sumX +=
                simpson((r0 * r0 - l0 * l0) / 2, (rm * rm - lm * lm) / 2, (r1 * r1 - l1 * l1) / 2);
            m.sumY += simpson(top * (r0 - l0), mid * (rm - lm), bottom * (r1 - l1));
        }
    }
    return m;
}

std::optional<QPointF> OutlineGeometry::centreOfMass(const QVector<QPointF>& outline) {
    const Moments m = moments(outline);
    if (!(m.area > 0))
        return std::nullopt;
    return QPointF(double(m.sumX / m.area), double(m.sumY / m.area));
}

std::optional<QPointF> OutlineGeometry::boxCentre(const QVector<QPointF>& outline) {
    if (outline.isEmpty())
        return std::nullopt;
    qreal left = outline[0].x(), right = left, top = outline[0].y(), bottom = top;
    for (const QPointF& p : outline) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    return QPointF((left + right) / 2, (top + bottom) / 2);
}
