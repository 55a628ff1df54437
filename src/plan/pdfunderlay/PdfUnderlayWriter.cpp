/*
 * Lays a page of a plan PDF under the first page of a made PDF. The two files arrive back to back
 * in one buffer, split at an offset that PdfUnderlay's arguments give. The plan page becomes a
 * form XObject cut to its shown box, is copied into the made document, and is drawn by a content
 * stream placed before the page's own. The result is written back to memory, and qpdf errors
 * become a PdfPageRenderer status.
 */
#include "plan/pdfunderlay/PdfUnderlayWriter.h"

#include "plan/PdfPageRenderer.h"
#include "plan/PdfUnderlay.h"

#include <QTransform>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

namespace {

using Status = PdfPageRenderer::Status;
using Answer = PdfUnderlayWriter::Answer;

// Ten fixed decimals, each followed by a space, so values run straight into the PDF operator that
// comes after them.
std::string operands(std::initializer_list<qreal> values) {
    std::string text;
    for (const qreal value : values)
        text += QByteArray::number(value, 'f', 10).toStdString() + ' ';
    return text;
}

// Writes the six values in PDF's a b c d e f order for the cm operator.
std::string matrix(const QTransform& t) {
    return operands({t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()}) + "cm\n";
}

// The box a reader shows of the page: its crop box within its media box.
bool shownBox(QPDFPageObjectHelper& page, QPDFObjectHandle::Rectangle* box) {
    QPDFObjectHandle media = page.getMediaBox();
    QPDFObjectHandle crop = page.getCropBox();
    if (!media.isRectangle())
        return false;
    const QPDFObjectHandle::Rectangle m = media.getArrayAsRectangle();
    const QPDFObjectHandle::Rectangle c = crop.isRectangle() ? crop.getArrayAsRectangle() : m;
    // Normalizes both rectangles and intersects them, so swapped corners still work; for example,
    // media 0 0 600 800 and crop 50 50 700 700 give 50 50 600 700.
    box->llx = std::max(std::min(m.llx, m.urx), std::min(c.llx, c.urx));
    box->lly = std::max(std::min(m.lly, m.ury), std::min(c.lly, c.ury));
    box->urx = std::min(std::max(m.llx, m.urx), std::max(c.llx, c.urx));
    box->ury = std::min(std::max(m.lly, m.ury), std::max(c.lly, c.ury));
    // Rejects non-finite boxes and boxes no wider or taller than 0.01, which would make pageToUnit
    // divide by almost zero.
    return std::isfinite(box->llx) && std::isfinite(box->lly) && std::isfinite(box->urx) &&
           std::isfinite(box->ury) && box->urx - box->llx > 0.01 && box->ury - box->lly > 0.01;
}

// From the page's own space to its unit square as it is shown: its box turned by the page's
// rotation, its top left at 0,0.
QTransform pageToUnit(const QPDFObjectHandle::Rectangle& b, int rotate) {
    // In the default case, a box of 0 0 600 800 sends 0,800 to 0,0 and 600,0 to 1,1, so y runs
    // downward.
    const qreal w = b.urx - b.llx;
    const qreal h = b.ury - b.lly;
    switch (rotate) {
    case 90:
        return QTransform(0, 1 / w, 1 / h, 0, -b.lly / h, -b.llx / w);
    case 180:
        return QTransform(-1 / w, 0, 0, 1 / h, b.urx / w, -b.lly / h);
    case 270:
        return QTransform(0, -1 / w, -1 / h, 0, b.ury / h, b.urx / w);
    default:
        return QTransform(1 / w, 0, 0, -1 / h, -b.llx / w, b.ury / h);
    }
}

int rotation(QPDFPageObjectHelper& page) {
    QPDFObjectHandle rotate = page.getAttribute("/Rotate", false);
    if (!rotate.isInteger())
        return 0;
    // Normalizes any multiple or negative value to a quarter turn, rounding down: -90 gives 270
    // and 100 gives 90.
    const long long degrees = rotate.getIntValue() % 360;
    return int(((degrees + 360) % 360) / 90 * 90);
}

} // namespace

Answer PdfUnderlayWriter::run(const QByteArray& bytes, const QList<QByteArray>& arguments) {
    qsizetype madeBytes = 0;
    int planPage = 0;
    PdfUnderlay::Placement where;
    // The made PDF must take up at least one byte and must leave at least one byte for the plan
    // after it.
    if (!PdfUnderlay::parse(arguments, &madeBytes, &planPage, &where) || madeBytes <= 0 ||
        madeBytes >= bytes.size())
        return {int(Status::Damaged), {}};
    try {
        QPDF plan;
        plan.setSuppressWarnings(true);
        plan.processMemoryFile("plan", bytes.constData() + madeBytes,
                               size_t(bytes.size() - madeBytes));
        std::vector<QPDFPageObjectHelper> planPages = QPDFPageDocumentHelper(plan).getAllPages();
        // A negative page index makes at throw, and the catch below answers that as Damaged.
        if (planPage >= int(planPages.size()))
            return {int(Status::NoSuchPage), {}};
        QPDFPageObjectHelper source = planPages.at(size_t(planPage));
        QPDFObjectHandle::Rectangle box;
        if (!shownBox(source, &box))
            return {int(Status::Damaged), {}};
        // The form's box is set to the shown box, so anything outside the page's crop is cut off.
        QPDFObjectHandle form = source.getFormXObjectForPage(false);
        form.replaceKey("/BBox", QPDFObjectHandle::newFromRectangle(box));

        QPDF made;
        made.setSuppressWarnings(true);
        made.processMemoryFile("made", bytes.constData(), size_t(madeBytes));
        std::vector<QPDFPageObjectHelper> madePages = QPDFPageDocumentHelper(made).getAllPages();
        if (madePages.empty())
            return {int(Status::Damaged), {}};
        QPDFPageObjectHelper target = madePages.front();
        // True asks for the page's own copy of inherited resources, so adding the form leaves any
        // other page that shares them unchanged.
        QPDFObjectHandle resources = target.getAttribute("/Resources", true);
        if (!resources.isDictionary()) {
            resources = QPDFObjectHandle::newDictionary();
            target.getObjectHandle().replaceKey("/Resources", resources);
        }
        if (!resources.getKey("/XObject").isDictionary())
            resources.replaceKey("/XObject", QPDFObjectHandle::newDictionary());
        int suffix = 0;
        // Picks a name, starting from /Plan, that the page's resources do not already use.
        const std::string name = resources.getUniqueResourceName("/Plan", suffix);
        // copyForeignObject brings the form across, with everything it refers to, from the plan
        // document into the made one.
        resources.getKey("/XObject").replaceKey(name, made.copyForeignObject(form));

        // Clipped to its room, on white as the plan's picture would be, the page turned and
        // laid onto its rectangle.
        const QRectF& clip = where.clip;
        // PDF applies later cm operators first, so the form is mapped into the unit square and
        // then onto the placement; the clip comes before any cm, so it is in the made page's own
        // coordinates. q and Q keep the whole thing from changing the state of the page's own
        // content.
        const std::string content = "q\n" +
                                    operands({clip.x(), clip.y(), clip.width(), clip.height()}) +
                                    "re W n\n" + matrix(where.unitToPage) + "1 g 0 0 1 1 re f\n" +
                                    matrix(pageToUnit(box, rotation(source))) + name + " Do\nQ\n";
        // True puts this stream before the page's existing content, so the plan is drawn
        // underneath it.
        target.addPageContents(QPDFObjectHandle::newStream(&made, content), true);

        QPDFWriter writer(made);
        writer.setOutputMemory();
        writer.setCompressStreams(true);
        writer.setObjectStreamMode(qpdf_o_generate);
        // Derives the file ID from the content, so the same input always produces the same bytes.
        writer.setDeterministicID(true);
        writer.write();
        const std::shared_ptr<Buffer> out = writer.getBufferSharedPointer();
        return {int(Status::Ok), QByteArray(reinterpret_cast<const char*>(out->getBuffer()),
                                            qsizetype(out->getSize()))};
    } catch (const QPDFExc& error) {
        // Only a password error reads as Locked; every other qpdf or standard exception reads as
        // Damaged.
        return {int(error.getErrorCode() == qpdf_e_password ? Status::Locked : Status::Damaged),
                {}};
    } catch (const std::exception&) {
        return {int(Status::Damaged), {}};
    }
}
