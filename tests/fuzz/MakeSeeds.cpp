// Writes the seed corpora and crash cases of the harnesses:  fuzz_seeds <tests/fuzz folder>
// The metafiles are built record by record with libUEMF, the pictures by Qt's writers and
// the texts from the lines below.

#include "HostileMetafiles.h"
#include "MetafileBuilders.h"
#include "platform/Cp932.h"
#include "support/HostilePictures.h"
#include "support/PictureFixtures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>

#include <cstdio>

using namespace MetafileBuilders;

namespace {

QString root;
int written = 0;

void save(const QString& harness, const char* folder, const QString& name,
          const QByteArray& bytes) {
    const QString dir = root + u'/' + harness + u'/' + QLatin1String(folder);
    QDir().mkpath(dir);
    QFile f(dir + u'/' + name);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
        std::exit(1);
    }
    ++written;
}

// The bitmaps' own form: header with colour table, then the bits.
QByteArray packedDib(const U_BITMAPINFOHEADER& header, const QVector<U_RGBQUAD>& palette,
                     const QByteArray& bits) {
    QByteArray b(reinterpret_cast<const char*>(&header), sizeof header);
    b.append(reinterpret_cast<const char*>(palette.constData()),
             qsizetype(palette.size() * sizeof(U_RGBQUAD)));
    return b + bits;
}

QByteArray imageFile(const char* format) {
    QImage img(16, 12, QImage::Format_RGB32);
    img.fill(Qt::yellow);
    QPainter(&img).fillRect(0, 0, 8, 6, Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, format);
    return bytes;
}

QVector<U_RGBQUAD> greyPalette(int n) {
    QVector<U_RGBQUAD> p;
    for (int i = 0; i < n; ++i) {
        const uint8_t g = uint8_t(n > 1 ? i * 255 / (n - 1) : 0);
        p.append(U_RGBQUAD{g, g, g, 0});
    }
    return p;
}

// Form byte and header length before the bitmap, as the bitmap harness reads them.
QByteArray dibInput(const QByteArray& info, const QByteArray& bits, quint8 form = 0) {
    QByteArray b;
    b.append(char(form));
    b.append(char(info.size() & 0xFF));
    b.append(char(info.size() >> 8));
    return b + info + bits;
}

QByteArray infoOf(const U_BITMAPINFOHEADER& header, const QVector<U_RGBQUAD>& palette) {
    return packedDib(header, palette, {});
}

QByteArray plainWmf() {
    WmfBuilder wmf;
    wmf.add(U_WMRSETWINDOWORG_set(point16_set(-50, -50)));
    wmf.add(U_WMRSETWINDOWEXT_set(point16_set(200, 150)));
    wmf.pen(rgb(0, 0, 0), 2);
    const U_POINT16 pts[] = {{0, 0}, {100, 80}, {-40, 90}};
    wmf.add(U_WMRPOLYGON_set(3, pts));
    return wmf.finish();
}

QByteArray plainEmf() {
    EmfBuilder emf;
    emf.pen(rgb(0, 0, 255), 2);
    emf.brush(rgb(255, 200, 0));
    emf.add(U_EMRRECTANGLE_set(U_RECTL{10, 10, 120, 90}));
    return emf.finish();
}

QByteArray cp932Lines(const QStringList& lines) {
    QByteArray b;
    for (const QString& line : lines)
        b += Cp932::encode(line) + "\r\n";
    return b;
}

void dibSeeds() {
    const QString h = QStringLiteral("MetafileDib");
    auto header = [](int w, int hgt, int bits, uint32_t compression, uint32_t colours = 0) {
        return bitmapinfoheader_set(w, hgt, 1, uint16_t(bits), compression, 0, 3780, 3780, colours,
                                    0);
    };
    // Palette depths bottom-up; the deeper ones top-down and asking for two scan lines.
    for (int bits : {1, 4, 8, 16, 24, 32}) {
        const bool indexed = bits <= 8;
        QByteArray px;
        const int stride = ((5 * bits + 31) / 32) * 4;
        for (int i = 0; i < stride * 3; ++i)
            px.append(char(i * 37));
        const QByteArray info = infoOf(header(5, indexed ? 3 : -3, bits, U_BI_RGB),
                                       indexed ? greyPalette(1 << bits) : QVector<U_RGBQUAD>());
        save(h, "corpus", QStringLiteral("rgb%1.bin").arg(bits),
             dibInput(info, px, indexed ? 0 : 1 << 2));
    }
    {
        QByteArray masks;
        for (quint32 m : {0xF800u, 0x07E0u, 0x001Fu})
            masks.append(reinterpret_cast<const char*>(&m), 4);
        save(
            h, "corpus", QStringLiteral("bitfields16.bin"),
            dibInput(infoOf(header(4, 2, 16, U_BI_BITFIELDS), {}) + masks, QByteArray(16, '\x5A')));
    }
    {
        // runs, an absolute run, a delta, end of line, end of bitmap
        const char rle8[] = {3, 1, 0, 3, 2, 3, 4, 0, 0, 2, 1, 1, 2, 5, 0, 0, 4, 7, 0, 1};
        save(h, "corpus", QStringLiteral("rle8.bin"),
             dibInput(infoOf(header(8, 4, 8, U_BI_RLE8), greyPalette(256)),
                      QByteArray(rle8, sizeof rle8)));
        const char rle4[] = {5, 0x12, 0, 4, 0x34, 0x56, 0, 0, 3, 0x7F, 0, 1};
        save(h, "corpus", QStringLiteral("rle4.bin"),
             dibInput(infoOf(header(8, 2, 4, U_BI_RLE4), greyPalette(16)),
                      QByteArray(rle4, sizeof rle4)));
    }
    {
        // the core header of 12 bytes with a three-byte colour table, packed
        QByteArray core;
        const quint32 size = 12;
        const quint16 w = 4, hgt = 2, planes = 1, bits = 1;
        core.append(reinterpret_cast<const char*>(&size), 4);
        for (quint16 v : {w, hgt, planes, bits})
            core.append(reinterpret_cast<const char*>(&v), 2);
        core.append("\x00\x00\x00\xFF\xFF\xFF", 6);
        core.append(QByteArray(8, '\xA5'));
        save(h, "corpus", QStringLiteral("core-packed.bin"), QByteArray(1, char(2)) + core);
    }
    save(h, "corpus", QStringLiteral("png.bin"),
         dibInput(infoOf(header(16, 12, 0, U_BI_PNG), {}), imageFile("PNG")));
    save(h, "corpus", QStringLiteral("jpeg.bin"),
         dibInput(infoOf(header(16, 12, 0, U_BI_JPEG), {}), imageFile("JPEG")));

    const QByteArray svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
        "width=\"8\" height=\"8\"><image xlink:href=\"/etc/hostname\" width=\"8\" height=\"8\"/>"
        "</svg>";
    save(h, "crashes", QStringLiteral("svg-as-png.bin"),
         dibInput(infoOf(header(8, 8, 0, U_BI_PNG), {}), svg));
    const char endOfBitmap[] = {0, 1};
    save(h, "crashes", QStringLiteral("rle8-7000-square.bin"),
         dibInput(infoOf(header(7000, 7000, 8, U_BI_RLE8), greyPalette(256)),
                  QByteArray(endOfBitmap, 2)));
}

void emfSeeds() {
    const QString h = QStringLiteral("EmfPlayer");
    {
        EmfBuilder emf;
        emf.pen(rgb(255, 0, 0), 3);
        emf.brush(rgb(0, 0, 255), U_BS_HATCHED, U_HS_CROSS);
        emf.add(U_EMRSAVEDC_set());
        emf.add(U_EMRINTERSECTCLIPRECT_set(U_RECTL{5, 5, 180, 130}));
        const U_POINTL line[] = {{10, 10}, {100, 10}, {100, 80}};
        emf.add(U_EMRPOLYLINE_set(U_RECTL{10, 10, 100, 80}, 3, line));
        const U_POINT16 tri[] = {{20, 20}, {120, 20}, {120, 100}};
        emf.add(U_EMRPOLYGON16_set(U_RECTL{20, 20, 120, 100}, 3, tri));
        const uint32_t counts[] = {2, 2};
        const U_POINTL lines[] = {{0, 0}, {50, 50}, {60, 0}, {0, 60}};
        emf.add(U_EMRPOLYPOLYLINE_set(U_RECTL{0, 0, 60, 60}, 2, counts, 4, lines));
        emf.add(U_EMRARC_set(U_RECTL{10, 10, 90, 90}, point32_set(90, 50), point32_set(10, 50)));
        emf.add(
            U_EMRPIE_set(U_RECTL{100, 10, 180, 90}, point32_set(180, 50), point32_set(140, 10)));
        emf.add(U_EMRELLIPSE_set(U_RECTL{30, 90, 90, 130}));
        emf.add(U_EMRRESTOREDC_set(-1));
        emf.font(20);
        emf.text(30, 30, QStringLiteral("方位AB"), 14);
        save(h, "corpus", QStringLiteral("shapes.emf"), emf.finish());
    }
    {
        QuadrantDib dib;
        EmfBuilder emf;
        emf.add(U_EMRSTRETCHDIBITS_set(U_RECTL{0, 0, 0, 0}, point32_set(10, 10),
                                       point32_set(64, 64), point32_set(0, 0), point32_set(8, 8),
                                       U_DIB_RGB_COLORS, U_SRCCOPY, dib.info().get(),
                                       uint32_t(dib.bits.size()), dib.bits.data()));
        emf.add(U_EMRBITBLT_set(U_RECTL{0, 0, 0, 0}, point32_set(100, 10), point32_set(8, 8),
                                point32_set(0, 0), xform_set(1, 0, 0, 1, 0, 0), rgb(255, 255, 255),
                                U_DIB_RGB_COLORS, U_SRCCOPY, dib.info().get(),
                                uint32_t(dib.bits.size()), dib.bits.data()));
        emf.add(U_EMRSETDIBITSTODEVICE_set(
            U_RECTL{0, 0, 0, 0}, point32_set(120, 60), point32_set(0, 0), point32_set(8, 8),
            U_DIB_RGB_COLORS, 0, 8, dib.info().get(), uint32_t(dib.bits.size()), dib.bits.data()));
        uint32_t ih = 0;
        emf.add(createdibpatternbrushpt_set(&ih, emf.handles(), U_DIB_RGB_COLORS, dib.info().get(),
                                            uint32_t(dib.bits.size()), dib.bits.data()));
        emf.add(selectobject_set(ih, emf.handles()));
        emf.add(U_EMRRECTANGLE_set(U_RECTL{20, 90, 180, 140}));
        save(h, "corpus", QStringLiteral("bitmaps.emf"), emf.finish());
    }
    {
        EmfBuilder emf;
        emf.add(U_EMRSETMAPMODE_set(U_MM_ANISOTROPIC));
        emf.add(U_EMRSETWINDOWEXTEX_set(sizel_set(1000, 1000)));
        emf.add(U_EMRSETVIEWPORTEXTEX_set(sizel_set(192, -144)));
        emf.add(U_EMRSETVIEWPORTORGEX_set(point32_set(0, 144)));
        emf.add(U_EMRSETWORLDTRANSFORM_set(xform_set(0.9f, 0.1f, -0.1f, 0.9f, 20, 0)));
        emf.pen(rgb(0, 128, 0), 20);
        emf.brush(rgb(255, 200, 0));
        emf.add(U_EMRBEGINPATH_set());
        const U_POINTL pts[] = {{100, 100}, {900, 100}, {500, 900}};
        emf.add(U_EMRPOLYGON_set(U_RECTL{100, 100, 900, 900}, 3, pts));
        emf.add(U_EMRENDPATH_set());
        emf.add(U_EMRSELECTCLIPPATH_set(U_RGN_COPY));
        U_RECTL rects[] = {{0, 0, 96, 72}, {96, 72, 192, 144}};
        std::unique_ptr<U_RGNDATA, void (*)(void*)> rgn(
            rgndata_set(rgndataheader_set(2, U_RECTL{0, 0, 192, 144}), rects), std::free);
        emf.add(U_EMREXTSELECTCLIPRGN_set(U_RGN_OR, rgn.get()));
        emf.add(U_EMRRECTANGLE_set(U_RECTL{0, 0, 1000, 1000}));
        save(h, "corpus", QStringLiteral("mapping-and-clips.emf"), emf.finish());
    }
    save(h, "crashes", QStringLiteral("empty-frame-bounds-near-limit.emf"),
         HostileMetafiles::emptyFrameBoundsNearLimit());
    save(h, "crashes", QStringLiteral("svg-as-png.emf"),
         HostileMetafiles::svgPretendingToBePng(QStringLiteral("/etc/hostname")));
    save(h, "crashes", QStringLiteral("giant-pattern-brushes.emf"),
         HostileMetafiles::giantPatternBrushes(20));
    save(h, "crashes", QStringLiteral("full-frame-fills.emf"),
         HostileMetafiles::fullFrameFills(600));
    save(h, "crashes", QStringLiteral("self-crossing-clips.emf"),
         HostileMetafiles::selfCrossingClips(501));
    save(h, "crashes", QStringLiteral("unchecked-record.emf"),
         HostileMetafiles::bareRecord(U_EMR_EXTESCAPE));
}

void wmfSeeds() {
    const QString h = QStringLiteral("WmfPlayer");
    {
        WmfBuilder wmf(2, 1.5, 1440);
        wmf.add(U_WMRSETWINDOWEXT_set(point16_set(2880, 2160)));
        wmf.pen(rgb(255, 0, 0), 45);
        wmf.brush(rgb(0, 0, 255), U_BS_HATCHED, U_HS_DIAGCROSS);
        const U_POINT16 line[] = {{150, 150}, {1500, 150}, {1500, 1200}};
        wmf.add(U_WMRPOLYLINE_set(3, line));
        const uint16_t counts[] = {3, 3};
        const U_POINT16 polys[] = {{100, 1300},  {900, 1300},  {500, 2000},
                                   {1000, 1300}, {1800, 1300}, {1400, 2000}};
        wmf.add(U_WMRPOLYPOLYGON_set(2, counts, polys));
        wmf.add(U_WMRSAVEDC_set());
        wmf.add(U_WMRINTERSECTCLIPRECT_set(
            U_RECT16_set(point16_set(100, 100), point16_set(2700, 2000))));
        wmf.add(U_WMRELLIPSE_set(U_RECT16_set(point16_set(1900, 200), point16_set(2700, 900))));
        wmf.add(U_WMRARC_set(point16_set(2700, 1500), point16_set(1900, 1500),
                             U_RECT16_set(point16_set(1900, 1100), point16_set(2700, 1900))));
        wmf.add(U_WMRRESTOREDC_set(-1));
        uint32_t ih = 0;
        char face[] = "IPAGothic";
        wmf.add(wcreatefontindirect_set(
            &ih, wmf.handles(),
            U_FONT_set(-200, 0, 0, 0, 700, 0, 0, 0, U_SHIFTJIS_CHARSET, 0, 0, 0, 0, face)));
        wmf.add(wselectobject_set(ih, wmf.handles()));
        char text[] = "\x95\xfb\x88\xca AB"; // 方位 AB in code page 932
        wmf.add(U_WMRTEXTOUT_set(point16_set(200, 400), text));
        save(h, "corpus", QStringLiteral("shapes.wmf"), wmf.finish());
    }
    {
        QuadrantDib dib;
        WmfBuilder wmf(1, 1, 96);
        wmf.add(U_WMRSETWINDOWEXT_set(point16_set(96, 96)));
        wmf.add(U_WMRSTRETCHDIB_set(point16_set(4, 4), point16_set(40, 40), point16_set(0, 0),
                                    point16_set(8, 8), U_DIB_RGB_COLORS, U_SRCCOPY,
                                    dib.info().get(), uint32_t(dib.bits.size()), dib.bits.data()));
        wmf.add(U_WMRDIBSTRETCHBLT_set(point16_set(50, 4), point16_set(40, 40), point16_set(0, 0),
                                       point16_set(8, 8), U_SRCCOPY, dib.info().get(),
                                       uint32_t(dib.bits.size()), dib.bits.data()));
        // A pen takes slot 0 and gives it back, so that the table has room for the brush,
        // which the builders cannot enter in it.
        uint32_t ih = wmf.pen(rgb(0, 0, 0), 1);
        wmf.add(wdeleteobject_set(&ih, wmf.handles()));
        wmf.add(U_WMRDIBCREATEPATTERNBRUSH_set(U_BS_DIBPATTERNPT, U_DIB_RGB_COLORS,
                                               dib.info().get(), uint32_t(dib.bits.size()),
                                               dib.bits.data(), nullptr));
        wmf.add(U_WMRSELECTOBJECT_set(0));
        wmf.add(U_WMRRECTANGLE_set(U_RECT16_set(point16_set(4, 50), point16_set(90, 90))));
        save(h, "corpus", QStringLiteral("bitmaps.wmf"), wmf.finish());
    }
    save(h, "corpus", QStringLiteral("plain.wmf"), plainWmf());
    save(h, "crashes", QStringLiteral("run-length-expansions.wmf"),
         HostileMetafiles::runLengthExpansions(300));
}

void textSeeds() {
    const QString magic = QStringLiteral("**********SEN_DAtTA FILE");
    save(QStringLiteral("SenFile"), "corpus", QStringLiteral("table.sen"),
         cp932Lines({magic, QStringLiteral("No,角度,ラベル1,ラベル2,色,"),
                     QStringLiteral("1,0,北,N,$00FF0000,"), QStringLiteral("2,45.5,北東,NE,255,"),
                     QStringLiteral("3,-90,西,,,")}));
    // Short rows, a lone LF and a missing final line end.
    save(QStringLiteral("SenFile"), "corpus", QStringLiteral("ragged.sen"),
         Cp932::encode(magic + QStringLiteral("\r\nNo,角度\n1,10,a,b,c,d,e,\r\n2")));

    const QString h = QStringLiteral("DeclinationFile");
    save(h, "corpus", QStringLiteral("places.dat"),
         cp932Lines({QStringLiteral("東京/-7.0"), QStringLiteral("大阪/-7.3"),
                     QStringLiteral("札幌/-9.2")}));
    // No slash, an empty entry, a second slash, a duplicate.
    save(h, "corpus", QStringLiteral("odd-entries.dat"),
         cp932Lines({QStringLiteral("-5.5"), QString(), QStringLiteral("a/b/c"),
                     QStringLiteral("東京/-7.0"), QStringLiteral("東京/-7.0")}));
    save(h, "corpus", QStringLiteral("not-cp932.dat"), QByteArray("\xE6\x9D\xB1/-7.0\r\n\x81"));

    save(QStringLiteral("SettingsStore"), "corpus", QStringLiteral("sections.txt"),
         QByteArray("ZENOV2 SETTINGS 1\n\n[Software\\Tessel\\ZenoV2\\CPS]\n\"Left\"=\"120\"\n"
                    "\"Caption\"=\"\xE6\x96\xB9\xE4\xBD\x8D \\\"a\\\\b\\\"\\r\\n\\t\"\n\n"
                    "[Software\\Tessel\\ZenoV2\\Fuzz]\n; a comment\n\"value\"=\"old\"\n"));
    save(QStringLiteral("SettingsStore"), "corpus", QStringLiteral("torn.txt"),
         QByteArray("ZENOV2 SETTINGS 1\n\n[Software\\Tessel\\ZenoV2\\CPS]\n\"Left\"=\"12"));

    // The first byte 0: bytes to decode; 1: UTF-16 text to encode.
    // NEC and IBM rows that share characters.
    save(QStringLiteral("Cp932"), "corpus", QStringLiteral("mixed.bin"),
         QByteArray(1, '\0') + Cp932::encode(QStringLiteral("方位ｱｲｳ①Ⅹ纊～－\\abc")));
    save(QStringLiteral("Cp932"), "corpus", QStringLiteral("ibm-rows.bin"),
         QByteArray("\0\xFA\x40\xFA\x55\xED\x40\x87\x90\x81\x60", 11));

    {
        const QString text = QStringLiteral("方位−～¢€😀");
        save(QStringLiteral("Cp932"), "corpus", QStringLiteral("utf16.bin"),
             QByteArray(1, '\1') +
                 QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));
    }

    save(QStringLiteral("TextFile"), "corpus", QStringLiteral("line-ends.txt"),
         Cp932::encode(QStringLiteral("一行目\r\n二行目\rthree\n\r\nlast")));
    save(QStringLiteral("TextFile"), "corpus", QStringLiteral("invalid.txt"),
         QByteArray("ok\r\n\x82\r\n\xFF\x81"));

    int n = 0;
    for (const char* text : {"123", " -2147483648\t", "$FFFFFFFF", "-0x7fffffff", "+0012", "1.5e3",
                             "-.25", "1e-4950", "1.7976931348623157e308", "0.", "12abc",
                             "\u2212"
                             "5"})
        save(QStringLiteral("NumberText"), "corpus", QStringLiteral("text%1.txt").arg(++n),
             QByteArray(text));

    // Settings bytes, then operations: 16 * d + 12..15 a digit d, 0 point, 1 minus,
    // 2 backspace, 3 select all, 5 undo, 7 paste (length, text), 9 Text write, 10 leave.
    const auto digit = [](int d) { return char(16 * d + 12); };
    const QByteArray typing = QByteArray("\x09\x03\x03", 3) + digit(1) + digit(2) + '\0' +
                              digit(5) + '\1' + '\2' + '\3' + digit(7) + '\5' + '\5';
    save(QStringLiteral("NumericEditModel"), "corpus", QStringLiteral("typing.bin"), typing);
    save(QStringLiteral("NumericEditModel"), "corpus", QStringLiteral("no-integer-digits.bin"),
         QByteArray("\x00\x02\x05", 3) + '\0' + digit(5) + '\2' + '\2' + '\1' + '\x0A' + '\x09' +
             '\x03' + QByteArray("0.5"));
    save(QStringLiteral("NumericEditModel"), "corpus", QStringLiteral("paste.bin"),
         QByteArray("\x03\x01\x1E", 3) + '\x07' + '\x0B' + QByteArray("\xEF\xBC\x91,234.5678") +
             '\x03' + '\x08' + '\x05' + '\x01' + '\x0A');
}

void pictureSeeds() {
    const QString h = QStringLiteral("PictureReader");
    QImage img(16, 12, QImage::Format_ARGB32);
    img.fill(QColor(0, 128, 0, 200));
    QPainter(&img).fillRect(0, 0, 8, 6, Qt::blue);
    const auto encoded = [&](const QImage& image, const char* format) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        return bytes;
    };
    // The first byte is the extension: 0 .bmp, 1 .ico, 2 .wmf, 3 .emf.
    save(h, "corpus", QStringLiteral("picture.bmp"),
         '\0' + encoded(img.convertToFormat(QImage::Format_RGB32), "BMP"));
    save(h, "corpus", QStringLiteral("indexed.bmp"),
         '\0' + encoded(img.convertToFormat(QImage::Format_Indexed8), "BMP"));
    save(h, "corpus", QStringLiteral("icon.ico"), '\1' + encoded(img, "ICO"));
    save(h, "corpus", QStringLiteral("plain.wmf"), '\2' + plainWmf());
    save(h, "corpus", QStringLiteral("plain.emf"), '\3' + plainEmf());

    // 4 .png, 5 .jpg, 6 .gif, 7 .tif, 8 .webp, 9 .svg, 10 .pdf; 21 is the second PDF page.
    using namespace PictureFixtures;
    const QImage plan = halves({24, 16}, Qt::red, Qt::blue);
    save(h, "corpus", QStringLiteral("picture.png"), '\4' + encoded(img, "png"));
    save(h, "corpus", QStringLiteral("sideways.jpg"), '\5' + jpegWithOrientation(plan, 6));
    save(h, "corpus", QStringLiteral("frames.gif"), '\6' + gif({6, 4}, {Qt::red, Qt::blue}));
    save(h, "corpus", QStringLiteral("scan.tif"), '\7' + encoded(plan, "tiff"));
    save(h, "corpus", QStringLiteral("picture.webp"), '\x08' + encoded(plan, "webp"));
    const QString embedded = QString::fromLatin1(encoded(plan, "png").toBase64());
    save(h, "corpus", QStringLiteral("drawing.svg"),
         '\x09' +
             svg({24, 16}, "<rect width=\"12\" height=\"16\" fill=\"red\"/>"
                           "<image width=\"8\" height=\"8\" xlink:href=\"data:image/png;base64," +
                               embedded +
                               "\"/><image width=\"8\" height=\"8\" xlink:href=\"input.png\"/>"));
    const QByteArray twoPages = pdf({{QSizeF(36, 24), Qt::blue}, {QSizeF(24, 36), Qt::red}});
    save(h, "corpus", QStringLiteral("plan.pdf"), '\x0A' + twoPages);
    save(h, "corpus", QStringLiteral("second-page.pdf"), char(21) + twoPages);

    // Files that once hung a reader, swamped it or were drawn though cut short.
    using namespace HostilePictures;
    save(h, "crashes", QStringLiteral("looping-page-tree.bin"), '\x0A' + loopingPdf());
    save(h, "crashes", QStringLiteral("webp-one-colour-at-limit.bin"),
         '\x08' + oneColourWebp({16000, 12500}));
    save(h, "crashes", QStringLiteral("gif-few-bytes-at-limit.bin"),
         '\x06' + tinyGif({20000, 10000}));
    save(h, "crashes", QStringLiteral("rle-bitmap-at-limit.bin"),
         '\0' + runLengthBitmap({20000, 10000}, QByteArray("\0\x01", 2)));
    save(h, "crashes", QStringLiteral("gif-short-frame.bin"), '\x06' + gifWithShortFrame());
    save(h, "crashes", QStringLiteral("jpeg-short-data.bin"), '\x05' + jpegWithShortData());
    save(h, "crashes", QStringLiteral("rle-bitmap-without-data.bin"),
         '\0' + runLengthBitmap({300, 200}, {}));
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv); // the JPEG and PNG writers
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds <tests/fuzz folder>\n");
        return 2;
    }
    root = QString::fromLocal8Bit(argv[1]);
    dibSeeds();
    emfSeeds();
    wmfSeeds();
    textSeeds();
    pictureSeeds();
    std::printf("%d files written under %s\n", written, argv[1]);
    return 0;
}
