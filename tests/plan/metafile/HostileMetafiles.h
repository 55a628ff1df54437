#pragma once

// Small files that ask the player for far more than they hold: the cases that once crashed
// it, ran for minutes or took gigabytes. Shared by the tests and the fuzzing crash cases.

#include "MetafileBuilders.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <climits>
#include <cmath>

namespace HostileMetafiles {

using namespace MetafileBuilders;

inline void putU32(QByteArray& b, qsizetype at, quint32 v) {
    std::memcpy(b.data() + at, &v, 4);
}

// A header alone (88 bytes) with an empty frame and bounds so near INT_MAX / 100 that
// bounds x 100 leaves 32 bits.
inline QByteArray emptyFrameBoundsNearLimit() {
    EmfBuilder emf(24, 24);
    QByteArray b = emf.finish().left(88);
    putU32(b, 4, 88);  // header size
    putU32(b, 48, 88); // file size
    putU32(b, 52, 1);  // records
    const qint32 near = INT_MAX / 100 + 1;
    for (int at : {8, 12})
        putU32(b, at, quint32(near));
    for (int at : {16, 20})
        putU32(b, at, quint32(near + 96));
    for (int at = 24; at < 40; at += 4)
        putU32(b, at, 0);
    return b;
}

// A bitmap that calls itself PNG but holds an SVG drawing a local picture file.
inline QByteArray svgPretendingToBePng(const QString& localPicture) {
    const QByteArray svg =
        QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" "
                       "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"8\" "
                       "height=\"8\"><image xlink:href=\"%1\" width=\"8\" height=\"8\"/>"
                       "</svg>")
            .arg(localPicture)
            .toUtf8();
    U_BITMAPINFOHEADER header =
        bitmapinfoheader_set(8, 8, 1, 0, U_BI_PNG, uint32_t(svg.size()), 3780, 3780, 0, 0);
    std::unique_ptr<U_BITMAPINFO, void (*)(void*)> info(bitmapinfo_set(header, nullptr), std::free);
    QByteArray bits = svg;
    bits.append(QByteArray((4 - bits.size() % 4) % 4, ' '));
    EmfBuilder emf;
    emf.add(U_EMRSTRETCHDIBITS_set(U_RECTL{0, 0, 0, 0}, point32_set(0, 0), point32_set(192, 144),
                                   point32_set(0, 0), point32_set(8, 8), U_DIB_RGB_COLORS,
                                   U_SRCCOPY, info.get(), uint32_t(bits.size()), bits.data()));
    return emf.finish();
}

// Pattern brushes of a 7000 x 7000 run-length bitmap whose bits end at once.
inline QByteArray giantPatternBrushes(int count) {
    QVector<U_RGBQUAD> palette(256, U_RGBQUAD{0, 0, 0, 0});
    U_BITMAPINFOHEADER header = bitmapinfoheader_set(7000, 7000, 1, 8, U_BI_RLE8, 2, 0, 0, 0, 0);
    std::unique_ptr<U_BITMAPINFO, void (*)(void*)> info(bitmapinfo_set(header, palette.data()),
                                                        std::free);
    const char endOfBitmap[4] = {0, 1, 0, 0};
    EmfBuilder emf;
    for (int i = 0; i < count; ++i) {
        uint32_t ih = 0;
        emf.add(createdibpatternbrushpt_set(&ih, emf.handles(), U_DIB_RGB_COLORS, info.get(), 2,
                                            endOfBitmap));
    }
    emf.add(U_EMRRECTANGLE_set(U_RECTL{0, 0, 100, 100}));
    return emf.finish();
}

// A frame of 16384 x 3000 pixels filled whole again and again.
inline QByteArray fullFrameFills(int count) {
    EmfBuilder emf(16384, 3000);
    emf.brush(rgb(0, 128, 0));
    for (int i = 0; i < count; ++i)
        emf.add(U_EMRRECTANGLE_set(U_RECTL{-1, -1, 16385, 3001}));
    return emf.finish();
}

// Two self-crossing stars of `points` points each made into the clip, one after the other.
inline QByteArray selfCrossingClips(int points) {
    EmfBuilder emf;
    for (int round = 0; round < 2; ++round) {
        QVector<U_POINTL> star;
        const int step = points / 2 - 1;
        for (int i = 0; i < points; ++i) {
            const double a = 0.1 * round + 2 * M_PI * ((i * step) % points) / points;
            star.append(point32_set(96 + int(std::lround(70 * std::cos(a))),
                                    72 + int(std::lround(70 * std::sin(a)))));
        }
        emf.add(U_EMRBEGINPATH_set());
        emf.add(U_EMRPOLYGON_set(U_RECTL{0, 0, 192, 144}, uint32_t(star.size()), star.data()));
        emf.add(U_EMRENDPATH_set());
        emf.add(U_EMRSELECTCLIPPATH_set(round == 0 ? U_RGN_COPY : U_RGN_AND));
    }
    emf.brush(rgb(0, 0, 255));
    emf.add(U_EMRRECTANGLE_set(U_RECTL{0, 0, 192, 144}));
    return emf.finish();
}

// Bitmaps of 12806 x 1280 pixels in run-length 4-bit form that end at once, stretched
// again and again.
inline QByteArray runLengthExpansions(int count) {
    QVector<U_RGBQUAD> palette(16, U_RGBQUAD{0, 0, 255, 0});
    U_BITMAPINFOHEADER header = bitmapinfoheader_set(12806, 1280, 1, 4, U_BI_RLE4, 2, 0, 0, 0, 0);
    std::unique_ptr<U_BITMAPINFO, void (*)(void*)> info(bitmapinfo_set(header, palette.data()),
                                                        std::free);
    const char endOfBitmap[2] = {0, 1};
    WmfBuilder wmf(1, 1, 96);
    wmf.add(U_WMRSETWINDOWEXT_set(point16_set(96, 96)));
    for (int i = 0; i < count; ++i)
        wmf.add(U_WMRSTRETCHDIB_set(point16_set(0, 0), point16_set(96, 96), point16_set(0, 0),
                                    point16_set(12806, 1280), U_DIB_RGB_COLORS, U_SRCCOPY,
                                    info.get(), 2, endOfBitmap));
    return wmf.finish();
}

// One record of a type with 8 zero bytes, between two lines.
inline QByteArray bareRecord(uint32_t type) {
    EmfBuilder emf;
    emf.pen(rgb(0, 0, 0), 1);
    auto* record = static_cast<char*>(std::calloc(1, 16));
    std::memcpy(record, &type, 4);
    const uint32_t size = 16;
    std::memcpy(record + 4, &size, 4);
    emf.add(record);
    const U_POINTL pts[] = {{10, 10}, {100, 10}};
    emf.add(U_EMRPOLYLINE_set(U_RECTL{10, 10, 100, 10}, 2, pts));
    return emf.finish();
}

} // namespace HostileMetafiles
