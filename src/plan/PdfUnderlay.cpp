/*
 * Passes one PDF page, a plan and where the page goes to the helper. arguments writes the page's
 * byte count, the plan page, the six transform coefficients and the clip rectangle as text, and
 * parse reads them back and checks them in the same order. place joins the page's bytes and the
 * plan's bytes into one buffer, split at the page's byte count. It accepts the helper's reply only
 * if it looks like a whole PDF.
 */
#include "plan/PdfUnderlay.h"

#include "plan/DecoderProcess.h"
#include "plan/PdfPagePlacing.h"
#include "plan/PdfPageRenderer.h"
#include "plan/PictureReader.h"

#include <cmath>

namespace {

QByteArray number(qreal value) {
    // Seventeen significant digits let a double go through text and come back exactly, so parse
    // rebuilds the same transform.
    return QByteArray::number(value, 'g', 17);
}

bool finite(const QTransform& t) {
    for (const qreal v : {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()})
        if (!std::isfinite(v))
            return false;
    return true;
}

} // namespace

QList<QByteArray> PdfUnderlay::arguments(qsizetype pageBytes, int planPage,
                                         const Placement& where) {
    const QTransform& t = where.unitToPage;
    // The order here must match the indices parse reads, 0 to 11.
    return {QByteArray::number(pageBytes),
            QByteArray::number(planPage),
            number(t.m11()),
            number(t.m12()),
            number(t.m21()),
            number(t.m22()),
            number(t.dx()),
            number(t.dy()),
            number(where.clip.x()),
            number(where.clip.y()),
            number(where.clip.width()),
            number(where.clip.height())};
}

bool PdfUnderlay::parse(const QList<QByteArray>& arguments, qsizetype* pageBytes, int* planPage,
                        Placement* where) {
    if (arguments.size() != ArgumentCount)
        return false;
    // ok collects the result of every read: all fields are read even after one fails, and the
    // result is known only at the end.
    bool ok = true;
    const auto integer = [&](int i) {
        bool good = false;
        const qlonglong value = arguments.at(i).toLongLong(&good);
        // Negative counts and negative page numbers are refused, as well as text that is not a
        // number.
        ok = ok && good && value >= 0;
        return value;
    };
    const auto real = [&](int i) {
        bool good = false;
        const double value = arguments.at(i).toDouble(&good);
        ok = ok && good && std::isfinite(value);
        return value;
    };
    *pageBytes = qsizetype(integer(0));
    const qlonglong page = integer(1);
    *planPage = int(std::min<qlonglong>(page, INT_MAX));
    where->unitToPage = QTransform(real(2), real(3), real(4), real(5), real(6), real(7));
    where->clip = QRectF(real(8), real(9), real(10), real(11));
    // A clip with a width or height of zero or less counts as empty and is refused.
    return ok && where->unitToPage.isInvertible() && finite(where->unitToPage) &&
           !where->clip.isEmpty();
}

PdfUnderlay::Result PdfUnderlay::place(const QByteArray& page, const QByteArray& plan, int planPage,
                                       const Placement& where, const QString& fileName) {
    DecoderProcess::Request request;
    request.job = DecoderProcess::Job::PdfUnderlay;
    // The page comes first, then the plan, and the first argument tells where the page ends.
    request.bytes = page + plan;
    request.arguments = arguments(page.size(), planPage, where);
    Result result;
    const std::optional<DecoderProcess::Reply> reply =
        PdfPagePlacing::runHelper(request, fileName, &result.cancelled, &result.error);
    if (!reply)
        return result;
    // The helper answers a whole PDF or nothing; one that is not even that is its fault.
    if (reply->status == int(PdfPageRenderer::Status::Ok) && reply->data.startsWith("%PDF-") &&
        reply->data.trimmed().endsWith("%%EOF")) {
        result.pdf = reply->data;
        return result;
    }
    // unreadable marks a reply that came but was not a whole PDF, unlike a helper that gave no
    // answer at all.
    result.unreadable = true;
    result.error = PictureReader::damagedMessage(fileName);
    return result;
}
