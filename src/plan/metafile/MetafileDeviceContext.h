#pragma once

#include "plan/metafile/MetafileBudget.h"
#include "plan/metafile/MetafileGdiObjects.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QTransform>
#include <QVector>

#include <optional>

// The state of a playing device context and the drawing it does onto a painter. Both
// metafile kinds feed their records into it, so the mapping, the objects, paths, text and
// clipping behave the same for WMF and EMF.
//
// Coordinates: records give logical units; the world transform and the page mapping
// (window to viewport) turn them into device units; `deviceToImage` finally places device
// units on the target image.
class MetafileDeviceContext {
public:
    enum MapMode {
        MmText = 1,
        MmLoMetric,
        MmHiMetric,
        MmLoEnglish,
        MmHiEnglish,
        MmTwips,
        MmIsotropic,
        MmAnisotropic
    };
    enum ClipMode { ClipAnd = 1, ClipOr, ClipXor, ClipDiff, ClipCopy };

    struct State {
        MetafilePen pen;
        MetafileBrush brush;
        MetafileFont font;
        QColor textColor = Qt::black;
        QColor bkColor = Qt::white;
        bool opaqueBackground = true;
        unsigned textAlign = 0;
        Qt::FillRule fillRule = Qt::OddEvenFill;
        int mapMode = MmText;
        QPointF windowOrg{0, 0};
        QSizeF windowExt{1, 1};
        QPointF viewportOrg{0, 0};
        QSizeF viewportExt{1, 1};
        QTransform world;
        QPointF position;                 // current position, logical
        std::optional<QPainterPath> clip; // device units
        bool clockwiseArcs = false;
        qreal miterLimit = 10;
    };

    // devicePixelsPerMm gives the fixed mapping modes their scale.
    MetafileDeviceContext(QPainter& painter, const QTransform& deviceToImage,
                          QSizeF devicePixelsPerMm);

    State& state() { return state_; }
    // What this playback may still spend; drawing charges it before it paints.
    MetafileBudget& budget() { return budget_; }
    const State& state() const { return state_; }

    // Mapping
    void setMapMode(int mode);
    void setWindowOrg(QPointF p);
    void setWindowExt(QSizeF s);
    void setViewportOrg(QPointF p);
    void setViewportExt(QSizeF s);
    void scaleWindowExt(qreal xNum, qreal xDenom, qreal yNum, qreal yDenom);
    void scaleViewportExt(qreal xNum, qreal xDenom, qreal yNum, qreal yDenom);
    void setWorldTransform(const QTransform& t) { state_.world = t; }
    void modifyWorldTransform(const QTransform& t, int mode);
    QTransform pageTransform() const;
    QTransform logicalToDevice() const { return state_.world * pageTransform(); }
    QTransform logicalToImage() const { return logicalToDevice() * deviceToImage_; }

    // Save and restore; false when the level asked for does not exist.
    void saveDc();
    bool restoreDc(int level);

    // Lines and shapes (logical coordinates)
    void moveTo(QPointF p);
    void lineTo(QPointF p);
    void polyline(const QVector<QPointF>& pts);
    void polylineTo(const QVector<QPointF>& pts);
    void polygon(const QVector<QPointF>& pts);
    void polyPolygon(const QVector<QVector<QPointF>>& polys);
    void polyPolyline(const QVector<QVector<QPointF>>& polys);
    void polyBezier(const QVector<QPointF>& pts);
    void polyBezierTo(const QVector<QPointF>& pts);
    void polyDraw(const QVector<QPointF>& pts, const QVector<quint8>& types);
    void rectangle(const QRectF& r);
    void roundRect(const QRectF& r, QSizeF corner);
    void ellipse(const QRectF& r);
    enum class ArcKind { Arc, Chord, Pie, ArcTo };
    void arc(ArcKind kind, const QRectF& box, QPointF start, QPointF end);
    void angleArc(QPointF center, qreal radius, qreal startDeg, qreal sweepDeg);
    void setPixel(QPointF p, const QColor& c);

    // Paths
    void beginPath();
    void endPath();
    void abortPath();
    void closeFigure();
    void strokePath();
    void fillPath();
    void strokeAndFillPath();
    void selectClipPath(int mode);

    // Clipping
    void intersectClipRect(const QRectF& r);
    void excludeClipRect(const QRectF& r);
    void combineClip(const std::optional<QPainterPath>& deviceArea, int mode);
    void offsetClip(QPointF logicalOffset);
    void fillDeviceArea(const QPainterPath& deviceArea, const QBrush& brush);

    // Text: the reference point in logical units, optional per-character advances.
    void textOut(QPointF ref, const QString& text, const QVector<qreal>& dx, unsigned options,
                 const std::optional<QRectF>& rect);

    // Bitmaps: the source rectangle of the image stretched onto a logical rectangle.
    void stretchImage(const QRectF& dest, const QImage& image, const QRectF& src, quint32 rop);
    // Unstretched: the image pixels land one to one on device pixels at a logical point.
    void imageAtDevicePixels(QPointF dest, const QImage& image, const QRectF& src);
    // Raster operations without a source bitmap.
    void patBlt(const QRectF& dest, quint32 rop);

    QBrush qtBrush(const MetafileBrush& b) const;

private:
    void emitShape(const QPainterPath& logical, bool fill, bool stroke);
    void paintDevicePath(const QPainterPath& device, bool fill, bool stroke);
    void applyClip();
    QRectF imageRect() const;
    // Charges the work of painting a path: its edges, the area it fills, the pen width.
    void chargePath(const QPainterPath& path, const QTransform& toImage, bool fill,
                    qreal penWidthOnImage);
    void chargeArea(const QRectF& rect, const QTransform& toImage);
    void combineClipExactly(const std::optional<QPainterPath>& deviceArea, int mode);
    QPen qtPen(qreal logicalToDeviceScale) const;
    QSizeF fixedWindowExt(int mode) const;
    QPainterPath arcPath(ArcKind kind, const QRectF& box, QPointF start, QPointF end,
                         QPointF* arcStart, QPointF* arcEnd) const;
    void addToPath(const QPainterPath& logical, bool connect);

    QPainter& painter_;
    MetafileBudget budget_;
    QTransform deviceToImage_;
    QSizeF devicePixelsPerMm_;
    State state_;
    QVector<State> saved_;
    bool inPath_ = false;
    QPainterPath path_; // device units
    bool figureOpen_ = false;
    bool clipDirty_ = true;
};
