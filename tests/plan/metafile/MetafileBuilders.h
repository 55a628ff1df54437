#pragma once

// Metafiles built record by record with libUEMF, so that every file says in code what it
// holds. Used by the tests and by the program that makes the fuzzing seeds.

#include <QByteArray>
#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QVector>

#include <uemf.h>
#include <uwmf.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace MetafileBuilders {

// libUEMF writes what it builds to a file; the builders read it back and remove it.
inline QString freshPath(const char* ext) {
    static int counter = 0;
    return QDir::temp().filePath(QStringLiteral("zenov2-metafile-%1-%2.%3")
                                     .arg(QCoreApplication::applicationPid())
                                     .arg(++counter)
                                     .arg(ext));
}

inline QByteArray takeFile(const QString& path) {
    QFile f(path);
    QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    f.remove();
    return bytes;
}

// An enhanced metafile on a 96 dpi reference device, so that one device unit is one image
// pixel. Width and height in pixels should be multiples of 24 for an exact frame.
class EmfBuilder {
public:
    EmfBuilder(int width = 192, int height = 144) : path_(freshPath("emf")) {
        emf_start(path_.toLocal8Bit().constData(), 1 << 16, 1 << 16, &et_);
        emf_htable_create(128, 128, &eht_);
        const U_RECTL bounds{0, 0, width - 1, height - 1};
        const U_RECTL frame{0, 0, width * 2540 / 96, height * 2540 / 96};
        add(U_EMRHEADER_set(bounds, frame, nullptr, 0, nullptr, sizel_set(960, 960),
                            sizel_set(254, 254), 0));
    }
    ~EmfBuilder() {
        if (et_)
            emf_free(&et_);
        if (eht_)
            emf_htable_free(&eht_);
    }
    EmfBuilder(const EmfBuilder&) = delete;
    EmfBuilder& operator=(const EmfBuilder&) = delete;

    void add(char* record) { emf_append(reinterpret_cast<PU_ENHMETARECORD>(record), et_, 1); }

    uint32_t pen(U_COLORREF color, int width, uint32_t style = U_PS_SOLID) {
        uint32_t ih = 0;
        add(createpen_set(&ih, eht_, logpen_set(style, point32_set(width, 0), color)));
        add(selectobject_set(ih, eht_));
        return ih;
    }
    uint32_t brush(U_COLORREF color, uint32_t style = U_BS_SOLID, int hatch = 0) {
        uint32_t ih = 0;
        add(createbrushindirect_set(&ih, eht_, logbrush_set(style, color, hatch)));
        add(selectobject_set(ih, eht_));
        return ih;
    }
    void nullPen() { add(U_EMRSELECTOBJECT_set(U_NULL_PEN)); }
    // A font of the given character height (pixels) selected at once.
    void font(int height, int escapement = 0) {
        uint16_t face[U_LF_FACESIZE] = {}; // the default face, and no stray bytes in the file
        U_LOGFONT lf = logfont_set(-height, 0, escapement, escapement, U_FW_BOLD, 0, 0, 0,
                                   U_ANSI_CHARSET, U_OUT_DEFAULT_PRECIS, U_CLIP_DEFAULT_PRECIS,
                                   U_DEFAULT_QUALITY, U_DEFAULT_PITCH, face);
        uint32_t ih = 0;
        add(extcreatefontindirectw_set(&ih, eht_, reinterpret_cast<char*>(&lf), nullptr));
        add(selectobject_set(ih, eht_));
    }
    // A UTF-16 text run at a reference point, each character advancing by `advance`.
    void text(int x, int y, const QString& s, int advance) {
        QVector<uint16_t> chars;
        for (QChar c : s)
            chars.append(c.unicode());
        chars.append(0);
        QVector<uint32_t> dx(s.size(), uint32_t(advance));
        char* et = emrtext_set(point32_set(x, y), uint32_t(s.size()), 2, chars.data(), U_ETO_NONE,
                               U_RECTL{0, 0, -1, -1}, dx.data());
        add(U_EMREXTTEXTOUTW_set(U_RECTL{0, 0, -1, -1}, U_GM_COMPATIBLE, 1, 1,
                                 reinterpret_cast<PU_EMRTEXT>(et)));
        std::free(et);
    }
    EMFHANDLES* handles() { return eht_; }

    QByteArray finish() {
        add(U_EMREOF_set(0, nullptr, et_));
        emf_finish(et_, eht_);
        emf_free(&et_);
        emf_htable_free(&eht_);
        et_ = nullptr;
        eht_ = nullptr;
        return takeFile(path_);
    }

private:
    QString path_;
    EMFTRACK* et_ = nullptr;
    EMFHANDLES* eht_ = nullptr;
};

// A Windows metafile, placeable when inchSize is given (units per inch = dpi).
class WmfBuilder {
public:
    WmfBuilder(double inchWidth, double inchHeight, unsigned dpi) : path_(freshPath("wmf")) {
        start();
        U_PAIRF size{float(inchWidth), float(inchHeight)};
        wmf_header_append(reinterpret_cast<U_METARECORD*>(U_WMRHEADER_set(&size, dpi)), wt_, 1);
    }
    // Plain metafile: no placeable header.
    WmfBuilder() : path_(freshPath("wmf")) {
        start();
        wmf_header_append(reinterpret_cast<U_METARECORD*>(U_WMRHEADER_set(nullptr, 0)), wt_, 1);
    }
    ~WmfBuilder() {
        if (wt_)
            wmf_free(&wt_);
        if (wht_)
            wmf_htable_free(&wht_);
    }
    WmfBuilder(const WmfBuilder&) = delete;
    WmfBuilder& operator=(const WmfBuilder&) = delete;

    void add(char* record) { wmf_append(reinterpret_cast<U_METARECORD*>(record), wt_, 1); }
    WMFHANDLES* handles() { return wht_; }

    uint32_t pen(U_COLORREF color, int width, uint16_t style = U_PS_SOLID) {
        uint32_t ih = 0;
        add(wcreatepenindirect_set(&ih, wht_, U_PEN_set(style, uint16_t(width), color)));
        add(wselectobject_set(ih, wht_));
        return ih;
    }
    uint32_t brush(U_COLORREF color, uint16_t style = U_BS_SOLID, uint16_t hatch = 0) {
        uint32_t ih = 0;
        add(wcreatebrushindirect_set(&ih, wht_, U_WLOGBRUSH_set(style, color, hatch)));
        add(wselectobject_set(ih, wht_));
        return ih;
    }

    QByteArray finish() {
        add(U_WMREOF_set());
        wmf_finish(wt_);
        wmf_free(&wt_);
        wmf_htable_free(&wht_);
        wt_ = nullptr;
        wht_ = nullptr;
        return takeFile(path_);
    }

private:
    void start() {
        wmf_start(path_.toLocal8Bit().constData(), 1 << 16, 1 << 16, &wt_);
        wmf_htable_create(128, 128, &wht_);
    }
    QString path_;
    WMFTRACK* wt_ = nullptr;
    WMFHANDLES* wht_ = nullptr;
};

inline U_COLORREF rgb(int r, int g, int b) {
    return colorref3_set(uint8_t(r), uint8_t(g), uint8_t(b));
}

// A 24-bit bottom-up DIB of 8 x 8 pixels in four coloured quadrants: red top left, green
// top right, blue bottom left, yellow bottom right.
struct QuadrantDib {
    static constexpr int Side = 8;
    U_BITMAPINFOHEADER header =
        bitmapinfoheader_set(Side, Side, 1, 24, U_BI_RGB, 0, 3780, 3780, 0, 0);
    QByteArray bits;
    QuadrantDib() {
        const int stride = Side * 3; // already a multiple of four
        bits.resize(stride * Side);
        for (int row = 0; row < Side; ++row) { // storage row 0 is the bottom line
            const bool top = row >= Side / 2;
            for (int x = 0; x < Side; ++x) {
                const bool left = x < Side / 2;
                QColor c = top ? (left ? Qt::red : Qt::green) : (left ? Qt::blue : Qt::yellow);
                char* p = bits.data() + row * stride + x * 3;
                p[0] = char(c.blue());
                p[1] = char(c.green());
                p[2] = char(c.red());
            }
        }
    }
    using InfoPtr = std::unique_ptr<U_BITMAPINFO, void (*)(void*)>;
    InfoPtr info() { return InfoPtr(bitmapinfo_set(header, nullptr), std::free); }
};

} // namespace MetafileBuilders
