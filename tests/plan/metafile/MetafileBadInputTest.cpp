/*
 * Feeds MetafilePlayer::render damaged and hostile EMF and WMF files and checks that each one ends
 * either in a picture or in a message, never both and never neither. Most bad files start from a
 * small valid file made by EmfBuilder or WmfBuilder. The test finds one record with emfRecord or
 * wmfRecord, then overwrites a single field in place with setU32 or setU16, at an offset fixed by
 * the record layout. Parameterised suites pair each change with its exact MetafileError text.
 * Further tests cover the size caps, a sweep that overwrites every word, time limits on hostile
 * files, embedded bitmap formats, and silence on the standard streams.
 */
#include "HostileMetafiles.h"
#include "MetafileFixtures.h"

#include "plan/metafile/MetafileError.h"
#include "plan/metafile/MetafilePlayer.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include <unistd.h>

using namespace MetafileFixtures;

namespace {

// Reads four bytes at any offset through memcpy, so unaligned offsets are fine. The caller must
// keep at + 4 within the array.
quint32 u32(const QByteArray& b, qsizetype at) {
    quint32 v;
    std::memcpy(&v, b.constData() + at, 4);
    return v;
}
void setU32(QByteArray& b, qsizetype at, quint32 v) {
    std::memcpy(b.data() + at, &v, 4);
}
void setU16(QByteArray& b, qsizetype at, quint16 v) {
    std::memcpy(b.data() + at, &v, 2);
}

// Offset of the first EMF record of a type.
qsizetype emfRecord(const QByteArray& b, quint32 type) {
    // Each EMF record begins with a 32-bit type followed by a 32-bit byte size, so adding the size
    // steps to the next record.
    for (qsizetype off = 0; off + 8 <= b.size(); off += u32(b, off + 4)) {
        if (u32(b, off) == type)
            return off;
        // A zero size would make the loop revisit the same offset forever.
        if (u32(b, off + 4) == 0)
            break;
    }
    // Marks the test failed and returns 0. The caller's edit then lands in the file header rather
    // than aborting the test.
    ADD_FAILURE() << "no record of type " << type;
    return 0;
}

// Offset of the first WMF record with a function number (placeable files only).
qsizetype wmfRecord(const QByteArray& b, quint16 function) {
    // Starts after the 22-byte placeable header and the 18-byte standard header. WMF record sizes
    // count 16-bit words, so they are doubled to get bytes.
    for (qsizetype off = 22 + 18; off + 6 <= b.size(); off += 2 * qsizetype(u32(b, off))) {
        quint16 f;
        // The 16-bit function number follows the 32-bit size field, at offset 4 in the record.
        std::memcpy(&f, b.constData() + off + 4, 2);
        if (f == function)
            return off;
        if (u32(b, off) == 0)
            break;
    }
    ADD_FAILURE() << "no record with function " << function;
    return 0;
}

QByteArray polylineEmf() {
    EmfBuilder emf;
    emf.pen(rgb(255, 0, 0), 3);
    const U_POINTL pts[] = {{10, 10}, {100, 10}, {100, 80}};
    emf.add(U_EMRPOLYLINE_set(U_RECTL{10, 10, 100, 80}, 3, pts));
    return emf.finish();
}

QByteArray bitmapEmf() {
    QuadrantDib dib;
    EmfBuilder emf;
    emf.add(U_EMRSTRETCHDIBITS_set(U_RECTL{0, 0, 0, 0}, point32_set(10, 10), point32_set(64, 64),
                                   point32_set(0, 0), point32_set(8, 8), U_DIB_RGB_COLORS,
                                   U_SRCCOPY, dib.info().get(), uint32_t(dib.bits.size()),
                                   dib.bits.data()));
    return emf.finish();
}

QByteArray polylineWmf() {
    WmfBuilder wmf(2, 1.5, 1440);
    wmf.add(U_WMRSETWINDOWEXT_set(point16_set(2880, 2160)));
    wmf.pen(rgb(255, 0, 0), 45);
    const U_POINT16 pts[] = {{150, 150}, {1500, 150}, {1500, 1200}};
    wmf.add(U_WMRPOLYLINE_set(3, pts));
    return wmf.finish();
}

} // namespace

// One damaged file and the exact error text it must produce. name becomes the gtest case name.
struct BadCase {
    const char* name;
    std::function<QByteArray()> bytes;
    QString message;
};

class MetafileBadInput : public testing::TestWithParam<BadCase> {};

TEST_P(MetafileBadInput, EndsInTheMessageWithoutAPicture) {
    // bytes() is called inside the test, so every case builds its file afresh.
    const MetafilePlayer::Result r = MetafilePlayer::render(GetParam().bytes());
    EXPECT_TRUE(r.image.isNull());
    EXPECT_EQ(r.error, GetParam().message) << r.error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MetafileBadInput,
    testing::Values(BadCase{"Empty", [] { return QByteArray(); }, MetafileError::notMetafile()},
                    BadCase{"NotAMetafile",
                            [] { return QByteArray("GIF89a this is no metafile at all"); },
                            MetafileError::notMetafile()},
                    BadCase{"EmfCutShort",
                            [] {
                                QByteArray b = polylineEmf();
                                // Keeps just over half the bytes, so the records the header
                                // promises run past the end of the data.
                                b.truncate(b.size() / 2 + 2);
                                return b;
                            },
                            MetafileError::truncated()},
                    BadCase{"EmfWithoutEndRecord",
                            [] {
                                QByteArray b = polylineEmf();
                                // Cuts at the EOF record, dropping it and everything after it.
                                b.truncate(emfRecord(b, U_EMR_EOF));
                                return b;
                            },
                            MetafileError::truncated()},
                    BadCase{"EmfRecordSizeBeyondTheFile",
                            [] {
                                QByteArray b = polylineEmf();
                                // The polyline's size field, at offset 4, now claims about 2 GiB.
                                // For an EMF this must be reported as corrupt, whereas the WMF
                                // case below expects truncated.
                                setU32(b, emfRecord(b, U_EMR_POLYLINE) + 4, 0x7FFFFFF0);
                                return b;
                            },
                            MetafileError::corrupt()},
                    BadCase{"EmfRecordSizeTooSmall",
                            [] {
                                QByteArray b = polylineEmf();
                                // A size of 4 is smaller than the 8-byte type and size prefix
                                // every record has.
                                setU32(b, emfRecord(b, U_EMR_POLYLINE) + 4, 4);
                                return b;
                            },
                            MetafileError::corrupt()},
                    BadCase{"EmfRecordSizeZero",
                            [] {
                                QByteArray b = polylineEmf();
                                setU32(b, emfRecord(b, U_EMR_POLYLINE) + 4, 0);
                                return b;
                            },
                            MetafileError::corrupt()},
                    BadCase{"EmfPointCountBeyondTheRecord",
                            [] {
                                QByteArray b = polylineEmf();
                                // Offset 24 is the point count, after type, size and the 16-byte
                                // bounds. 100000000 points at 8 bytes each would need 800 MB
                                // inside a record of a few dozen bytes.
                                setU32(b, emfRecord(b, U_EMR_POLYLINE) + 24, 100000000);
                                return b;
                            },
                            MetafileError::corrupt()},
                    BadCase{"EmfSelectsAHandleOutOfRange",
                            [] {
                                QByteArray b = polylineEmf();
                                // Offset 8 is the object index of the select record, set far past
                                // any handle this small file creates.
                                setU32(b, emfRecord(b, U_EMR_SELECTOBJECT) + 8, 5000);
                                return b;
                            },
                            MetafileError::badHandle()},
                    BadCase{"EmfCreatesBeyondItsHandleTable",
                            [] {
                                QByteArray b = polylineEmf();
                                // Offset 56 of the EMF header is its 16-bit handle count. The
                                // builder's pen creation then has no slot to go into.
                                setU16(b, 56, 1); // room for no object at all
                                return b;
                            },
                            MetafileError::badHandle()},
                    BadCase{"EmfBitmapOffsetOutsideTheRecord",
                            [] {
                                QByteArray b = bitmapEmf();
                                // Offset 56 of the stretch record holds the offset of the pixel
                                // bits, now pointing about 2 GiB past the record's start.
                                setU32(b, emfRecord(b, U_EMR_STRETCHDIBITS) + 56, 0x7FFFFF00);
                                return b;
                            },
                            MetafileError::corrupt()},
                    BadCase{"EmfWithoutFrameOrBounds",
                            [] {
                                QByteArray b = polylineEmf();
                                // Zeroes the header's bounds (bytes 8 to 23) and frame (bytes 24
                                // to 39), leaving the player no size to draw at.
                                for (int at = 8; at < 40; at += 4)
                                    setU32(b, at, 0);
                                return b;
                            },
                            MetafileError::badSize()},
                    BadCase{"WmfCutShort",
                            [] {
                                QByteArray b = polylineWmf();
                                // Dropping the last 10 bytes removes the EOF record and cuts into
                                // the record before it.
                                b.truncate(b.size() - 10);
                                return b;
                            },
                            MetafileError::truncated()},
                    BadCase{"WmfRecordSizeZero",
                            [] {
                                QByteArray b = polylineWmf();
                                // The 32-bit WMF size field, counted in words, becomes zero.
                                setU32(b, wmfRecord(b, 0x0325), 0);
                                return b;
                            },
                            MetafileError::corrupt()},
                    BadCase{"WmfRecordSizeBeyondTheFile",
                            [] {
                                QByteArray b = polylineWmf();
                                // 0x40000000 words is 2 GiB, far past the file. For a WMF this
                                // must be reported as truncated, not corrupt.
                                setU32(b, wmfRecord(b, 0x0325), 0x40000000);
                                return b;
                            },
                            MetafileError::truncated()},
                    BadCase{"WmfPointCountBeyondTheRecord",
                            [] {
                                QByteArray b = polylineWmf();
                                // Offset 6 is the first 16-bit parameter after size and function,
                                // here the point count. 30000 points at 4 bytes each is 120000
                                // bytes the record does not hold.
                                setU16(b, wmfRecord(b, 0x0325) + 6, 30000);
                                return b;
                            },
                            MetafileError::corrupt()},
                    BadCase{"WmfSelectsAnObjectOutOfRange",
                            [] {
                                QByteArray b = polylineWmf();
                                // The first parameter of this record is its object index, set to
                                // 999.
                                setU16(b, wmfRecord(b, 0x012D) + 6, 999);
                                return b;
                            },
                            MetafileError::badHandle()},
                    BadCase{"WmfCreatesMoreObjectsThanItsTable",
                            [] {
                                QByteArray b = polylineWmf();
                                // Offset 10 of the standard header, which follows the 22-byte
                                // placeable header, is its object count.
                                setU16(b, 22 + 10, 0); // no object slots
                                return b;
                            },
                            MetafileError::badHandle()},
                    BadCase{"WmfPlaceableWithoutUnitsPerInch",
                            [] {
                                QByteArray b = polylineWmf();
                                // Bytes 14 and 15 of the placeable header are its units per inch.
                                // Zero leaves no way to turn the bounding box into pixels.
                                setU16(b, 14, 0);
                                return b;
                            },
                            MetafileError::badSize()},
                    BadCase{"PlainWmfWithoutAWindow",
                            [] {
                                // A plain WMF with no window extent record, so it carries no size
                                // at all.
                                WmfBuilder wmf;
                                const U_POINT16 pts[] = {{0, 0}, {10, 10}};
                                wmf.add(U_WMRPOLYLINE_set(2, pts));
                                return wmf.finish();
                            },
                            MetafileError::badSize()}),
    [](const testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

// A natural size beyond the caps is refused before any pixel is allocated.
TEST(MetafileBadInput, GiantNaturalSizeIsRefusedWithItsSize) {
    {
        // A 24 x 24 pixel file with no drawing records. Only its frame is changed below.
        EmfBuilder emf(24, 24);
        QByteArray b = emf.finish();
        setU32(b, 32, 2000000); // a frame 20 metres wide
        const MetafilePlayer::Result r = MetafilePlayer::render(b);
        EXPECT_TRUE(r.image.isNull());
        // The message must give the too-large wording and the 16384-pixel cap.
        EXPECT_TRUE(r.error.contains(QStringLiteral("大きすぎます"))) << r.error.toStdString();
        EXPECT_TRUE(r.error.contains(QStringLiteral("16384")));
    }
    {
        WmfBuilder wmf(1, 1, 96);
        const U_POINT16 pts[] = {{0, 0}, {10, 10}};
        wmf.add(U_WMRPOLYLINE_set(2, pts));
        QByteArray b = wmf.finish();
        // Placeable header bytes 10 and 12 are the box's right and bottom edges. 30000 units at 96
        // per inch is 30000 pixels, which is beyond 16384.
        setU16(b, 10, 30000); // bounding box 30000 units at 96 per inch: too wide
        setU16(b, 12, 30000);
        const MetafilePlayer::Result r = MetafilePlayer::render(b);
        EXPECT_TRUE(r.image.isNull());
        EXPECT_TRUE(r.error.contains(QStringLiteral("大きすぎます"))) << r.error.toStdString();
    }
}

TEST(MetafileBadInput, SizeJustInsideTheCapsIsPlayed) {
    EmfBuilder emf(24, 24);
    QByteArray b = emf.finish();
    // 16384 * 2540 / 96 truncates to 433493 hundredths of a millimetre. That is about 16383.99
    // pixels back at 96 dpi, and the player must still yield exactly 16384.
    setU32(b, 32, 16384 * 2540 / 96); // 16384 pixels wide, 24 high
    const MetafilePlayer::Result r = MetafilePlayer::render(b);
    EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_EQ(r.image.width(), 16384);
}

// Every 32-bit word of a file with many kinds of records overwritten in turn with a
// hostile value: each outcome must be a picture or a message, never a crash (run under
// the sanitizers this also catches any read outside the data).
TEST(MetafileBadInput, OverwrittenWordsGiveAPictureOrAMessage) {
    // The EMF carries pen, brush, font, save and restore, clip, polygon, polypolyline, arc, text
    // and bitmap records, so the sweep reaches the parsing code of each one.
    QuadrantDib dib;
    EmfBuilder emf;
    emf.pen(rgb(255, 0, 0), 2);
    emf.brush(rgb(0, 0, 255));
    emf.font(20);
    emf.add(U_EMRSAVEDC_set());
    emf.add(U_EMRINTERSECTCLIPRECT_set(U_RECTL{5, 5, 180, 130}));
    const U_POINT16 pts[] = {{20, 20}, {120, 20}, {120, 100}};
    emf.add(U_EMRPOLYGON16_set(U_RECTL{20, 20, 120, 100}, 3, pts));
    const uint32_t counts[] = {2, 2};
    const U_POINTL lines[] = {{0, 0}, {50, 50}, {60, 0}, {0, 60}};
    emf.add(U_EMRPOLYPOLYLINE_set(U_RECTL{0, 0, 60, 60}, 2, counts, 4, lines));
    emf.add(U_EMRARC_set(U_RECTL{10, 10, 90, 90}, point32_set(90, 50), point32_set(10, 50)));
    emf.text(30, 30, QStringLiteral("AB"), 12);
    emf.add(U_EMRRESTOREDC_set(-1));
    emf.add(U_EMRSTRETCHDIBITS_set(U_RECTL{0, 0, 0, 0}, point32_set(10, 10), point32_set(32, 32),
                                   point32_set(0, 0), point32_set(8, 8), U_DIB_RGB_COLORS,
                                   U_SRCCOPY, dib.info().get(), uint32_t(dib.bits.size()),
                                   dib.bits.data()));
    const QByteArray good = emf.finish();
    const QByteArray wmfGood = polylineWmf();

    int pictures = 0, messages = 0;
    for (const QByteArray& base : {good, wmfGood}) {
        // Stepping by 2 hits both word-aligned positions and half-word positions, so 16-bit fields
        // and the halves of 32-bit fields are overwritten too.
        for (qsizetype at = 0; at + 4 <= base.size(); at += 2) {
            // All ones, sign bit only, zero, and the largest positive 16-bit value.
            for (const quint32 value : {0xFFFFFFFFu, 0x80000000u, 0x00000000u, 0x00007FFFu}) {
                QByteArray b = base;
                setU32(b, at, value);
                const MetafilePlayer::Result r = MetafilePlayer::render(b);
                // Exactly one of image and error must be set. A null image with an empty error, or
                // an image with an error, fails at this offset.
                ASSERT_NE(r.image.isNull(), r.error.isEmpty()) << "offset " << at;
                (r.image.isNull() ? messages : pictures)++;
            }
        }
    }
    // Both counts must be positive, so the sweep is shown to reach both outcomes rather than
    // refusing or accepting everything.
    EXPECT_GT(pictures, 0);
    EXPECT_GT(messages, 0);
}

// Files that ask for far more than they hold end within seconds, with the player's message
// or, where the player can fall back, a picture.
struct HostileCase {
    const char* name;
    std::function<QByteArray()> bytes;
    QString message; // empty: a picture
};

class MetafileHostileInput : public testing::TestWithParam<HostileCase> {};

// Each hostile file must finish in under 10 seconds. An empty expected message means a picture is
// required.
TEST_P(MetafileHostileInput, EndsWithinSecondsAsExpected) {
    const QByteArray bytes = GetParam().bytes();
    QElapsedTimer timer;
    timer.start();
    const MetafilePlayer::Result r = MetafilePlayer::render(bytes);
    // The timer covers only render, not building the file.
    EXPECT_LT(timer.elapsed(), 10000);
    EXPECT_EQ(r.error, GetParam().message) << r.error.toStdString();
    EXPECT_EQ(r.image.isNull(), !GetParam().message.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MetafileHostileInput,
    testing::Values(
        // bounds x 100 once overflowed 32 bits
        HostileCase{"EmptyFrameWithBoundsNearTheLimit",
                    [] { return HostileMetafiles::emptyFrameBoundsNearLimit(); },
                    MetafileError::truncated()},
        HostileCase{"GiantPatternBrushes", [] { return HostileMetafiles::giantPatternBrushes(20); },
                    MetafileError::outOfMemory()},
        HostileCase{"FullFrameFills", [] { return HostileMetafiles::fullFrameFills(600); },
                    MetafileError::tooMuchWork()},
        HostileCase{"RunLengthExpansions",
                    [] { return HostileMetafiles::runLengthExpansions(300); },
                    MetafileError::tooMuchWork()},
        HostileCase{"SelfCrossingClips", [] { return HostileMetafiles::selfCrossingClips(501); },
                    QString()}),
    [](const testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

// Only the named decoder reads a bitmap inside a metafile: a real PNG draws, an SVG that
// claims to be one never draws the local file it points at.
TEST(MetafileBadInput, EmbeddedPicturesAreReadOnlyAsTheirOwnFormat) {
    // The PNG is saved in a temporary directory, so the SVG case has a real local file to point
    // at.
    QTemporaryDir dir;
    const QString red = dir.filePath(QStringLiteral("red.png"));
    QImage redImage(8, 8, QImage::Format_RGB32);
    redImage.fill(Qt::red);
    ASSERT_TRUE(redImage.save(red, "PNG"));

    const QImage svgDrawn = play(HostileMetafiles::svgPretendingToBePng(red));
    // The whole picture must be white, so nothing from the referenced file reached the canvas.
    EXPECT_FALSE(anyInk(svgDrawn, 0, 0, svgDrawn.width() - 1, svgDrawn.height() - 1));

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImage blue(8, 8, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    blue.save(&buffer, "PNG");
    U_BITMAPINFOHEADER header =
        bitmapinfoheader_set(8, 8, 1, 0, U_BI_PNG, uint32_t(png.size()), 3780, 3780, 0, 0);
    // Released with std::free, as QuadrantDib::info does.
    std::unique_ptr<U_BITMAPINFO, void (*)(void*)> info(bitmapinfo_set(header, nullptr), std::free);
    // Pads the PNG to a multiple of four bytes after its size was recorded in the header, so the
    // stated length still ends at the real PNG data.
    png.append(QByteArray((4 - png.size() % 4) % 4, '\0'));
    EmfBuilder emf;
    // The destination, 192 x 144, fills the builder's default frame, so the centre pixel (96, 72)
    // lies inside the drawn bitmap.
    emf.add(U_EMRSTRETCHDIBITS_set(U_RECTL{0, 0, 0, 0}, point32_set(0, 0), point32_set(192, 144),
                                   point32_set(0, 0), point32_set(8, 8), U_DIB_RGB_COLORS,
                                   U_SRCCOPY, info.get(), uint32_t(png.size()), png.data()));
    const QImage pngDrawn = play(emf.finish());
    EXPECT_EQ(pixel(pngDrawn, 96, 72), QColor(Qt::blue));
}

// libUEMF prints a warning for the record types it cannot check; the standard streams of
// the program belong to the program's own lines.
TEST(MetafileBadInput, NoRecordTypePrintsAnything) {
    // Flushes earlier buffered output to the real streams before redirecting, so it is not counted
    // as the player's output.
    fflush(stdout);
    fflush(stderr);
    QTemporaryFile capture;
    ASSERT_TRUE(capture.open());
    // Keeps copies of descriptors 1 and 2 so they can be restored after the capture.
    const int savedOut = dup(1), savedErr = dup(2);
    dup2(capture.handle(), 1);
    dup2(capture.handle(), 2);
    // Every EMF record type from U_EMR_MIN to U_EMR_MAX is played alone. Results are ignored; only
    // what gets printed matters.
    for (uint32_t type = U_EMR_MIN; type <= U_EMR_MAX; ++type)
        MetafilePlayer::render(HostileMetafiles::bareRecord(type));
    // Flushes again while still redirected, so anything the player buffered lands in the capture
    // file before the streams are restored.
    fflush(stdout);
    fflush(stderr);
    dup2(savedOut, 1);
    dup2(savedErr, 2);
    close(savedOut);
    close(savedErr);
    capture.seek(0);
    EXPECT_EQ(capture.readAll().toStdString(), "");
}
