/*
 * Plays a WMF (placeable or plain) onto a QPainter. readFrame checks the header and finds where
 * the records start, how many object slots they use and which window maps onto what image size.
 * play builds a Playback that maps that window onto the image. It walks the records and sends each
 * one by function number to state changes, the object table or drawing. Record checks each read
 * against the record's own size, and walk checks each record against the data and caps the record
 * count, so malformed input throws MetafileError.
 */
#include "plan/metafile/WmfPlayer.h"

#include "plan/metafile/MetafileBytes.h"
#include "plan/metafile/MetafileDeviceContext.h"
#include "plan/metafile/MetafileDib.h"
#include "plan/metafile/MetafileError.h"
#include "plan/metafile/MetafileLimits.h"
#include "platform/Cp932.h"

#include <uwmf.h>

#include <cstring>
#include <vector>

namespace {

using MetafileBytes::readU16;
using MetafileBytes::readU32;

// Compared with the first dword to recognise the placeable form.
constexpr quint32 PlaceableKey = 0x9AC6CDD7;
// A placeable file puts this many bytes before the 18-byte standard header.
constexpr int PlaceableSize = 22;
constexpr int HeaderSize = 18;

// One record; reads are checked against the record's own size.
struct Record {
    // Points at the record's start, its size dword and function word included, so parameters begin
    // at offset 6.
    const char* p;
    quint32 size; // bytes
    quint16 function;

    // The end is 64-bit so offset plus length cannot wrap before the comparison.
    void need(quint64 end) const {
        if (end > size)
            throw MetafileError(MetafileError::corrupt());
    }
    quint16 u16(quint32 at) const {
        need(quint64(at) + 2);
        quint16 v;
        std::memcpy(&v, p + at, 2);
        return v;
    }
    qint16 i16(quint32 at) const { return qint16(u16(at)); }
    // Little-endian, built from two checked halves.
    quint32 u32(quint32 at) const { return u16(at) | (quint32(u16(at + 2)) << 16); }
    // Most records store a point as y then x.
    QPointF yx(quint32 at) const { return QPointF(i16(at + 2), i16(at)); }
    // Rectangles stored bottom, right, top, left.
    QRectF brtl(quint32 at) const {
        // Example with at 6: left at 12, top at 10, right at 8, bottom at 6.
        return QRectF(QPointF(i16(at + 6), i16(at + 4)), QPointF(i16(at + 2), i16(at)));
    }
    // The colour is stored red, green, blue and a fourth byte; all four must lie in the record.
    QColor color(quint32 at) const {
        need(quint64(at) + 4);
        const auto* c = reinterpret_cast<const uchar*>(p + at);
        return QColor(c[0], c[1], c[2]);
    }
    QByteArrayView bytes(quint64 offset, quint64 count) const {
        // Written as two comparisons so offset + count is never computed and cannot overflow.
        if (offset > size || count > size - offset)
            throw MetafileError(MetafileError::corrupt());
        return QByteArrayView(p + offset, qsizetype(count));
    }
    QVector<QPointF> points(quint32 at, quint32 count) const {
        // The check comes before reserve, so a huge count throws instead of allocating; each point
        // is stored x then y, unlike yx.
        need(quint64(at) + quint64(count) * 4);
        QVector<QPointF> pts;
        pts.reserve(count);
        for (quint32 i = 0; i < count; ++i) {
            qint16 xy[2];
            std::memcpy(xy, p + at + 4 * i, 4);
            pts.append(QPointF(xy[0], xy[1]));
        }
        return pts;
    }
};

// Walks the records after the header with libUEMF's size check on each; f returns false
// to stop early.
template <class F> void walk(QByteArrayView data, qint64 start, F&& f) {
    const char* limit = data.data() + data.size();
    qint64 off = start, count = 0;
    for (;;) {
        // Each record needs at least its 4-byte size and 2-byte function.
        if (off + 6 > data.size())
            throw MetafileError(MetafileError::truncated());
        // The size is counted in 16-bit words.
        const quint64 words = readU32(data, off);
        // Fewer than 3 words cannot hold the record's own prefix, and a size of 0 would never move
        // off.
        if (words < 3)
            throw MetafileError(MetafileError::corrupt());
        // The record must fit in what is left of the data.
        if (words * 2 > quint64(data.size() - off))
            throw MetafileError(MetafileError::truncated());
        if (!U_WMRRECSAFE_get(data.data() + off, limit))
            throw MetafileError(MetafileError::corrupt());
        // Counts every record walked, the stopping one included.
        if (++count > MetafileLimits::MaxRecords)
            throw MetafileError(MetafileError::tooManyRecords());
        const Record r{data.data() + off, quint32(words * 2), readU16(data, off + 4)};
        // Function 0 ends the walk without calling f; a file that runs out before it throws
        // truncated at the start of the loop.
        if (r.function == 0) // end of file
            return;
        if (!f(r))
            return;
        off += qint64(words * 2);
    }
}

// Uses the low nibble; style 5 falls through to solid here and is turned into a null pen by
// CREATEPENINDIRECT.
Qt::PenStyle penStyle(quint16 style) {
    switch (style & 0x0F) {
    case 1:
    case 7:
        return Qt::DashLine;
    case 2:
    case 8:
        return Qt::DotLine;
    case 3:
        return Qt::DashDotLine;
    case 4:
        return Qt::DashDotDotLine;
    default:
        return Qt::SolidLine;
    }
}

// State for one playback: the device context and the table of created objects, sized from the
// header's object count.
class Playback {
public:
    // The window is mapped anisotropically onto a viewport of the image size, so record
    // coordinates end up in image pixels. Example: window 1000 × 500 on a 200 × 100 image scales
    // by 0.2.
    Playback(QByteArrayView data, const WmfPlayer::Frame& frame, QPainter& painter)
        : data_(data), frame_(frame), dc_(painter, QTransform(), QSizeF()) {
        objects_.resize(size_t(frame.objectCount));
        dc_.setMapMode(MetafileDeviceContext::MmAnisotropic);
        dc_.setViewportOrg(QPointF(0, 0));
        dc_.setViewportExt(QSizeF(frame.size));
        dc_.setWindowOrg(frame.window.topLeft());
        dc_.setWindowExt(frame.window.size());
    }

    void run() {
        walk(data_, frame_.recordsAt, [this](const Record& r) {
            play(r);
            return true;
        });
    }

private:
    // Throws badHandle for an index past the table.
    MetafileObject& slot(quint16 index) {
        if (index >= objects_.size())
            throw MetafileError(MetafileError::badHandle());
        return objects_[index];
    }

    // New objects take the lowest free slot of the table.
    void create(MetafileObject object) {
        // Slots freed by DELETEOBJECT are reused, so object numbers follow the order of creates
        // and deletes. Example: with slots 0 and 1 taken and 1 deleted, the next object goes to 1.
        // A full table throws badHandle.
        for (auto& o : objects_) {
            if (std::holds_alternative<std::monostate>(o)) {
                o = std::move(object);
                return;
            }
        }
        throw MetafileError(MetafileError::badHandle());
    }

    // Cuts the bytes at their first NUL before decoding them as CP932.
    QString cp932(QByteArrayView bytes) const {
        QByteArray b = bytes.toByteArray();
        const qsizetype nul = b.indexOf('\0');
        if (nul >= 0)
            b.truncate(nul);
        return Cp932::decode(b);
    }

    // perByte gives one advance per byte; a lead byte's advance is added to the next byte's, so dx
    // gets one entry per double-byte pair. Example: bytes lead, trail, 'A' with 10, 10, 8 give 20,
    // 8.
    void text(QPointF at, QByteArrayView raw, const QVector<qreal>& perByte, unsigned options,
              const std::optional<QRectF>& rect) {
        QVector<qreal> dx;
        if (!perByte.isEmpty()) {
            for (qsizetype i = 0; i < raw.size(); ++i) {
                qreal a = perByte.value(i);
                if (Cp932::isLeadByte(uchar(raw[i])) && i + 1 < raw.size())
                    a += perByte.value(++i);
                dx.append(a);
            }
        }
        dc_.textOut(at, Cp932::decode(raw.toByteArray()), dx, options, rect);
    }

    void play(const Record& r) {
        // A reference to the current state, which the setters below change in place.
        auto& s = dc_.state();
        // Records that may come without their bitmap are one word longer than the
        // function number says when the bitmap is absent.
        const bool noBitmap = r.size / 2 == quint32((r.function >> 8) + 3);
        switch (r.function) {
        case 0x0201: // SETBKCOLOR
            s.bkColor = r.color(6);
            break;
        case 0x0102: // SETBKMODE
            // Mode 2 paints the background; other values leave it transparent.
            s.opaqueBackground = r.u16(6) == 2;
            break;
        case 0x0106: // SETPOLYFILLMODE
            // Mode 2 gives winding fill; others give alternate.
            s.fillRule = r.u16(6) == 2 ? Qt::WindingFill : Qt::OddEvenFill;
            break;
        case 0x0209: // SETTEXTCOLOR
            s.textColor = r.color(6);
            break;
        case 0x012E: // SETTEXTALIGN
            s.textAlign = r.u16(6);
            break;
        case 0x020B: // SETWINDOWORG
            dc_.setWindowOrg(r.yx(6));
            break;
        case 0x020C: { // SETWINDOWEXT
            const QPointF e = r.yx(6);
            // The extent is stored height then width, so yx gives width in x.
            dc_.setWindowExt(QSizeF(e.x(), e.y()));
            break;
        }
        case 0x020F: // OFFSETWINDOWORG
            // The offset is added to the current origin.
            dc_.setWindowOrg(s.windowOrg + r.yx(6));
            break;
        case 0x0410: // SCALEWINDOWEXT
            dc_.scaleWindowExt(r.i16(12), r.i16(10), r.i16(8), r.i16(6));
            break;
        case 0x0213: // LINETO
            dc_.lineTo(r.yx(6));
            break;
        case 0x0214: // MOVETO
            dc_.moveTo(r.yx(6));
            break;
        case 0x0415: // EXCLUDECLIPRECT
            dc_.excludeClipRect(r.brtl(6));
            break;
        case 0x0416: // INTERSECTCLIPRECT
            dc_.intersectClipRect(r.brtl(6));
            break;
        case 0x0220: // OFFSETCLIPRGN
            dc_.offsetClip(r.yx(6));
            break;
        case 0x0817: // ARC
            // The two end points lie before the bounding rectangle in the record.
            dc_.arc(MetafileDeviceContext::ArcKind::Arc, r.brtl(14), r.yx(10), r.yx(6));
            break;
        case 0x081A: // PIE
            dc_.arc(MetafileDeviceContext::ArcKind::Pie, r.brtl(14), r.yx(10), r.yx(6));
            break;
        case 0x0830: // CHORD
            dc_.arc(MetafileDeviceContext::ArcKind::Chord, r.brtl(14), r.yx(10), r.yx(6));
            break;
        case 0x0418: // ELLIPSE
            dc_.ellipse(r.brtl(6));
            break;
        case 0x041B: // RECTANGLE
            dc_.rectangle(r.brtl(6));
            break;
        case 0x061C: // ROUNDRECT
            dc_.roundRect(r.brtl(10), QSizeF(r.i16(8), r.i16(6)));
            break;
        case 0x061D: { // PATBLT
            const QPointF at = r.yx(14);
            // The raster-op dword comes first, then height and width, then y and x.
            dc_.patBlt(QRectF(at, QSizeF(r.i16(12), r.i16(10))), r.u32(6));
            break;
        }
        case 0x001E: // SAVEDC
            dc_.saveDc();
            break;
        case 0x0127: // RESTOREDC
            dc_.restoreDc(r.i16(6));
            break;
        case 0x041F: // SETPIXEL
            dc_.setPixel(r.yx(10), r.color(6));
            break;
        case 0x0521: { // TEXTOUT
            const quint16 count = r.u16(6);
            const QByteArrayView raw = r.bytes(8, count);
            // The string is padded to an even length before the position. Example: 5 bytes at 8
            // put the point at 14.
            const quint32 after = 8 + ((count + 1u) & ~1u);
            text(r.yx(after), raw, {}, 0, std::nullopt);
            break;
        }
        case 0x0A32: { // EXTTEXTOUT
            const QPointF at = r.yx(6);
            const quint16 count = r.u16(10), options = r.u16(12);
            quint32 pos = 14;
            std::optional<QRectF> rect;
            // With either of these option bits set, an 8-byte rectangle, stored left, top, right,
            // bottom, comes before the string.
            if (options & 0x0006) {
                rect = QRectF(QPointF(r.i16(14), r.i16(16)), QPointF(r.i16(18), r.i16(20)));
                pos += 8;
            }
            const QByteArrayView raw = r.bytes(pos, count);
            pos += (count + 1u) & ~1u;
            QVector<qreal> dx;
            // Per-character advances are used only when the whole array fits in the record;
            // otherwise dx stays empty.
            if (quint64(pos) + quint64(count) * 2 <= r.size)
                for (quint32 i = 0; i < count; ++i)
                    dx.append(r.i16(pos + 2 * i));
            text(at, raw, dx, options, rect);
            break;
        }
        case 0x0324: // POLYGON
            dc_.polygon(r.points(8, r.u16(6)));
            break;
        case 0x0325: // POLYLINE
            dc_.polyline(r.points(8, r.u16(6)));
            break;
        case 0x0538: { // POLYPOLYGON
            const quint16 n = r.u16(6);
            // The n counts come first, then all points, so points start after the counts and move
            // 4 bytes per point.
            quint32 at = 8 + 2u * n;
            QVector<QVector<QPointF>> polys;
            for (quint16 i = 0; i < n; ++i) {
                const quint16 c = r.u16(8 + 2u * i);
                polys.append(r.points(at, c));
                at += 4u * c;
            }
            dc_.polyPolygon(polys);
            break;
        }
        case 0x012D: { // SELECTOBJECT
            // The object's value is copied into the state, so a later delete does not change what
            // is selected; empty slots and other objects change nothing.
            const MetafileObject& o = slot(r.u16(6));
            if (auto* pen = std::get_if<MetafilePen>(&o))
                s.pen = *pen;
            else if (auto* brush = std::get_if<MetafileBrush>(&o))
                s.brush = *brush;
            else if (auto* font = std::get_if<MetafileFont>(&o))
                s.font = *font;
            break;
        }
        case 0x01F0: // DELETEOBJECT
            // Frees the slot for the next create; an index past the table throws.
            slot(r.u16(6)) = std::monostate{};
            break;
        case 0x02FA: { // CREATEPENINDIRECT
            const quint16 style = r.u16(6);
            MetafilePen pen;
            pen.null = (style & 0x0F) == 5;
            pen.style = penStyle(style);
            // Negative widths become 0, and a width of 0 gives a cosmetic pen.
            pen.width = qMax<qint16>(0, r.i16(8));
            pen.cosmetic = pen.width <= 0;
            pen.color = r.color(12);
            // End cap from bits 0x0F00, join from bits 0xF000; anything else is round.
            pen.cap = (style & 0x0F00) == 0x0100   ? Qt::SquareCap
                      : (style & 0x0F00) == 0x0200 ? Qt::FlatCap
                                                   : Qt::RoundCap;
            pen.join = (style & 0xF000) == 0x1000   ? Qt::BevelJoin
                       : (style & 0xF000) == 0x2000 ? Qt::MiterJoin
                                                    : Qt::RoundJoin;
            create(pen);
            break;
        }
        case 0x02FC: { // CREATEBRUSHINDIRECT
            const quint16 style = r.u16(6);
            MetafileBrush b;
            b.color = r.color(8);
            // Style 1 gives a null brush and style 2 a hatch with its index at 12; other styles
            // fill solid.
            b.null = style == 1;
            if (style == 2)
                b.hatch = r.u16(12);
            create(b);
            break;
        }
        case 0x0142: { // DIBCREATEPATTERNBRUSH
            MetafileBrush b;
            b.color = Qt::gray;
            // The style word at 6 decides decoding: a value of 3 skips it and leaves a plain grey
            // brush. Otherwise the packed bitmap starts at 10 with its usage at 8.
            if (r.u16(6) != 3) {
                b.pattern =
                    MetafileDib::decodePacked(r.bytes(10, r.size - 10), r.u16(8), dc_.budget());
                if (!b.pattern.isNull()) {
                    // Converted in place; copies of the brush share this one image.
                    b.pattern = std::move(b.pattern).convertToFormat(QImage::Format_RGB32);
                    // The pattern's memory counts against the playback's budget while the brush
                    // exists.
                    dc_.budget().hold(b.pattern.sizeInBytes());
                }
            }
            create(b);
            break;
        }
        case 0x02FB: { // CREATEFONTINDIRECT
            MetafileFont f;
            f.height = r.i16(6);
            f.width = r.i16(8);
            f.escapement = r.i16(10);
            f.weight = r.i16(14);
            // Four bytes give italic, underline, strike-out and character set; the face name
            // starts at 24.
            const QByteArrayView flags = r.bytes(16, 4);
            f.italic = flags[0];
            f.underline = flags[1];
            f.strikeOut = flags[2];
            f.charSet = uchar(flags[3]);
            if (r.size > 24)
                f.face = cp932(r.bytes(24, qMin<quint32>(r.size - 24, 32)));
            create(f);
            break;
        }
        case 0x00F7: // CREATEPALETTE
        case 0x01F9: // CREATEPATTERNBRUSH
        case 0x06FF: // CREATEREGION
        case 0x02FD: // CREATEBITMAPINDIRECT
        case 0x06FE: // CREATEBITMAP
            // These objects still take a slot so later object numbers line up; a pattern brush
            // becomes plain grey.
            if (r.function == 0x01F9)
                create(MetafileBrush{false, Qt::gray, -1, {}});
            else
                create(MetafileOtherObject{});
            break;
        case 0x0940: { // DIBBITBLT
            const quint32 rop = r.u32(6);
            const QPointF src = r.yx(10);
            // The record without a bitmap has one more word before the sizes, so they start 2
            // bytes later.
            const quint32 base = noBitmap ? 16 : 14;
            const QSizeF size(r.i16(base + 2), r.i16(base));
            const QPointF dest = r.yx(base + 4);
            if (noBitmap) {
                // With no bitmap the raster op fills the destination as a pattern fill.
                dc_.patBlt(QRectF(dest, size), rop);
                break;
            }
            // The packed bitmap follows the 22-byte fixed part and is always read with an RGB
            // table.
            const QImage img = MetafileDib::decodePacked(r.bytes(22, r.size - 22), 0, dc_.budget());
            dc_.stretchImage(QRectF(dest, size), img, QRectF(src, size), rop);
            break;
        }
        case 0x0B41: { // DIBSTRETCHBLT
            const quint32 rop = r.u32(6);
            const QSizeF srcSize(r.i16(12), r.i16(10));
            const QPointF src = r.yx(14);
            const quint32 base = noBitmap ? 20 : 18;
            const QSizeF destSize(r.i16(base + 2), r.i16(base));
            const QPointF dest = r.yx(base + 4);
            if (noBitmap) {
                dc_.patBlt(QRectF(dest, destSize), rop);
                break;
            }
            const QImage img = MetafileDib::decodePacked(r.bytes(26, r.size - 26), 0, dc_.budget());
            dc_.stretchImage(QRectF(dest, destSize), img, QRectF(src, srcSize), rop);
            break;
        }
        case 0x0F43: { // STRETCHDIB
            const quint32 rop = r.u32(6);
            const quint16 usage = r.u16(10);
            const QSizeF srcSize(r.i16(14), r.i16(12));
            QPointF src = r.yx(16);
            const QSizeF destSize(r.i16(22), r.i16(20));
            const QPointF dest = r.yx(24);
            const QByteArrayView packed = r.bytes(28, r.size - 28);
            // A bitmap that does not decode draws nothing.
            const QImage img = MetafileDib::decodePacked(packed, usage, dc_.budget());
            if (img.isNull())
                break;
            // The source y counts from the bottom for bottom-up bitmaps. Example: height 100,
            // source y 10 and height 20 gives y 70.
            if (bottomUp(packed))
                src.setY(img.height() - src.y() - srcSize.height());
            dc_.stretchImage(QRectF(dest, destSize), img, QRectF(src, srcSize), rop);
            break;
        }
        case 0x0D33: { // SETDIBTODEV
            const quint16 usage = r.u16(6);
            const quint16 scans = r.u16(8), start = r.u16(10);
            QPointF src = r.yx(12);
            const QSizeF size(r.i16(18), r.i16(16));
            const QPointF dest = r.yx(20);
            const QByteArrayView packed = r.bytes(24, r.size - 24);
            // The packed bitmap is split here so the scan count and start can be passed to decode;
            // a bad header or a table past the data draws nothing.
            const qint64 info = MetafileDib::infoSize(packed, usage);
            if (info < 0 || info > packed.size())
                break;
            const QImage img = MetafileDib::decode(packed.first(info), packed.sliced(info), usage,
                                                   dc_.budget(), scans, start);
            if (img.isNull())
                break;
            if (bottomUp(packed))
                src.setY(img.height() - src.y() - size.height());
            // Drawn in device pixels at the mapped destination, not stretched.
            dc_.imageAtDevicePixels(dest, img, QRectF(src, size));
            break;
        }
        default:
            break; // SETMAPMODE and the viewport belong to the player; others draw nothing
        }
    }

    // A positive height means bottom-up: a 12-byte core header holds it as 16 bits at 6, others as
    // 32 bits at 8. Data too short to tell counts as bottom-up.
    static bool bottomUp(QByteArrayView packed) {
        if (packed.size() < 12)
            return true;
        if (readU32(packed, 0) == 12)
            return qint16(readU16(packed, 6)) > 0;
        return qint32(readU32(packed, 8)) > 0;
    }

    QByteArrayView data_;
    // A reference, so the Frame must outlive the Playback; play builds and runs it in one
    // expression.
    const WmfPlayer::Frame& frame_;
    MetafileDeviceContext dc_;
    std::vector<MetafileObject> objects_;
};

} // namespace

// Accepts the placeable key alone, or a standard header with type 1 or 2, header size 9 words and
// version 0x0100 or 0x0300.
bool WmfPlayer::looksLikeWmf(QByteArrayView data) {
    if (data.size() >= 4 && readU32(data, 0) == PlaceableKey)
        return true;
    return data.size() >= HeaderSize && (readU16(data, 0) == 1 || readU16(data, 0) == 2) &&
           readU16(data, 2) == 9 && (readU16(data, 4) == 0x0100 || readU16(data, 4) == 0x0300);
}

WmfPlayer::Frame WmfPlayer::readFrame(QByteArrayView data) {
    if (!looksLikeWmf(data))
        throw MetafileError(MetafileError::notMetafile());
    const bool placeable = readU32(data, 0) == PlaceableKey;
    const qint64 headerAt = placeable ? PlaceableSize : 0;
    if (data.size() < headerAt + HeaderSize)
        throw MetafileError(MetafileError::truncated());
    U_WMRPLACEABLE place;
    U_WMRHEADER header;
    // libUEMF checks the header too, against the whole data.
    if (!wmfheader_get(data.data(), data.data() + data.size(), &place, &header))
        throw MetafileError(MetafileError::corrupt());

    Frame frame;
    frame.recordsAt = headerAt + HeaderSize;
    // The object count sits at offset 10 of the standard header.
    frame.objectCount = readU16(data, headerAt + 10);
    if (placeable) {
        const qint16 l = qint16(readU16(data, 6)), t = qint16(readU16(data, 8)),
                     r = qint16(readU16(data, 10)), b = qint16(readU16(data, 12));
        // Units per inch; the bounding box is scaled to 96 pixels per inch. Example: 0 to 1440
        // with 1440 per inch gives 96 pixels.
        const quint16 inch = readU16(data, 14);
        if (inch == 0 || r == l || b == t)
            throw MetafileError(MetafileError::badSize());
        frame.window = QRect(QPoint(l, t), QSize(r - l, b - t));
        frame.size =
            MetafileLimits::imageSize(double(r - l) * 96 / inch, double(b - t) * 96 / inch);
        return frame;
    }
    // A plain file gives its size only through the window its records set up.
    bool found = false;
    QPoint org(0, 0);
    // Walks up to the first SETWINDOWEXT, taking the origin from the last SETWINDOWORG before it;
    // records after it are not looked at here.
    walk(data, frame.recordsAt, [&](const Record& r) {
        if (r.function == 0x020B) {
            org = r.yx(6).toPoint();
        } else if (r.function == 0x020C) {
            const QPointF e = r.yx(6);
            frame.window = QRect(org, QSize(int(e.x()), int(e.y())));
            found = true;
            return false;
        }
        return true;
    });
    // A file with no window extent, or a zero one, has no size.
    if (!found || frame.window.width() == 0 || frame.window.height() == 0)
        throw MetafileError(MetafileError::badSize());
    // Negative extents give a positive size through imageSize.
    frame.size = MetafileLimits::imageSize(frame.window.width(), frame.window.height());
    return frame;
}

void WmfPlayer::play(QByteArrayView data, const Frame& frame, QPainter& painter) {
    Playback(data, frame, painter).run();
}
