/*
 * Plays an Enhanced Metafile onto a QPainter. readFrame checks the header record and derives the
 * image size and the transform from device pixels to image pixels; play then walks the records in
 * order, checks each against its own size and libUEMF's record checks, and hands drawing and state
 * changes to a MetafileDeviceContext. Pens, brushes and fonts a record creates are kept in a table
 * indexed by handle, sized from the header's handle count, and selecting one copies it into the
 * context's current state. Every malformed record throws MetafileError, which the caller must
 * catch. play takes the Frame that readFrame made from the same data.
 */
#include "plan/metafile/EmfPlayer.h"

#include "plan/metafile/MetafileBytes.h"
#include "plan/metafile/MetafileDeviceContext.h"
#include "plan/metafile/MetafileDib.h"
#include "plan/metafile/MetafileError.h"
#include "plan/metafile/MetafileLimits.h"
#include "platform/Cp932.h"

#include <uemf.h>
#include <uemf_safe.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

using MetafileBytes::readI32;
using MetafileBytes::readU32;

// Compared with the 32-bit word at offset 40 of the header record.
constexpr quint32 EmfSignature = 0x464D4520; // " EMF"
// The shortest header accepted: readFrame reads the device and millimetre sizes at offsets 72 to
// 87, so anything shorter lacks them.
constexpr qint64 MinHeaderSize = 88;

// One record; every read is checked against the record's own size.
struct Record {
    // Points at the record's first byte, its type, so every offset below counts the 8-byte type
    // and size as well: parameters start at 8.
    const char* p;
    quint32 type;
    quint32 size;

    // Throws when a read ending at byte end would pass the record's size; end is 64-bit, so at + 4
    // cannot wrap. run has already checked that the whole record lies inside the data.
    void need(quint64 end) const {
        if (end > size)
            throw MetafileError(MetafileError::corrupt());
    }
    quint32 u32(quint32 at) const {
        need(quint64(at) + 4);
        quint32 v;
        std::memcpy(&v, p + at, 4);
        return v;
    }
    qint32 i32(quint32 at) const { return qint32(u32(at)); }
    // The bits are taken as they stand, NaN and infinity included; xformAt is where such values
    // are turned away.
    float f32(quint32 at) const {
        const quint32 v = u32(at);
        float f;
        std::memcpy(&f, &v, 4);
        return f;
    }
    QPointF point(quint32 at) const { return QPointF(i32(at), i32(at + 4)); }
    QSizeF sizeAt(quint32 at) const { return QSizeF(i32(at), i32(at + 4)); }
    // Built from two corners, so a record with right less than left gives a negative width rather
    // than an error.
    QRectF rect(quint32 at) const {
        const qreal l = i32(at), t = i32(at + 4), r = i32(at + 8), b = i32(at + 12);
        return QRectF(QPointF(l, t), QPointF(r, b));
    }
    // Reads the three colour bytes of a COLORREF in red, green, blue order; the fourth byte is not
    // used.
    QColor color(quint32 at) const {
        need(quint64(at) + 4);
        const auto* c = reinterpret_cast<const uchar*>(p + at);
        return QColor(c[0], c[1], c[2]);
    }
    // offset is tested first and count is then compared with size - offset, so offset + count is
    // never formed and cannot overflow; offset equal to size with count 0 gives an empty view.
    QByteArrayView bytes(quint64 offset, quint64 count) const {
        if (offset > size || count > size - offset)
            throw MetafileError(MetafileError::corrupt());
        return QByteArrayView(p + offset, qsizetype(count));
    }
    // count points of 32 or 16 bits from at
    QVector<QPointF> points(quint32 at, quint64 count, bool small) const {
        // 16-bit points take 4 bytes each, 32-bit points 8.
        const quint64 each = small ? 4 : 8;
        // Bounding count by size / each before multiplying keeps count * each within 64 bits. For
        // example count 0x40000000 of 8-byte points is more than any 32-bit size allows and throws
        // here.
        if (count > size / each)
            throw MetafileError(MetafileError::corrupt());
        need(quint64(at) + count * each);
        QVector<QPointF> pts;
        // Reserved only after both checks, so a count in a damaged record never allocates first.
        pts.reserve(qsizetype(count));
        for (quint64 i = 0; i < count; ++i) {
            const char* q = p + at + i * each;
            if (small) {
                qint16 x, y;
                std::memcpy(&x, q, 2);
                std::memcpy(&y, q + 2, 2);
                pts.append(QPointF(x, y));
            } else {
                qint32 x, y;
                std::memcpy(&x, q, 4);
                std::memcpy(&y, q + 4, 4);
                pts.append(QPointF(x, y));
            }
        }
        return pts;
    }
};

// Six floats from at, in record order, go into the QTransform. ok turns false when any is NaN,
// infinite or beyond 1e12 in magnitude; the transform is returned anyway and the callers then
// leave it unused.
QTransform xformAt(const Record& r, quint32 at, bool* ok) {
    const float m[6] = {r.f32(at),      r.f32(at + 4),  r.f32(at + 8),
                        r.f32(at + 12), r.f32(at + 16), r.f32(at + 20)};
    *ok = true;
    for (float v : m)
        if (!std::isfinite(v) || std::abs(v) > 1e12f)
            *ok = false;
    return QTransform(m[0], m[1], m[2], m[3], m[4], m[5]);
}

// User-defined dash patterns draw as plain dashes and alternate pixels as dots; every other style,
// the null style included, comes out solid here, and makePen marks null separately.
Qt::PenStyle penStyle(quint32 style) {
    switch (style & U_PS_STYLE_MASK) {
    case U_PS_DASH:
    case U_PS_USERSTYLE:
        return Qt::DashLine;
    case U_PS_DOT:
    case U_PS_ALTERNATE:
        return Qt::DotLine;
    case U_PS_DASHDOT:
        return Qt::DashDotLine;
    case U_PS_DASHDOTDOT:
        return Qt::DashDotDotLine;
    default:
        return Qt::SolidLine;
    }
}

// For an extended pen, geometric comes from the type bits; for a plain pen any positive width
// counts as geometric. Tracing it: a plain pen of width 3 is geometric with width 3; width 0 is
// cosmetic; width 2e6 is set to 0 and so is cosmetic as well.
MetafilePen makePen(quint32 style, qreal width, const QColor& color, bool extended) {
    MetafilePen pen;
    pen.color = color;
    pen.null = (style & U_PS_STYLE_MASK) == U_PS_NULL;
    pen.style = penStyle(style);
    const bool geometric = extended ? (style & U_PS_TYPE_MASK) == U_PS_GEOMETRIC : width > 0;
    // Widths beyond any picture (or negative ones) draw as the thinnest line.
    if (!(width > 0) || width > 1e6)
        width = 0;
    pen.cosmetic = !geometric || width <= 0;
    pen.width = width;
    // Caps and joins the style bits do not name fall to round.
    switch (style & U_PS_ENDCAP_MASK) {
    case U_PS_ENDCAP_SQUARE:
        pen.cap = Qt::SquareCap;
        break;
    case U_PS_ENDCAP_FLAT:
        pen.cap = Qt::FlatCap;
        break;
    default:
        pen.cap = Qt::RoundCap;
    }
    switch (style & U_PS_JOIN_MASK) {
    case U_PS_JOIN_BEVEL:
        pen.join = Qt::BevelJoin;
        break;
    case U_PS_JOIN_MITER:
        pen.join = Qt::MiterJoin;
        break;
    default:
        pen.join = Qt::RoundJoin;
    }
    return pen;
}

// Whether a DIB stores its rows from the bottom. A 12-byte core header keeps a 16-bit height at
// offset 6, the longer headers a 32-bit height at offset 8; a positive height means bottom up. A
// header too short to tell counts as bottom up.
bool dibBottomUp(QByteArrayView info) {
    if (info.size() < 12)
        return true;
    if (readU32(info, 0) == 12) {
        qint16 h;
        std::memcpy(&h, info.data() + 6, 2);
        return h > 0;
    }
    return readI32(info, 8) > 0;
}

// libUEMF checks the fields of most record types; for the rest it prints a warning on the
// standard streams instead. The player reads none of those, so it passes them over.
bool libraryChecks(quint32 type) {
    // Types outside U_EMR_MIN to U_EMR_MAX are not passed to the library either; run still hands
    // them to play, whose default case does nothing with them.
    switch (type) {
    case U_EMR_UNDEF69:
    case U_EMR_POLYTEXTOUTA:
    case U_EMR_POLYTEXTOUTW:
    case U_EMR_GLSRECORD:
    case U_EMR_GLSBOUNDEDRECORD:
    case U_EMR_DRAWESCAPE:
    case U_EMR_EXTESCAPE:
    case U_EMR_UNDEF107:
    case U_EMR_FORCEUFIMAPPING:
    case U_EMR_NAMEDESCAPE:
    case U_EMR_COLORCORRECTPALETTE:
    case U_EMR_SETICMPROFILEA:
    case U_EMR_SETICMPROFILEW:
    case U_EMR_UNDEF117:
    case U_EMR_SETLINKEDUFIS:
    case U_EMR_SETTEXTJUSTIFICATION:
    case U_EMR_COLORMATCHTOTARGETW:
        return false;
    default:
        return type >= U_EMR_MIN && type <= U_EMR_MAX;
    }
}

// Holds a view of the metafile bytes, which must outlive it, the device context drawing on the
// caller's painter, and the handle table of created objects.
class Playback {
public:
    Playback(QByteArrayView data, const EmfPlayer::Frame& frame, QPainter& painter)
        : data_(data), dc_(painter, frame.deviceToImage, frame.devicePixelsPerMm) {
        // Masked to 16 bits, so the table holds at most 65535 entries; at least one, so that the
        // reserved handle 0 has a place while slot refuses it.
        const quint32 handles = readU32(data, 56) & 0xFFFF; // nHandles
        objects_.resize(qMax<quint32>(handles, 1));
    }

    // Walks the records from the header at offset 0; play ignores the header itself.
    void run() {
        const quint64 n = quint64(data_.size());
        const quint64 declared = readU32(data_, 48); // nBytes
        quint64 off = 0;
        qint64 count = 0;
        for (;;) {
            // No room for another record's type and size before EOF was met: the file was cut
            // short.
            if (off + 8 > n)
                throw MetafileError(MetafileError::truncated());
            Record r{data_.data() + off, readU32(data_, qsizetype(off)),
                     readU32(data_, qsizetype(off + 4))};
            // A record longer than what remains: when the header's own total, nBytes, exceeds the
            // data, the file was cut short, otherwise the record is damaged.
            if (r.size > n - off)
                throw MetafileError(declared > n ? MetafileError::truncated()
                                                 : MetafileError::corrupt());
            // Sizes must be at least the 8-byte type and size and a multiple of 4; this also keeps
            // off moving forward on every pass, so the loop ends.
            if (r.size < 8 || r.size % 4 != 0)
                throw MetafileError(MetafileError::corrupt());
            // The EOF record counts towards the limit too, since the count rises before it is
            // recognised.
            if (++count > MetafileLimits::MaxRecords)
                throw MetafileError(MetafileError::tooManyRecords());
            if (libraryChecks(r.type) && !U_emf_record_safe(r.p))
                throw MetafileError(MetafileError::corrupt());
            // Bytes after EOF are never read.
            if (r.type == U_EMR_EOF)
                return;
            play(r);
            off += r.size;
        }
    }

private:
    // Handle 0 and handles past the table throw; a stock handle must not reach here, select and
    // DELETEOBJECT send those elsewhere.
    MetafileObject& slot(quint32 ih) {
        if (ih == 0 || ih >= objects_.size())
            throw MetafileError(MetafileError::badHandle());
        return objects_[ih];
    }

    // The stock bit is masked off. Numbers 0 to 5 and 18 set a brush, 6 to 8 and 19 a pen, the
    // listed fonts the default font; other numbers, such as 9 or 15, leave the state as it is.
    void selectStock(quint32 ih) {
        auto& s = dc_.state();
        switch (ih & 0x7FFFFFFF) {
        case 0: // white brush
        case 18:
            s.brush = MetafileBrush{false, Qt::white, -1, {}};
            break;
        case 1:
            s.brush = MetafileBrush{false, QColor(0xC0, 0xC0, 0xC0), -1, {}};
            break;
        case 2:
            s.brush = MetafileBrush{false, QColor(0x80, 0x80, 0x80), -1, {}};
            break;
        case 3:
            s.brush = MetafileBrush{false, QColor(0x40, 0x40, 0x40), -1, {}};
            break;
        case 4:
            s.brush = MetafileBrush{false, Qt::black, -1, {}};
            break;
        case 5:
            s.brush = MetafileBrush{true, Qt::white, -1, {}};
            break;
        case 6:
            s.pen = MetafilePen{};
            s.pen.color = Qt::white;
            break;
        case 7:
        case 19:
            s.pen = MetafilePen{};
            break;
        case 8:
            s.pen = MetafilePen{};
            s.pen.null = true;
            break;
        case 10:
        case 11:
        case 12:
        case 13:
        case 14:
        case 16:
        case 17:
            s.font = MetafileFont{};
            break;
        default:
            break;
        }
    }

    // A slot that holds nothing, or only a palette or colour space, leaves the state unchanged.
    void select(quint32 ih) {
        if (ih & U_STOCK_OBJECT) {
            selectStock(ih);
            return;
        }
        const MetafileObject& o = slot(ih);
        auto& s = dc_.state();
        if (auto* pen = std::get_if<MetafilePen>(&o))
            s.pen = *pen;
        else if (auto* brush = std::get_if<MetafileBrush>(&o))
            s.brush = *brush;
        else if (auto* font = std::get_if<MetafileFont>(&o))
            s.font = *font;
    }

    // The bitmap of a blit record, or a null image when the record carries none or the
    // bitmap itself does not add up.
    QImage dib(const Record& r, quint32 offBmi, quint32 cbBmi, quint32 offBits, quint32 cbBits,
               quint32 usage, int scanRows = -1, int startScan = 0, bool* bottomUp = nullptr) {
        // No bitmap info means the record carries no bitmap.
        if (cbBmi == 0)
            return {};
        // Both ranges are checked against the record before any decoding, so a bad offset throws
        // rather than giving a null image.
        const QByteArrayView info = r.bytes(offBmi, cbBmi);
        const QByteArrayView bits = r.bytes(offBits, cbBits);
        if (bottomUp)
            *bottomUp = dibBottomUp(info);
        // The decode draws on the context's memory budget, shared with patterns held by brushes.
        return MetafileDib::decode(info, bits, usage, dc_.budget(), scanRows, startScan);
    }

    // RGNDATA: a 32-byte header with the rectangle count at offset 8, then 16 bytes per rectangle.
    // The count is checked against what the bytes can hold before the reserve. Empty rectangles
    // are skipped, and since QRect's right and bottom are inclusive they drop by one: left 0 and
    // right 10 give a QRect 10 wide.
    QPainterPath regionPath(const Record& r, quint32 at, quint32 cb) {
        const QByteArrayView rgn = r.bytes(at, cb);
        if (rgn.size() < 32)
            throw MetafileError(MetafileError::corrupt());
        const quint32 count = readU32(rgn, 8);
        if (count > quint32((rgn.size() - 32) / 16))
            throw MetafileError(MetafileError::corrupt());
        QRegion region;
        QVector<QRect> rects;
        rects.reserve(count);
        for (quint32 i = 0; i < count; ++i) {
            const qsizetype o = 32 + qsizetype(i) * 16;
            const qint32 l = readI32(rgn, o), t = readI32(rgn, o + 4), rr = readI32(rgn, o + 8),
                         b = readI32(rgn, o + 12);
            if (rr > l && b > t)
                rects.append(QRect(QPoint(l, t), QPoint(rr - 1, b - 1)));
        }
        region.setRects(rects.constData(), int(rects.size()));
        QPainterPath path;
        path.addRegion(region);
        return path;
    }

    // nPolys is bounded by size / 4 so that pointsAt cannot overflow; the counts start at 32 and
    // the points follow them. Each count is checked against the points still unused. With total 5
    // and counts 3 and 2 the figures take points 0 to 2 and 3 to 4; points past the sum of the
    // counts are left over.
    void polyPoly(const Record& r, bool small, bool closed) {
        const quint32 nPolys = r.u32(24), total = r.u32(28);
        if (nPolys > r.size / 4)
            throw MetafileError(MetafileError::corrupt());
        const quint32 countsAt = 32;
        const quint64 pointsAt = quint64(countsAt) + quint64(nPolys) * 4;
        r.need(pointsAt);
        const QVector<QPointF> pts = r.points(quint32(pointsAt), total, small);
        QVector<QVector<QPointF>> polys;
        quint64 used = 0;
        for (quint32 i = 0; i < nPolys; ++i) {
            const quint32 c = r.u32(countsAt + 4 * i);
            if (c > total - used)
                throw MetafileError(MetafileError::corrupt());
            polys.append(pts.mid(qsizetype(used), qsizetype(c)));
            used += c;
        }
        if (closed)
            dc_.polyPolygon(polys);
        else
            dc_.polyPolyline(polys);
    }

    // The EMRTEXT begins at 36, after the bounds, graphics mode and two scale fields. Its clip
    // rectangle is present unless ETO_NO_RECT is set, and the offset of the advances moves 16
    // bytes on when it is.
    void text(const Record& r, bool wide) {
        const quint32 t = 36; // the EMRTEXT
        const QPointF ref = r.point(t);
        const quint32 chars = r.u32(t + 8), offString = r.u32(t + 12), options = r.u32(t + 16);
        std::optional<QRectF> rect;
        quint32 dxField = t + 20;
        if (!(options & U_ETO_NO_RECT)) {
            rect = r.rect(t + 20);
            dxField += 16;
        }
        const quint32 offDx = r.u32(dxField);
        // Returns only after the reference point and offsets were read, so a record too short for
        // those still throws.
        if (options & U_ETO_GLYPH_INDEX)
            return; // glyph numbers of a font we do not have
        // chars counts UTF-16 units for the wide record and bytes for the narrow one.
        const QByteArrayView raw = r.bytes(offString, quint64(chars) * (wide ? 2 : 1));
        QString str;
        if (wide) {
            str.resize(chars);
            std::memcpy(str.data(), raw.data(), size_t(raw.size()));
        } else {
            str = Cp932::decode(raw.toByteArray());
        }
        QVector<qreal> dx;
        if (offDx != 0 && chars > 0) {
            // With ETO_PDY each advance is an x and y pair; only the x part is read.
            const quint32 step = (options & U_ETO_PDY) ? 8 : 4;
            const QByteArrayView d = r.bytes(offDx, quint64(chars) * step);
            QVector<qreal> perUnit;
            for (quint32 i = 0; i < chars; ++i)
                perUnit.append(readI32(d, qsizetype(i) * step));
            if (wide) {
                dx = perUnit;
            } else {
                // one advance per byte: a double-byte character takes both
                for (quint32 i = 0; i < chars; ++i) {
                    qreal a = perUnit[i];
                    if (Cp932::isLeadByte(uchar(raw[i])) && i + 1 < chars)
                        a += perUnit[++i];
                    dx.append(a);
                }
            }
        }
        dc_.textOut(ref, str, dx, options, rect);
    }

    // Records that only change a setting write the current state s directly; the rest go through
    // the context.
    void play(const Record& r) {
        auto& s = dc_.state();
        switch (r.type) {
        case U_EMR_HEADER:
            break;
        case U_EMR_POLYBEZIER:
        case U_EMR_POLYBEZIER16:
            // Count at 24 and points from 28, after the 16-byte bounds.
            dc_.polyBezier(r.points(28, r.u32(24), r.type == U_EMR_POLYBEZIER16));
            break;
        case U_EMR_POLYGON:
        case U_EMR_POLYGON16:
            dc_.polygon(r.points(28, r.u32(24), r.type == U_EMR_POLYGON16));
            break;
        case U_EMR_POLYLINE:
        case U_EMR_POLYLINE16:
            dc_.polyline(r.points(28, r.u32(24), r.type == U_EMR_POLYLINE16));
            break;
        case U_EMR_POLYBEZIERTO:
        case U_EMR_POLYBEZIERTO16:
            dc_.polyBezierTo(r.points(28, r.u32(24), r.type == U_EMR_POLYBEZIERTO16));
            break;
        case U_EMR_POLYLINETO:
        case U_EMR_POLYLINETO16:
            dc_.polylineTo(r.points(28, r.u32(24), r.type == U_EMR_POLYLINETO16));
            break;
        case U_EMR_POLYPOLYLINE:
        case U_EMR_POLYPOLYLINE16:
            polyPoly(r, r.type == U_EMR_POLYPOLYLINE16, false);
            break;
        case U_EMR_POLYPOLYGON:
        case U_EMR_POLYPOLYGON16:
            polyPoly(r, r.type == U_EMR_POLYPOLYGON16, true);
            break;
        case U_EMR_POLYDRAW:
        case U_EMR_POLYDRAW16: {
            const bool small = r.type == U_EMR_POLYDRAW16;
            const quint32 count = r.u32(24);
            const QVector<QPointF> pts = r.points(28, count, small);
            // One type byte per point, placed right after the points.
            const QByteArrayView types = r.bytes(28 + quint64(count) * (small ? 4 : 8), count);
            QVector<quint8> t(types.begin(), types.end());
            dc_.polyDraw(pts, t);
            break;
        }
        case U_EMR_SETWINDOWEXTEX:
            dc_.setWindowExt(r.sizeAt(8));
            break;
        case U_EMR_SETWINDOWORGEX:
            dc_.setWindowOrg(r.point(8));
            break;
        case U_EMR_SETVIEWPORTEXTEX:
            dc_.setViewportExt(r.sizeAt(8));
            break;
        case U_EMR_SETVIEWPORTORGEX:
            dc_.setViewportOrg(r.point(8));
            break;
        case U_EMR_SCALEVIEWPORTEXTEX:
            dc_.scaleViewportExt(r.i32(8), r.i32(12), r.i32(16), r.i32(20));
            break;
        case U_EMR_SCALEWINDOWEXTEX:
            dc_.scaleWindowExt(r.i32(8), r.i32(12), r.i32(16), r.i32(20));
            break;
        case U_EMR_SETPIXELV:
            dc_.setPixel(r.point(8), r.color(16));
            break;
        case U_EMR_SETMAPMODE:
            dc_.setMapMode(int(r.u32(8)));
            break;
        case U_EMR_SETBKMODE:
            s.opaqueBackground = r.u32(8) == U_OPAQUE;
            break;
        case U_EMR_SETPOLYFILLMODE:
            s.fillRule = r.u32(8) == U_WINDING ? Qt::WindingFill : Qt::OddEvenFill;
            break;
        case U_EMR_SETTEXTALIGN:
            s.textAlign = r.u32(8);
            break;
        case U_EMR_SETTEXTCOLOR:
            s.textColor = r.color(8);
            break;
        case U_EMR_SETBKCOLOR:
            s.bkColor = r.color(8);
            break;
        case U_EMR_OFFSETCLIPRGN:
            dc_.offsetClip(r.point(8));
            break;
        case U_EMR_MOVETOEX:
            dc_.moveTo(r.point(8));
            break;
        case U_EMR_EXCLUDECLIPRECT:
            dc_.excludeClipRect(r.rect(8));
            break;
        case U_EMR_INTERSECTCLIPRECT:
            dc_.intersectClipRect(r.rect(8));
            break;
        case U_EMR_SAVEDC:
            dc_.saveDc();
            break;
        case U_EMR_RESTOREDC:
            dc_.restoreDc(r.i32(8));
            break;
        case U_EMR_SETWORLDTRANSFORM: {
            bool ok;
            const QTransform t = xformAt(r, 8, &ok);
            if (ok)
                dc_.setWorldTransform(t);
            break;
        }
        case U_EMR_MODIFYWORLDTRANSFORM: {
            bool ok;
            const QTransform t = xformAt(r, 8, &ok);
            if (ok)
                dc_.modifyWorldTransform(t, int(r.u32(32)));
            break;
        }
        case U_EMR_SELECTOBJECT:
            select(r.u32(8));
            break;
        case U_EMR_CREATEPEN:
            // LOGPEN: style at 12, width at 16 (the x of a POINT; its y at 20 is not read), colour
            // at 24.
            slot(r.u32(8)) = makePen(r.u32(12), r.i32(16), r.color(24), false);
            break;
        case U_EMR_EXTCREATEPEN: {
            // The width is read unsigned at 32; with the style at 28 and brush style at 36, the
            // colour sits at 40.
            MetafilePen pen = makePen(r.u32(28), r.u32(32), r.color(40), true);
            if (r.u32(36) == U_BS_NULL)
                pen.null = true;
            slot(r.u32(8)) = pen;
            break;
        }
        case U_EMR_CREATEBRUSHINDIRECT: {
            const quint32 style = r.u32(12);
            MetafileBrush b;
            b.color = r.color(16);
            b.null = style == U_BS_NULL;
            if (style == U_BS_HATCHED)
                b.hatch = int(r.u32(20));
            slot(r.u32(8)) = b;
            break;
        }
        case U_EMR_CREATEDIBPATTERNBRUSHPT:
        case U_EMR_CREATEMONOBRUSH: {
            MetafileBrush b;
            b.color = Qt::black;
            // Usage at 12, then the offset and size of the bitmap info and of the bits.
            b.pattern = dib(r, r.u32(16), r.u32(20), r.u32(24), r.u32(28), r.u32(12));
            if (!b.pattern.isNull()) {
                // Converted in place; copies of the brush share this one image.
                b.pattern = std::move(b.pattern).convertToFormat(QImage::Format_RGB32);
                // Counts the converted pattern against the budget for as long as playback runs.
                dc_.budget().hold(b.pattern.sizeInBytes());
            }
            slot(r.u32(8)) = b;
            break;
        }
        // LOGFONTW: orientation at 24 is skipped; the face is 64 bytes, 32 UTF-16 units, cut at
        // the first NUL or kept whole when there is none.
        case U_EMR_EXTCREATEFONTINDIRECTW: {
            MetafileFont f;
            f.height = r.i32(12);
            f.width = r.i32(16);
            f.escapement = r.i32(20);
            f.weight = r.i32(28);
            const QByteArrayView flags = r.bytes(32, 8);
            f.italic = flags[0];
            f.underline = flags[1];
            f.strikeOut = flags[2];
            f.charSet = uchar(flags[3]);
            const QByteArrayView face = r.bytes(40, 64);
            QString name(32, QChar());
            std::memcpy(name.data(), face.data(), 64);
            const qsizetype nul = name.indexOf(QChar(0));
            f.face = nul >= 0 ? name.left(nul) : name;
            slot(r.u32(8)) = f;
            break;
        }
        case U_EMR_CREATEPALETTE:
        case U_EMR_CREATECOLORSPACE:
        case U_EMR_CREATECOLORSPACEW:
            // Such objects only take their slot so that a later select or delete of it works; a
            // handle out of range is passed over here rather than thrown.
            if (r.u32(8) < objects_.size() && r.u32(8) != 0)
                objects_[r.u32(8)] = MetafileOtherObject{};
            break;
        case U_EMR_DELETEOBJECT: {
            const quint32 ih = r.u32(8);
            // Stock objects cannot be deleted. An emptied slot can still be selected, and changes
            // nothing.
            if (!(ih & U_STOCK_OBJECT))
                slot(ih) = std::monostate{};
            break;
        }
        case U_EMR_ANGLEARC:
            dc_.angleArc(r.point(8), r.u32(16), r.f32(20), r.f32(24));
            break;
        case U_EMR_ELLIPSE:
            dc_.ellipse(r.rect(8));
            break;
        case U_EMR_RECTANGLE:
            dc_.rectangle(r.rect(8));
            break;
        case U_EMR_ROUNDRECT:
            dc_.roundRect(r.rect(8), r.sizeAt(24));
            break;
        case U_EMR_ARC:
            dc_.arc(MetafileDeviceContext::ArcKind::Arc, r.rect(8), r.point(24), r.point(32));
            break;
        case U_EMR_CHORD:
            dc_.arc(MetafileDeviceContext::ArcKind::Chord, r.rect(8), r.point(24), r.point(32));
            break;
        case U_EMR_PIE:
            dc_.arc(MetafileDeviceContext::ArcKind::Pie, r.rect(8), r.point(24), r.point(32));
            break;
        case U_EMR_ARCTO:
            dc_.arc(MetafileDeviceContext::ArcKind::ArcTo, r.rect(8), r.point(24), r.point(32));
            break;
        case U_EMR_LINETO:
            dc_.lineTo(r.point(8));
            break;
        case U_EMR_SETARCDIRECTION:
            s.clockwiseArcs = r.u32(8) == U_AD_CLOCKWISE;
            break;
        case U_EMR_SETMITERLIMIT:
            // Clamped to 1 to 100: 0 gives 1, 500 gives 100.
            s.miterLimit = qBound<qreal>(1, r.u32(8), 100);
            break;
        case U_EMR_BEGINPATH:
            dc_.beginPath();
            break;
        case U_EMR_ENDPATH:
            dc_.endPath();
            break;
        case U_EMR_CLOSEFIGURE:
            dc_.closeFigure();
            break;
        case U_EMR_FILLPATH:
            dc_.fillPath();
            break;
        case U_EMR_STROKEANDFILLPATH:
            dc_.strokeAndFillPath();
            break;
        case U_EMR_STROKEPATH:
            dc_.strokePath();
            break;
        case U_EMR_SELECTCLIPPATH:
            dc_.selectClipPath(int(r.u32(8)));
            break;
        case U_EMR_ABORTPATH:
            dc_.abortPath();
            break;
        case U_EMR_EXTSELECTCLIPRGN: {
            const quint32 cb = r.u32(8), mode = r.u32(12);
            // Without region data the mode alone is passed on, as std::nullopt, for combineClip to
            // apply.
            if (cb == 0)
                dc_.combineClip(std::nullopt, int(mode));
            else
                dc_.combineClip(regionPath(r, 16, cb), int(mode));
            break;
        }
        case U_EMR_FILLRGN: {
            // The brush is taken by handle from 28 and the region from 32, its size at 24; a
            // handle holding anything but a brush fills nothing.
            const MetafileObject& o = slot(r.u32(28));
            if (auto* b = std::get_if<MetafileBrush>(&o))
                dc_.fillDeviceArea(regionPath(r, 32, r.u32(24)), dc_.qtBrush(*b));
            break;
        }
        case U_EMR_PAINTRGN:
            dc_.fillDeviceArea(regionPath(r, 28, r.u32(24)), dc_.qtBrush(s.brush));
            break;
        case U_EMR_BITBLT:
        case U_EMR_STRETCHBLT: {
            const QPointF dest = r.point(24);
            const QSizeF cDest = r.sizeAt(32);
            const quint32 rop = r.u32(40);
            const QPointF src = r.point(44);
            const quint32 cbBmi = r.u32(88);
            // No source bitmap: the raster operation is applied to the destination rectangle
            // alone.
            if (cbBmi == 0) {
                dc_.patBlt(QRectF(dest, cDest), rop);
                break;
            }
            // Usage at 80, then the offset and size of the bitmap info and of the bits.
            const QImage img = dib(r, r.u32(84), cbBmi, r.u32(92), r.u32(96), r.u32(80));
            // BITBLT has no source extent: it is the destination's, scaled by the source
            // transform's diagonal when usable. cDest 100 by 50 with m11 and m22 of 2 gives a
            // source of 200 by 100.
            QSizeF cSrc = cDest;
            if (r.type == U_EMR_STRETCHBLT) {
                cSrc = r.sizeAt(100);
            } else {
                bool ok;
                const QTransform x = xformAt(r, 52, &ok);
                if (ok && x.m11() != 0 && x.m22() != 0)
                    cSrc = QSizeF(cDest.width() * x.m11(), cDest.height() * x.m22());
            }
            dc_.stretchImage(QRectF(dest, cDest), img, QRectF(src, cSrc), rop);
            break;
        }
        case U_EMR_STRETCHDIBITS: {
            bool bottomUp = true;
            const QImage img =
                dib(r, r.u32(48), r.u32(52), r.u32(56), r.u32(60), r.u32(64), -1, 0, &bottomUp);
            if (img.isNull())
                break;
            QPointF src = r.point(32);
            const QSizeF cSrc = r.sizeAt(40);
            // In a bottom-up bitmap the source y counts from the bottom row: height 100, y 10 and
            // a source 20 high give y 70 in the image.
            if (bottomUp)
                src.setY(img.height() - src.y() - cSrc.height());
            dc_.stretchImage(QRectF(r.point(24), r.sizeAt(72)), img, QRectF(src, cSrc), r.u32(68));
            break;
        }
        case U_EMR_SETDIBITSTODEVICE: {
            bool bottomUp = true;
            const quint32 startScan = r.u32(68), scans = r.u32(72);
            // Records naming more than 65535 scan lines draw nothing.
            if (startScan > 65535 || scans > 65535)
                break;
            const QImage img = dib(r, r.u32(48), r.u32(52), r.u32(56), r.u32(60), r.u32(64),
                                   int(scans), int(startScan), &bottomUp);
            if (img.isNull())
                break;
            QPointF src = r.point(32);
            const QSizeF cSrc = r.sizeAt(40);
            if (bottomUp)
                src.setY(img.height() - src.y() - cSrc.height());
            dc_.imageAtDevicePixels(r.point(24), img, QRectF(src, cSrc));
            break;
        }
        case U_EMR_EXTTEXTOUTW:
            text(r, true);
            break;
        case U_EMR_EXTTEXTOUTA:
            text(r, false);
            break;
        default:
            break; // records without a visible effect here
        }
    }

    QByteArrayView data_;
    MetafileDeviceContext dc_;
    std::vector<MetafileObject> objects_;
};

} // namespace

// The 88-byte minimum keeps both reads, at 0 and at 40, inside the data.
bool EmfPlayer::looksLikeEmf(QByteArrayView data) {
    return data.size() >= MinHeaderSize && readU32(data, 0) == U_EMR_HEADER &&
           readU32(data, 40) == EmfSignature;
}

EmfPlayer::Frame EmfPlayer::readFrame(QByteArrayView data) {
    if (!looksLikeEmf(data))
        throw MetafileError(MetafileError::notMetafile());
    const quint32 headerSize = readU32(data, 4);
    if (headerSize < MinHeaderSize || headerSize % 4 != 0)
        throw MetafileError(MetafileError::corrupt());
    if (headerSize > quint64(data.size()))
        throw MetafileError(MetafileError::truncated());
    // Run on the header here as well, before any of its fields are trusted.
    if (!U_emf_record_safe(data.data()))
        throw MetafileError(MetafileError::corrupt());

    // The bounds are in device pixels, the frame in 0.01 mm.
    const qint32 bl = readI32(data, 8), bt = readI32(data, 12), br = readI32(data, 16),
                 bb = readI32(data, 20);
    const qint32 fl = readI32(data, 24), ft = readI32(data, 28), fr = readI32(data, 32),
                 fb = readI32(data, 36);
    const qint32 devW = readI32(data, 72), devH = readI32(data, 76);
    const qint32 mmW = readI32(data, 80), mmH = readI32(data, 84);

    Frame frame;
    // 96 pixels per inch stands in when the header's device or millimetre size is missing or not
    // positive.
    double pxW = 96 / 25.4, pxH = 96 / 25.4;
    if (devW > 0 && devH > 0 && mmW > 0 && mmH > 0) {
        pxW = double(devW) / mmW;
        pxH = double(devH) / mmH;
    }
    // The micrometre size, where present, is the exact form of the millimetre size.
    if (headerSize >= 108) {
        // The micrometre size, at 100 to 107, is read only when the description and pixel-format
        // data, if any, begin after it.
        const quint32 offDesc = readU32(data, 64), offPixel = readU32(data, 92);
        const qint32 umW = readI32(data, 100), umH = readI32(data, 104);
        if ((offDesc == 0 || offDesc >= 108) && (offPixel == 0 || offPixel >= 108) && umW > 0 &&
            umH > 0 && devW > 0 && devH > 0) {
            // For example 1920 pixels across 508000 micrometres give 3.78 pixels per millimetre.
            pxW = double(devW) * 1000 / umW;
            pxH = double(devH) * 1000 / umH;
        }
    }
    frame.devicePixelsPerMm = QSizeF(pxW, pxH);

    // Frame in 0.01 mm; without a usable frame, the bounds in device pixels stand in.
    double left = fl, top = ft, width = double(fr) - fl, height = double(fb) - ft;
    // With the fallback, bounds 0 to 960 at 96 dpi become 25400 hundredths of a millimetre, 254
    // mm.
    if (width <= 0 || height <= 0) {
        if (double(br) - bl <= 0 || double(bb) - bt <= 0)
            throw MetafileError(MetafileError::badSize());
        left = double(bl) * 100 / pxW;
        top = double(bt) * 100 / pxH;
        width = (double(br) - bl) * 100 / pxW;
        height = (double(bb) - bt) * 100 / pxH;
    }
    // At 96 pixels per inch, 0.01 mm times 96 / 2540 is image pixels: 25400 gives 960.
    // MetafileLimits::imageSize decides the final size, and the scale below uses the size it
    // returns, not the raw one.
    frame.size = MetafileLimits::imageSize(width * 96 / 2540, height * 96 / 2540);
    const double devLeft = left / 100 * pxW, devTop = top / 100 * pxH;
    const double devWidth = width / 100 * pxW, devHeight = height / 100 * pxH;
    // Moves the frame's top left in device pixels to the origin, then stretches its device extent
    // onto the image size.
    frame.deviceToImage =
        QTransform::fromTranslate(-devLeft, -devTop) *
        QTransform::fromScale(frame.size.width() / devWidth, frame.size.height() / devHeight);
    return frame;
}

// Errors found while playing leave as MetafileError after part of the picture may already be on
// the painter.
void EmfPlayer::play(QByteArrayView data, const Frame& frame, QPainter& painter) {
    Playback(data, frame, painter).run();
}
