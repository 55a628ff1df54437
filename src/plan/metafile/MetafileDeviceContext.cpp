/*
 * Plays metafile drawing records onto a QPainter while keeping the graphics state in state_
 * (mapping mode, window and viewport, world transform, pen, brush, font, clip and current
 * position), with saved_ as the stack for saveDc and restoreDc. Shapes come in logical units and
 * are drawn through logicalToImage, except that between beginPath and the call that ends the
 * bracket they are collected in path_ in device units and painted, filled or turned into a clip
 * later. The clip is kept in device units; changes only set clipDirty_, and applyClip hands it to
 * the painter just before the next drawing. Every drawing, clip combination and piece of text is
 * first charged through budget_.paint, so an over-budget record stops playback before the painter
 * does the work.
 */
#include "plan/metafile/MetafileDeviceContext.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

// saveDc stores no more than this many states; saves beyond it are dropped, so relative restores
// count only the stored ones.
constexpr int MaxSavedStates = 1024;
// Upper bound on the pixel size of a text font; taller requests are drawn at this size.
constexpr qreal MaxFontPixels = 4096;
// A clip or clip operand with more outline elements than this takes part only as its bounding
// rectangle.
constexpr int MaxClipElements = 4000;
// Combining outlines slows down sharply with the number of places where their edges
// cross (a pair of 101-point stars takes seconds); beyond this many, bounds stand in.
constexpr qint64 MaxClipCrossings = 2000;

// One straight segment, with its x range cached so the sweep in crossings can stop early.
struct Edge {
    QPointF a, b;
    qreal minX, maxX;
};

// Each element that is not a move is joined to the element before it, so curve control points
// count as polygon vertices; a move starts a new figure and adds no edge.
void addEdges(const QPainterPath& path, QVector<Edge>& edges) {
    for (int i = 1; i < path.elementCount(); ++i) {
        const QPainterPath::Element& e = path.elementAt(i);
        if (e.isMoveTo())
            continue;
        const QPointF a = path.elementAt(i - 1), b = e;
        edges.append({a, b, qMin(a.x(), b.x()), qMax(a.x(), b.x())});
    }
}

// Signed area of the triangle o, a, b: its sign tells on which side of the line through o and a
// the point b lies, and zero means collinear.
qreal cross(QPointF o, QPointF a, QPointF b) {
    return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
}

// True only when each segment's ends lie strictly on opposite sides of the other's line; touching
// ends and collinear overlaps do not count, so neighbouring edges sharing a vertex are never
// counted.
bool properlyCross(const Edge& p, const Edge& q) {
    const qreal d1 = cross(p.a, p.b, q.a), d2 = cross(p.a, p.b, q.b);
    const qreal d3 = cross(q.a, q.b, p.a), d4 = cross(q.a, q.b, p.b);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// Crossing pairs among the edges of both outlines (curves by their control polygons),
// counted until `limit` is passed; `tests` gets the pairs looked at.
qint64 crossings(const QPainterPath& a, const QPainterPath& b, qint64 limit, qint64* tests) {
    QVector<Edge> edges;
    edges.reserve(a.elementCount() + b.elementCount());
    addEdges(a, edges);
    addEdges(b, edges);
    // Sorted by left end, a later edge that starts right of edges[i].maxX cannot overlap it, and
    // neither can any after it, which ends the inner loop.
    std::sort(edges.begin(), edges.end(),
              [](const Edge& l, const Edge& r) { return l.minX < r.minX; });
    qint64 found = 0;
    *tests = 0;
    for (qsizetype i = 0; i < edges.size(); ++i) {
        // Edges of the same outline are paired too, so a self-crossing outline such as a star
        // counts against the limit on its own.
        for (qsizetype j = i + 1; j < edges.size() && edges[j].minX <= edges[i].maxX; ++j) {
            ++*tests;
            // Returns as soon as the count reaches limit + 1, so callers test with "greater than
            // limit".
            if (properlyCross(edges[i], edges[j]) && ++found > limit)
                return found;
        }
    }
    return found;
}

QPainterPath boundsOf(const QPainterPath& path) {
    QPainterPath bounds;
    bounds.addRect(path.boundingRect());
    return bounds;
}

// Geometric mean of the two scale factors, ignoring rotation and mirroring; for a scale of 2 by 8
// the determinant is 16 and the result 4.
qreal transformScale(const QTransform& t) {
    return std::sqrt(std::abs(t.determinant()));
}

// Codes not listed here draw with ordinary SourceOver blending.
QPainter::CompositionMode compositionFor(quint32 rop) {
    switch (rop) {
    case 0x00EE0086: // SRCPAINT
        return QPainter::RasterOp_SourceOrDestination;
    case 0x008800C6: // SRCAND
        return QPainter::RasterOp_SourceAndDestination;
    case 0x00660046: // SRCINVERT
        return QPainter::RasterOp_SourceXorDestination;
    case 0x00330008: // NOTSRCCOPY
        return QPainter::RasterOp_NotSource;
    case 0x00440328: // SRCERASE
        return QPainter::RasterOp_SourceAndNotDestination;
    case 0x001100A6: // NOTSRCERASE
        return QPainter::RasterOp_NotSourceAndNotDestination;
    case 0x00BB0226: // MERGEPAINT
        return QPainter::RasterOp_NotSourceOrDestination;
    default:
        return QPainter::CompositionMode_SourceOver;
    }
}

} // namespace

MetafileDeviceContext::MetafileDeviceContext(QPainter& painter, const QTransform& deviceToImage,
                                             QSizeF devicePixelsPerMm)
    : painter_(painter), deviceToImage_(deviceToImage), devicePixelsPerMm_(devicePixelsPerMm) {
    // A resolution that is not positive falls back to 96 dpi, about 3.78 pixels per millimetre.
    if (devicePixelsPerMm_.width() <= 0 || devicePixelsPerMm_.height() <= 0)
        devicePixelsPerMm_ = QSizeF(96 / 25.4, 96 / 25.4);
}

// ---- mapping

QSizeF MetafileDeviceContext::fixedWindowExt(int mode) const {
    // logical units per millimetre
    switch (mode) {
    case MmLoMetric:
        return {10, 10};
    case MmHiMetric:
        return {100, 100};
    case MmLoEnglish:
        return {100 / 25.4, 100 / 25.4};
    case MmHiEnglish:
        return {1000 / 25.4, 1000 / 25.4};
    case MmTwips:
        return {1440 / 25.4, 1440 / 25.4};
    // Text mode and the scalable modes get 1 per millimetre, which pageTransform does not use for
    // them.
    default:
        return {1, 1};
    }
}

// Modes outside MmText..MmAnisotropic are ignored. Entering isotropic from any other mode resets
// the extents to the metric scale with y pointing up. Entering anisotropic from a fixed mode keeps
// that mode's scale, so the picture does not jump: from MmHiMetric at 3.78 pixels per mm, window
// 100 and viewport 3.78 by -3.78 give 0.0378 per unit, as before. Switching between the two
// scalable modes keeps the extents.
void MetafileDeviceContext::setMapMode(int mode) {
    if (mode < MmText || mode > MmAnisotropic)
        return;
    const int old = state_.mapMode;
    if (mode == MmIsotropic && old != MmIsotropic) {
        state_.windowExt = fixedWindowExt(MmLoMetric);
        state_.viewportExt = QSizeF(devicePixelsPerMm_.width(), -devicePixelsPerMm_.height());
    } else if (mode == MmAnisotropic && old != MmIsotropic && old != MmAnisotropic) {
        if (old == MmText) {
            state_.windowExt = QSizeF(1, 1);
            state_.viewportExt = QSizeF(1, 1);
        } else {
            state_.windowExt = fixedWindowExt(old);
            state_.viewportExt = QSizeF(devicePixelsPerMm_.width(), -devicePixelsPerMm_.height());
        }
    }
    state_.mapMode = mode;
}

void MetafileDeviceContext::setWindowOrg(QPointF p) {
    state_.windowOrg = p;
}
void MetafileDeviceContext::setViewportOrg(QPointF p) {
    state_.viewportOrg = p;
}

void MetafileDeviceContext::setWindowExt(QSizeF s) {
    // Extents only count in the scalable modes; a zero extent would collapse the picture.
    if (s.width() == 0 || s.height() == 0 ||
        (state_.mapMode != MmIsotropic && state_.mapMode != MmAnisotropic))
        return;
    state_.windowExt = s;
}

void MetafileDeviceContext::setViewportExt(QSizeF s) {
    if (s.width() == 0 || s.height() == 0 ||
        (state_.mapMode != MmIsotropic && state_.mapMode != MmAnisotropic))
        return;
    state_.viewportExt = s;
}

// Zero denominators are ignored; the result still goes through setWindowExt, so a zero numerator
// is refused and fixed modes leave the extent alone.
void MetafileDeviceContext::scaleWindowExt(qreal xNum, qreal xDenom, qreal yNum, qreal yDenom) {
    if (xDenom == 0 || yDenom == 0)
        return;
    setWindowExt(QSizeF(state_.windowExt.width() * xNum / xDenom,
                        state_.windowExt.height() * yNum / yDenom));
}

void MetafileDeviceContext::scaleViewportExt(qreal xNum, qreal xDenom, qreal yNum, qreal yDenom) {
    if (xDenom == 0 || yDenom == 0)
        return;
    setViewportExt(QSizeF(state_.viewportExt.width() * xNum / xDenom,
                          state_.viewportExt.height() * yNum / yDenom));
}

void MetafileDeviceContext::modifyWorldTransform(const QTransform& t, int mode) {
    switch (mode) {
    case 1: // identity
        state_.world = QTransform();
        break;
    case 2: // left multiply: the new transform acts first
        state_.world = t * state_.world;
        break;
    // Right multiply: the current transform acts first, then t.
    case 3:
        state_.world = state_.world * t;
        break;
    case 4: // set
        state_.world = t;
        break;
    // Unknown modes leave the world transform unchanged.
    default:
        break;
    }
}

// Window origin is subtracted, then the point is scaled, then the viewport origin is added. Fixed
// modes negate y because their units point up: MmLoMetric at 3.78 pixels per mm gives 0.378 and
// -0.378, so with both origins at zero the point (100, 100) lands at (37.8, -37.8). Text mode and
// unknown modes use scale 1.
QTransform MetafileDeviceContext::pageTransform() const {
    const State& s = state_;
    qreal sx = 1, sy = 1;
    if (s.mapMode >= MmLoMetric && s.mapMode <= MmTwips) {
        const QSizeF w = fixedWindowExt(s.mapMode);
        sx = devicePixelsPerMm_.width() / w.width();
        sy = -devicePixelsPerMm_.height() / w.height();
    } else if (s.mapMode == MmIsotropic || s.mapMode == MmAnisotropic) {
        sx = s.viewportExt.width() / s.windowExt.width();
        sy = s.viewportExt.height() / s.windowExt.height();
        // Isotropic uses the smaller scale on both axes and keeps each sign: 2 and -3 become 2 and
        // -2.
        if (s.mapMode == MmIsotropic) {
            const qreal m = qMin(std::abs(sx), std::abs(sy));
            sx = std::copysign(m, sx);
            sy = std::copysign(m, sy);
        }
    }
    return QTransform::fromTranslate(-s.windowOrg.x(), -s.windowOrg.y()) *
           QTransform::fromScale(sx, sy) *
           QTransform::fromTranslate(s.viewportOrg.x(), s.viewportOrg.y());
}

// ---- save and restore

void MetafileDeviceContext::saveDc() {
    // A file that saves without end must not eat the memory; deeper levels are dropped.
    if (saved_.size() >= MaxSavedStates)
        return;
    saved_.append(state_);
}

// A negative level counts back from the top, a positive one is absolute. With three saved states,
// -1 gives target 2, restores saved_[2] and keeps two; level 1 restores saved_[0] and leaves none.
// Out-of-range levels return false and change nothing.
bool MetafileDeviceContext::restoreDc(int level) {
    int target; // number of saved states left after the restore
    if (level < 0)
        target = int(saved_.size()) + level;
    else
        target = level - 1;
    if (target < 0 || target >= saved_.size())
        return false;
    state_ = saved_[target];
    saved_.resize(target);
    // The restored state may carry a different clip than the painter has.
    clipDirty_ = true;
    return true;
}

// ---- painting

QPen MetafileDeviceContext::qtPen(qreal logicalToDeviceScale) const {
    // The pen width is logical, multiplied by logicalToDeviceScale, and its size on the image is
    // estimated with the painter's transform at the time of the call.
    const MetafilePen& p = state_.pen;
    if (p.null)
        return Qt::NoPen;
    const QTransform current = painter_.transform();
    qreal width = p.width * logicalToDeviceScale;
    QPen pen(p.color);
    const qreal onImage = width * transformScale(current);
    // Cosmetic pens, non-finite widths and anything under 1.5 image pixels become zero-width
    // cosmetic pens, drawn one pixel wide whatever the transform.
    if (p.cosmetic || !std::isfinite(width) || !(onImage >= 1.5) || !std::isfinite(onImage)) {
        pen.setWidthF(0);
        pen.setCosmetic(true);
    } else {
        pen.setWidthF(qMin<qreal>(width, 32000)); // the widest pen Qt accepts
        pen.setCapStyle(p.cap);
        pen.setJoinStyle(p.join);
        pen.setMiterLimit(state_.miterLimit);
    }
    // Set in both branches, so a thin dashed pen stays dashed.
    pen.setStyle(p.style);
    return pen;
}

// A pattern image wins over the hatch; hatch values 0 to 5 map to Qt patterns and any other value
// gives a solid brush of the colour.
QBrush MetafileDeviceContext::qtBrush(const MetafileBrush& b) const {
    if (b.null)
        return Qt::NoBrush;
    if (!b.pattern.isNull())
        return QBrush(b.pattern);
    switch (b.hatch) {
    case 0:
        return QBrush(b.color, Qt::HorPattern);
    case 1:
        return QBrush(b.color, Qt::VerPattern);
    case 2:
        return QBrush(b.color, Qt::FDiagPattern);
    case 3:
        return QBrush(b.color, Qt::BDiagPattern);
    case 4:
        return QBrush(b.color, Qt::CrossPattern);
    case 5:
        return QBrush(b.color, Qt::DiagCrossPattern);
    default:
        return QBrush(b.color);
    }
}

// The clip is in device units, so the transform is switched to deviceToImage_ before setClipPath;
// callers set their own transform afterwards. Installing the clip is charged like filling it.
void MetafileDeviceContext::applyClip() {
    if (!clipDirty_)
        return;
    painter_.setTransform(deviceToImage_);
    if (state_.clip) {
        chargePath(*state_.clip, deviceToImage_, true, 0);
        painter_.setClipPath(*state_.clip);
    } else
        painter_.setClipping(false);
    clipDirty_ = false;
}

QRectF MetafileDeviceContext::imageRect() const {
    return QRectF(0, 0, painter_.device()->width(), painter_.device()->height());
}

void MetafileDeviceContext::chargePath(const QPainterPath& path, const QTransform& toImage,
                                       bool fill, qreal penWidthOnImage) {
    // The rasteriser walks every edge pixel by pixel, and a fill covers the bounds.
    // Edges are clipped to the image first, so none costs more than its width and height.
    const QRectF image = imageRect();
    // A segment longer than width plus height of the image is charged only that much.
    const double longest = image.width() + image.height();
    double edges = path.elementCount();
    for (int i = 1; i < path.elementCount(); ++i) {
        const QPainterPath::Element& e = path.elementAt(i);
        if (e.isMoveTo())
            continue;
        const QPointF a = toImage.map(QPointF(path.elementAt(i - 1))), b = toImage.map(QPointF(e));
        const double length = std::abs(a.x() - b.x()) + std::abs(a.y() - b.y());
        // Charge for an image of 1000 by 800 that a segment from (0, 0) to (5000, 0) adds is 1800.
        edges += length < longest ? length : longest; // also when not a number
    }
    // Edge work scales with the pen width of at least one pixel; a fill adds the area of the
    // control bounds inside the image. A 100 by 50 rectangle of, say, five elements with a thin
    // pen costs 5 + 300 + 5000 = 5305.
    double work = edges * qMax<qreal>(1, penWidthOnImage);
    if (fill) {
        const QRectF r = toImage.mapRect(path.controlPointRect()).intersected(image);
        work += r.width() * r.height();
    }
    budget_.paint(work);
}

void MetafileDeviceContext::chargeArea(const QRectF& rect, const QTransform& toImage) {
    const QRectF r = toImage.mapRect(rect.normalized()).intersected(imageRect());
    // The 1 keeps empty or off-image drawings from being free.
    budget_.paint(1 + r.width() * r.height());
}

// Inside a path bracket the shape is added to path_ as its own figure, and later connecting
// records start a new figure rather than joining it. Records that can connect handle the bracket
// themselves before calling here.
void MetafileDeviceContext::emitShape(const QPainterPath& logical, bool fill, bool stroke) {
    if (inPath_) {
        addToPath(logical, false);
        figureOpen_ = false;
        return;
    }
    // applyClip changes the painter transform, so it runs before the transform for this shape is
    // set.
    applyClip();
    const QTransform toImage = logicalToImage();
    const QPen pen = stroke ? qtPen(1) : QPen(Qt::NoPen);
    const QBrush brush = fill ? qtBrush(state_.brush) : QBrush(Qt::NoBrush);
    // The fill is charged only when the brush actually paints, so a null brush costs only the
    // edges.
    chargePath(logical, toImage, brush.style() != Qt::NoBrush,
               pen.style() == Qt::NoPen ? 0 : pen.widthF() * transformScale(toImage));
    painter_.setTransform(toImage);
    painter_.setPen(pen);
    painter_.setBrush(brush);
    painter_.setBackgroundMode(state_.opaqueBackground ? Qt::OpaqueMode : Qt::TransparentMode);
    painter_.setBackground(state_.bkColor);
    QPainterPath p = logical;
    p.setFillRule(state_.fillRule);
    painter_.drawPath(p);
}

// The path is already in device units, as path_ is; the pen width is logical, so it is scaled by
// the size of logicalToDevice.
void MetafileDeviceContext::paintDevicePath(const QPainterPath& device, bool fill, bool stroke) {
    applyClip();
    painter_.setTransform(deviceToImage_);
    // Here the transform is set before qtPen, so the pen's width on the image is judged through
    // deviceToImage_.
    const QPen pen = stroke ? qtPen(transformScale(logicalToDevice())) : QPen(Qt::NoPen);
    const QBrush brush = fill ? qtBrush(state_.brush) : QBrush(Qt::NoBrush);
    chargePath(device, deviceToImage_, brush.style() != Qt::NoBrush,
               pen.style() == Qt::NoPen ? 0 : pen.widthF() * transformScale(deviceToImage_));
    painter_.setPen(pen);
    painter_.setBrush(brush);
    painter_.setBackgroundMode(state_.opaqueBackground ? Qt::OpaqueMode : Qt::TransparentMode);
    painter_.setBackground(state_.bkColor);
    QPainterPath p = device;
    p.setFillRule(state_.fillRule);
    painter_.drawPath(p);
}

// Figures are converted to device units when recorded, so later mapping changes do not move them.
// With connect set and a figure open, connectPath joins the new piece by a line instead of
// starting a new subpath.
void MetafileDeviceContext::addToPath(const QPainterPath& logical, bool connect) {
    const QPainterPath device = logicalToDevice().map(logical);
    if (connect && figureOpen_ && !path_.isEmpty())
        path_.connectPath(device);
    else
        path_.addPath(device);
}

// ---- lines and shapes

void MetafileDeviceContext::moveTo(QPointF p) {
    state_.position = p;
    // The next connecting record starts a new figure instead of joining this one.
    figureOpen_ = false;
}

void MetafileDeviceContext::lineTo(QPointF p) {
    QPainterPath path(state_.position);
    path.lineTo(p);
    state_.position = p;
    if (inPath_) {
        addToPath(path, true);
        figureOpen_ = true;
        return;
    }
    emitShape(path, false, true);
}

// Neither reads nor moves the current position; inside a bracket it starts its own figure but
// leaves it open for records that connect.
void MetafileDeviceContext::polyline(const QVector<QPointF>& pts) {
    if (pts.size() < 2)
        return;
    QPainterPath path(pts[0]);
    for (qsizetype i = 1; i < pts.size(); ++i)
        path.lineTo(pts[i]);
    if (inPath_) {
        addToPath(path, false);
        figureOpen_ = true;
        return;
    }
    emitShape(path, false, true);
}

void MetafileDeviceContext::polylineTo(const QVector<QPointF>& pts) {
    if (pts.isEmpty())
        return;
    QPainterPath path(state_.position);
    for (const QPointF& p : pts)
        path.lineTo(p);
    state_.position = pts.last();
    if (inPath_) {
        addToPath(path, true);
        figureOpen_ = true;
        return;
    }
    emitShape(path, false, true);
}

void MetafileDeviceContext::polygon(const QVector<QPointF>& pts) {
    // Fewer than two points draw nothing; the outline is closed and both filled and stroked.
    if (pts.size() < 2)
        return;
    QPainterPath path;
    path.addPolygon(QPolygonF(pts));
    path.closeSubpath();
    emitShape(path, true, true);
}

// All polygons share one path, so the fill rule decides holes across them; polygons under two
// points are skipped.
void MetafileDeviceContext::polyPolygon(const QVector<QVector<QPointF>>& polys) {
    QPainterPath path;
    for (const auto& poly : polys) {
        if (poly.size() < 2)
            continue;
        path.addPolygon(QPolygonF(poly));
        path.closeSubpath();
    }
    emitShape(path, true, true);
}

void MetafileDeviceContext::polyPolyline(const QVector<QVector<QPointF>>& polys) {
    QPainterPath path;
    for (const auto& poly : polys) {
        if (poly.size() < 2)
            continue;
        // Each polyline starts its own subpath, so none is joined to the one before.
        path.moveTo(poly[0]);
        for (qsizetype i = 1; i < poly.size(); ++i)
            path.lineTo(poly[i]);
    }
    emitShape(path, false, true);
}

// After the first point, each full group of three makes one curve; with six points one curve uses
// points 1 to 3 and points 4 and 5 are ignored.
void MetafileDeviceContext::polyBezier(const QVector<QPointF>& pts) {
    if (pts.size() < 4)
        return;
    QPainterPath path(pts[0]);
    for (qsizetype i = 1; i + 2 < pts.size(); i += 3)
        path.cubicTo(pts[i], pts[i + 1], pts[i + 2]);
    if (inPath_) {
        addToPath(path, false);
        figureOpen_ = true;
        return;
    }
    emitShape(path, false, true);
}

void MetafileDeviceContext::polyBezierTo(const QVector<QPointF>& pts) {
    if (pts.size() < 3)
        return;
    QPainterPath path(state_.position);
    qsizetype i = 0;
    for (; i + 2 < pts.size(); i += 3)
        path.cubicTo(pts[i], pts[i + 1], pts[i + 2]);
    // i ends at the count of points used: with seven points curves start at 0 and 3, i stops at 6,
    // the position becomes pts[5] and pts[6] is ignored.
    state_.position = pts[i - 1];
    if (inPath_) {
        addToPath(path, true);
        figureOpen_ = true;
        return;
    }
    emitShape(path, false, true);
}

// The low bit of a type means close the figure; the rest selects move (6), line (2) or curve (4),
// a curve needing two more points. Other types, and curve points without two followers, are
// skipped and do not move the position.
void MetafileDeviceContext::polyDraw(const QVector<QPointF>& pts, const QVector<quint8>& types) {
    QPainterPath path(state_.position);
    const qsizetype n = qMin(pts.size(), types.size());
    for (qsizetype i = 0; i < n; ++i) {
        const quint8 t = types[i] & ~quint8(1);
        if (t == 6) {
            path.moveTo(pts[i]);
        } else if (t == 2) {
            path.lineTo(pts[i]);
        } else if (t == 4 && i + 2 < n) {
            path.cubicTo(pts[i], pts[i + 1], pts[i + 2]);
            // Skipping the two control points leaves i on the curve's end, so the position and
            // close flag come from it.
            i += 2;
        } else {
            continue;
        }
        state_.position = pts[i];
        if (types[i] & 1)
            path.closeSubpath();
    }
    if (inPath_) {
        addToPath(path, true);
        figureOpen_ = true;
        return;
    }
    emitShape(path, false, true);
}

void MetafileDeviceContext::rectangle(const QRectF& r) {
    QPainterPath path;
    path.addRect(r.normalized());
    emitShape(path, true, true);
}

// The corner is given as a full ellipse width and height, while Qt takes radii, hence the halves.
void MetafileDeviceContext::roundRect(const QRectF& r, QSizeF corner) {
    QPainterPath path;
    path.addRoundedRect(r.normalized(), std::abs(corner.width()) / 2,
                        std::abs(corner.height()) / 2);
    emitShape(path, true, true);
}

void MetafileDeviceContext::ellipse(const QRectF& r) {
    QPainterPath path;
    path.addEllipse(r.normalized());
    emitShape(path, true, true);
}

// The start and end points only give directions from the centre, with y negated so that angles run
// counter-clockwise as in Qt. In a box (0, 0, 100, 100), start (100, 50) is at 0 degrees and end
// (50, 0) at 90; the sweep is 90 counter-clockwise or -270 clockwise. Equal directions give a full
// turn. arcStart and arcEnd receive the points on the ellipse, not the ones passed in.
QPainterPath MetafileDeviceContext::arcPath(ArcKind kind, const QRectF& box, QPointF start,
                                            QPointF end, QPointF* arcStart, QPointF* arcEnd) const {
    const QRectF b = box.normalized();
    const QPointF c = b.center();
    const qreal rx = b.width() / 2, ry = b.height() / 2;
    QPainterPath path;
    if (rx <= 0 || ry <= 0)
        return path;
    auto angleOf = [&](QPointF p) {
        return qRadiansToDegrees(std::atan2(-(p.y() - c.y()) / ry, (p.x() - c.x()) / rx));
    };
    const qreal a0 = angleOf(start), a1 = angleOf(end);
    qreal sweep = a1 - a0;
    if (state_.clockwiseArcs) {
        while (sweep >= 0)
            sweep -= 360;
    } else {
        while (sweep <= 0)
            sweep += 360;
    }
    auto pointAt = [&](qreal deg) {
        const qreal r = qDegreesToRadians(deg);
        return QPointF(c.x() + rx * std::cos(r), c.y() - ry * std::sin(r));
    };
    if (arcStart)
        *arcStart = pointAt(a0);
    if (arcEnd)
        *arcEnd = pointAt(a0 + sweep);
    // A pie runs from the centre to the arc start, round the arc and back; a chord joins the arc's
    // ends; a plain arc stays open.
    if (kind == ArcKind::Pie) {
        path.moveTo(c);
        path.arcTo(b, a0, sweep);
        path.closeSubpath();
    } else {
        path.arcMoveTo(b, a0);
        path.arcTo(b, a0, sweep);
        if (kind == ArcKind::Chord)
            path.closeSubpath();
    }
    return path;
}

void MetafileDeviceContext::arc(ArcKind kind, const QRectF& box, QPointF start, QPointF end) {
    QPointF s, e;
    QPainterPath path = arcPath(kind, box, start, end, &s, &e);
    if (path.isEmpty())
        return;
    // ArcTo draws a line from the current position to the arc start, and the position moves to the
    // arc's end.
    if (kind == ArcKind::ArcTo) {
        QPainterPath joined(state_.position);
        joined.lineTo(s);
        joined.connectPath(path);
        state_.position = e;
        if (inPath_) {
            addToPath(joined, true);
            figureOpen_ = true;
            return;
        }
        emitShape(joined, false, true);
        return;
    }
    // Closed kinds are filled and, inside a bracket, leave no figure open to connect to.
    const bool closed = kind != ArcKind::Arc;
    if (inPath_) {
        addToPath(path, false);
        figureOpen_ = !closed;
        return;
    }
    emitShape(path, closed, true);
}

// Non-positive or NaN radii and non-finite angles draw nothing; the sweep is clamped to ten turns
// either way. A line runs from the current position to the start on the circle, and the position
// ends where the arc ends.
void MetafileDeviceContext::angleArc(QPointF center, qreal radius, qreal startDeg, qreal sweepDeg) {
    if (!(radius > 0) || !std::isfinite(startDeg) || !std::isfinite(sweepDeg))
        return;
    sweepDeg = qBound<qreal>(-3600, sweepDeg, 3600);
    const QRectF box(center.x() - radius, center.y() - radius, 2 * radius, 2 * radius);
    QPainterPath path(state_.position);
    const qreal a = qDegreesToRadians(startDeg);
    path.lineTo(center.x() + radius * std::cos(a), center.y() - radius * std::sin(a));
    path.arcTo(box, startDeg, sweepDeg);
    state_.position = path.currentPosition();
    if (inPath_) {
        addToPath(path, true);
        figureOpen_ = true;
        return;
    }
    emitShape(path, false, true);
}

void MetafileDeviceContext::setPixel(QPointF p, const QColor& c) {
    applyClip();
    const QPointF d = logicalToDevice().map(p);
    budget_.paint(1);
    painter_.setTransform(deviceToImage_);
    // The device point is floored to a whole device pixel, and one device pixel is filled at a
    // cost of 1.
    painter_.fillRect(QRectF(std::floor(d.x()), std::floor(d.y()), 1, 1), c);
}

// ---- paths

void MetafileDeviceContext::beginPath() {
    inPath_ = true;
    // A new bracket drops whatever an earlier one left in path_.
    path_ = QPainterPath();
    figureOpen_ = false;
}

void MetafileDeviceContext::endPath() {
    // path_ is kept for a later stroke, fill or clip selection.
    inPath_ = false;
}

void MetafileDeviceContext::abortPath() {
    inPath_ = false;
    path_ = QPainterPath();
}

void MetafileDeviceContext::closeFigure() {
    if (inPath_) {
        path_.closeSubpath();
        figureOpen_ = false;
    }
}

// Clearing inPath_ here lets the path be painted even when no endPath came first; path_ is emptied
// after painting.
void MetafileDeviceContext::strokePath() {
    inPath_ = false;
    paintDevicePath(path_, false, true);
    path_ = QPainterPath();
}

void MetafileDeviceContext::fillPath() {
    inPath_ = false;
    QPainterPath closed = path_;
    // closeSubpath acts on the last figure only, and on a copy, so path_ itself is not changed
    // before it is cleared.
    closed.closeSubpath();
    paintDevicePath(closed, true, false);
    path_ = QPainterPath();
}

void MetafileDeviceContext::strokeAndFillPath() {
    inPath_ = false;
    QPainterPath closed = path_;
    closed.closeSubpath();
    paintDevicePath(closed, true, true);
    path_ = QPainterPath();
}

// path_ is already in device units, the same units as the clip.
void MetafileDeviceContext::selectClipPath(int mode) {
    inPath_ = false;
    QPainterPath area = path_;
    area.setFillRule(state_.fillRule);
    combineClip(area, mode);
    path_ = QPainterPath();
}

// ---- clipping

void MetafileDeviceContext::combineClip(const std::optional<QPainterPath>& area, int mode) {
    // Copy mode and a missing area replace or keep the clip without combining outlines, so they
    // skip the weighing.
    if (area && mode != ClipCopy) {
        // Weigh the outlines before they are combined: past the caps an outline takes part
        // by its bounds.
        std::optional<QPainterPath> operand = area;
        if (operand->elementCount() > MaxClipElements)
            operand = boundsOf(*operand);
        if (state_.clip && state_.clip->elementCount() > MaxClipElements)
            state_.clip = boundsOf(*state_.clip);
        const QPainterPath none;
        qint64 tests = 0;
        const QPainterPath& cur = state_.clip ? *state_.clip : none;
        // With no clip yet the current outline is empty and only the operand's own crossings
        // count.
        if (crossings(cur, *operand, MaxClipCrossings, &tests) > MaxClipCrossings) {
            operand = boundsOf(*operand);
            if (state_.clip)
                state_.clip = boundsOf(*state_.clip);
        }
        // Charged as the pairs tested plus 100 per element: 10 tests with 5 and 5 elements cost
        // 1010.
        budget_.paint(double(tests) + 100.0 * (cur.elementCount() + operand->elementCount()));
        combineClipExactly(operand, mode);
    } else {
        combineClipExactly(area, mode);
    }
    // Region arithmetic grows with the outline; a file that piles up thousands of pieces
    // would make every later operation slower, so such a clip falls back to its bounds.
    if (state_.clip && state_.clip->elementCount() > MaxClipElements) {
        QPainterPath bounds;
        bounds.addRect(state_.clip->boundingRect());
        state_.clip = bounds;
    }
}

// In copy mode the clip becomes area, and a missing area removes clipping. Any other mode with no
// area leaves the clip unchanged.
void MetafileDeviceContext::combineClipExactly(const std::optional<QPainterPath>& area, int mode) {
    clipDirty_ = true;
    if (mode == ClipCopy || !area) {
        if (mode == ClipCopy)
            state_.clip = area;
        return;
    }
    // The whole surface is the image rectangle taken back into device units and grown by one unit
    // on each side, so its edges are covered.
    if (!state_.clip) {
        // No clipping yet means the whole surface.
        const QRectF whole = deviceToImage_.inverted().mapRect(
            QRectF(0, 0, painter_.device()->width(), painter_.device()->height()));
        QPainterPath all;
        all.addRect(whole.adjusted(-1, -1, 1, 1));
        switch (mode) {
        case ClipAnd:
            state_.clip = *area;
            return;
        case ClipOr:
            // Adding anything to the whole surface is still the whole surface, so there stays no
            // clip.
            return;
        case ClipXor:
        case ClipDiff:
            state_.clip = all.subtracted(*area);
            return;
        default:
            return;
        }
    }
    QPainterPath cur = *state_.clip;
    switch (mode) {
    case ClipAnd:
        state_.clip = cur.intersected(*area);
        break;
    case ClipOr:
        state_.clip = cur.united(*area);
        break;
    case ClipXor:
        // XOR is computed as the union less the intersection.
        state_.clip = cur.united(*area).subtracted(cur.intersected(*area));
        break;
    case ClipDiff:
        state_.clip = cur.subtracted(*area);
        break;
    default:
        break;
    }
}

// The rectangle is logical and is mapped to device units, as the clip is stored in device units.
void MetafileDeviceContext::intersectClipRect(const QRectF& r) {
    QPainterPath p;
    p.addRect(r.normalized());
    combineClip(logicalToDevice().map(p), ClipAnd);
}

void MetafileDeviceContext::excludeClipRect(const QRectF& r) {
    QPainterPath p;
    p.addRect(r.normalized());
    combineClip(logicalToDevice().map(p), ClipDiff);
}

// The offset is mapped as a vector, the image of the origin subtracted, so the mapping's
// translation cancels: with scale 2 and origin shift 10, an offset of 3 becomes 16 - 10 = 6.
void MetafileDeviceContext::offsetClip(QPointF logicalOffset) {
    if (!state_.clip)
        return;
    const QTransform t = logicalToDevice();
    const QPointF d = t.map(logicalOffset) - t.map(QPointF(0, 0));
    state_.clip = state_.clip->translated(d);
    clipDirty_ = true;
}

// The brush comes from the caller, and no pen is drawn.
void MetafileDeviceContext::fillDeviceArea(const QPainterPath& deviceArea, const QBrush& brush) {
    applyClip();
    chargePath(deviceArea, deviceToImage_, brush.style() != Qt::NoBrush, 0);
    painter_.setTransform(deviceToImage_);
    painter_.fillPath(deviceArea, brush);
}

// ---- text

void MetafileDeviceContext::textOut(QPointF ref, const QString& text, const QVector<qreal>& dx,
                                    unsigned options, const std::optional<QRectF>& rect) {
    const QTransform toImage = logicalToImage();
    const QPointF o = toImage.map(QPointF(0, 0));
    // sx and sy are image pixels per logical unit along each axis, read from the mapped unit
    // vectors.
    const qreal sx = QLineF(o, toImage.map(QPointF(1, 0))).length();
    const qreal sy = QLineF(o, toImage.map(QPointF(0, 1))).length();
    const MetafileFont& f = state_.font;

    QFont font = f.face.isEmpty() ? QFont() : QFont(f.face);
    qreal em;
    // Height 0 means 12 device pixels on the image; a negative height is the em size in logical
    // units; a positive one is the cell height.
    if (f.height == 0) {
        em = 12 * transformScale(deviceToImage_);
    } else if (f.height < 0) {
        em = -qreal(f.height) * sy;
    } else {
        // A positive height is the cell height (ascent plus descent).
        QFont probe = font;
        probe.setPixelSize(100);
        const QFontMetricsF pm(probe);
        const qreal cell = pm.ascent() + pm.descent();
        // The probe at 100 pixels converts cell height to em: with ascent plus descent of 120, a
        // height of 24 at sy 1 gives an em of 24 * 100 / 120 = 20.
        em = qreal(f.height) * sy * (cell > 0 ? 100 / cell : 1);
    }
    // Text under half a pixel, or of a non-finite size, is not drawn.
    if (!std::isfinite(em) || em < 0.5)
        return;
    font.setPixelSize(qMax(1, qRound(qMin(em, MaxFontPixels))));
    // A weight of 0 means 400; others are clamped to 100..900.
    font.setWeight(QFont::Weight(qBound(100, f.weight == 0 ? 400 : f.weight, 900)));
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikeOut);
    const QFontMetricsF fm(font, painter_.device());

    // With bit 1 set, the text starts at and then advances the current position instead of ref.
    const bool updateCp = state_.textAlign & 1;
    const QPointF origin = toImage.map(updateCp ? state_.position : ref);
    QVector<qreal> advances;
    qreal total = 0;
    if (!dx.isEmpty()) {
        advances.reserve(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            // Advances from dx are logical and scaled by sx; characters past the end of dx use the
            // font's own advance.
            const qreal a = i < dx.size() ? dx[i] * sx : fm.horizontalAdvance(text[i]);
            advances.append(a);
            total += a;
        }
    } else {
        total = fm.horizontalAdvance(text);
    }
    qreal x0 = 0;
    // Both bits of 6 centre the text, bit 2 alone ends it at the origin, otherwise it starts
    // there.
    if ((state_.textAlign & 6) == 6)
        x0 = -total / 2;
    else if (state_.textAlign & 2)
        x0 = -total;
    // Both bits of 24 put the baseline at the origin, bit 8 alone puts the bottom of the cell
    // there, and with neither the top of the cell is at the origin.
    qreal baseline = fm.ascent();
    if ((state_.textAlign & 24) == 24)
        baseline = 0;
    else if (state_.textAlign & 8)
        baseline = -fm.descent();

    applyClip();
    QTransform textTransform;
    textTransform.translate(origin.x(), origin.y());
    // Escapement is in tenths of a degree, negated because image y runs downwards.
    textTransform.rotate(-qreal(f.escapement) / 10);
    // Each character costs a call, and the glyphs cover their box.
    budget_.paint(64.0 * text.size());
    chargeArea(QRectF(x0, baseline - fm.ascent(), total, fm.ascent() + fm.descent()),
               textTransform);
    if (rect)
        chargeArea(*rect, toImage);
    // save and restore keep this text's clip rectangle, font and hints from leaking into later
    // drawings.
    painter_.save();
    if (rect) {
        painter_.setTransform(toImage);
        if (options & 0x2) // opaque rectangle
            painter_.fillRect(rect->normalized(), state_.bkColor);
        if (options & 0x4) // clipped to the rectangle
            painter_.setClipRect(rect->normalized(), Qt::IntersectClip);
    }
    painter_.setTransform(textTransform);
    if (state_.opaqueBackground)
        painter_.fillRect(QRectF(x0, baseline - fm.ascent(), total, fm.ascent() + fm.descent()),
                          state_.bkColor);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setFont(font);
    painter_.setPen(state_.textColor);
    if (advances.isEmpty()) {
        painter_.drawText(QPointF(x0, baseline), text);
    } else {
        qreal x = x0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            painter_.drawText(QPointF(x, baseline), QString(text[i]));
            x += advances[i];
        }
    }
    painter_.restore();
    // The advance is turned back from image pixels into logical units, and only x moves.
    if (updateCp && sx > 0)
        state_.position.rx() += total / sx;
}

// ---- bitmaps

void MetafileDeviceContext::stretchImage(const QRectF& dest, const QImage& image, const QRectF& src,
                                         quint32 rop) {
    // Empty images, sources or destinations draw nothing; a negative destination size is not
    // normalized, so it mirrors the image.
    if (image.isNull() || src.width() == 0 || src.height() == 0 || dest.width() == 0 ||
        dest.height() == 0)
        return;
    const QRectF s = src.normalized();
    const QRectF visible = s.intersected(QRectF(image.rect()));
    if (visible.isEmpty())
        return;
    // Source pixels are moved to the origin, scaled to the destination size, placed at its corner,
    // then taken to the image: a source of (0, 0, 10, 10) onto (100, 100, 20, 20) scales by 2, so
    // source pixel (5, 5) lands on logical (110, 110).
    const QTransform m =
        QTransform::fromTranslate(-s.x(), -s.y()) *
        QTransform::fromScale(dest.width() / s.width(), dest.height() / s.height()) *
        QTransform::fromTranslate(dest.x(), dest.y()) * logicalToImage();
    applyClip();
    chargeArea(visible, m);
    painter_.setTransform(m);
    painter_.setCompositionMode(compositionFor(rop));
    // Only the part of the source inside the image is drawn and charged.
    painter_.drawImage(visible.topLeft(), image, visible);
    // The raster op would otherwise stay on the painter for later drawings.
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// One image pixel covers one device pixel: only the destination point goes through the logical
// mapping, and the size is not scaled by it.
void MetafileDeviceContext::imageAtDevicePixels(QPointF dest, const QImage& image,
                                                const QRectF& src) {
    if (image.isNull())
        return;
    const QRectF visible = src.normalized().intersected(QRectF(image.rect()));
    if (visible.isEmpty())
        return;
    const QPointF d = logicalToDevice().map(dest);
    const QTransform m =
        QTransform::fromTranslate(d.x() - src.x(), d.y() - src.y()) * deviceToImage_;
    applyClip();
    chargeArea(visible, m);
    painter_.setTransform(m);
    painter_.drawImage(visible.topLeft(), image, visible);
}

void MetafileDeviceContext::patBlt(const QRectF& dest, quint32 rop) {
    applyClip();
    painter_.setTransform(logicalToImage());
    const QRectF r = dest.normalized();
    // The rectangle is logical and is charged by its area on the image.
    chargeArea(r, logicalToImage());
    switch (rop) {
    case 0x00000042: // BLACKNESS
        painter_.fillRect(r, Qt::black);
        break;
    case 0x00FF0062: // WHITENESS
        painter_.fillRect(r, Qt::white);
        break;
    case 0x00550009: // DSTINVERT
        painter_.setCompositionMode(QPainter::RasterOp_NotDestination);
        // White under NotDestination inverts whatever is already there.
        painter_.fillRect(r, Qt::white);
        painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
        break;
    case 0x005A0049: // PATINVERT
        painter_.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter_.fillRect(r, qtBrush(state_.brush));
        painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
        break;
    case 0x00AA0029: // destination unchanged
        break;
    default: // PATCOPY and the rest
        // A null brush leaves the area untouched, as does any other code not listed.
        if (!state_.brush.null)
            painter_.fillRect(r, qtBrush(state_.brush));
        break;
    }
}
