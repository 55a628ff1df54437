/*
 * Parses the text of a World Magnetic Model coefficient table into a Table, then writes it out as
 * two files: a line-based description and a little-endian binary coefficient file. readCof reads
 * one header line, then one line per (n, m) term, up to a line starting with 9999. It rejects the
 * whole text at the first bad line. write indexes the terms by (n, m) and commits the description
 * first. It then writes the coefficient file: the 8-character ID, then two coefficient sets, the
 * values at the epoch and their yearly rates. Both functions report failure through the optional
 * error text.
 */
#include "declination/MagneticModelFiles.h"

#include <QDataStream>
#include <QDate>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>

#include <cmath>
#include <map>
#include <utility>

namespace MagneticModelFiles {

namespace {

// Stores the message only when the caller passed somewhere to put it, and always returns false, so
// a caller can write return fail(...).
bool fail(QString* error, const QString& text) {
    if (error)
        *error = text;
    return false;
}

// The reader takes the coefficients of one model time as two column-major triangles: the
// cosine terms for m = 0..N (n = m..N), then the sine terms for m = 1..N.
void writeSet(QDataStream& out, int degree, const std::map<std::pair<int, int>, Coefficient>& byNm,
              bool rates) {
    // Writes the degree twice as the set's two leading sizes; for degree 12 the set then holds 91
    // cosine values and 78 sine values.
    out << qint32(degree) << qint32(degree);
    auto value = [&](int n, int m, bool sine) {
        // A term missing from the table is written as 0.0, so the count of values depends only on
        // the degree, not on which lines the file held.
        const auto found = byNm.find({n, m});
        if (found == byNm.end())
            return 0.0;
        const Coefficient& c = found->second;
        return sine ? (rates ? c.hRate : c.h) : (rates ? c.gRate : c.g);
    };
    // The cosine triangle goes column by column. m = 0 includes the n = 0 slot, which readCof
    // never fills (it requires n >= 1), so that slot is always 0.0.
    for (int m = 0; m <= degree; ++m)
        for (int n = m; n <= degree; ++n)
            out << value(n, m, false);
    // The sine triangle starts at m = 1; h values of m = 0 terms are never written.
    for (int m = 1; m <= degree; ++m)
        for (int n = m; n <= degree; ++n)
            out << value(n, m, true);
}

QString modelId(const Table& table) {
    // Eight characters, the same in both files.
    QString id = table.modelName;
    // Example: "AB-12" loses its hyphen to "AB12", is padded to "AB12AAAAAAAA" and cut to
    // "AB12AAAA". The eight-letter padding guarantees exactly eight characters even for an empty
    // name.
    id.remove(u'-');
    return (id.toUpper() + QStringLiteral("AAAAAAAA")).left(8);
}

} // namespace

std::optional<Table> readCof(const QString& text, QString* error) {
    // Built once and reused on every call; any run of whitespace separates fields, and lines are
    // trimmed first so no empty leading field appears.
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    Table table;
    bool header = false;
    // Accepts any line-end convention. i counts every physical line, blank ones included, so error
    // messages give the 1-based line of the source text.
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty())
            continue;
        // A line starting with 9999 ends the table and everything after it is ignored; if it comes
        // before the header, the result is the "no coefficients" failure.
        if (line.startsWith(QStringLiteral("9999")))
            break;
        const QStringList fields = line.split(blanks);
        bool ok = true;
        // The first non-blank line is the header: epoch, model name and release date; further
        // fields are ignored.
        if (!header) {
            // Each comma expression assigns and then tests ok, so an unparsable or infinite epoch
            // fails the same condition as a short line.
            if (fields.size() < 3 || !(table.epoch = fields.at(0).toDouble(&ok), ok) ||
                !std::isfinite(table.epoch)) {
                fail(
                    error,
                    QStringLiteral("line %1: the header must be EPOCH NAME MM/DD/YYYY").arg(i + 1));
                return std::nullopt;
            }
            table.modelName = fields.at(1);
            const QDate released = QDate::fromString(fields.at(2), QStringLiteral("MM/dd/yyyy"));
            // Text in MM/DD/YYYY form is stored as ISO YYYY-MM-DD; a date that does not parse is
            // kept exactly as written rather than rejected.
            table.releaseDate = released.isValid() ? released.toString(Qt::ISODate) : fields.at(2);
            header = true;
            continue;
        }
        Coefficient c;
        // A term line needs exactly six fields, with 1 <= n <= 100 and 0 <= m <= n; a line
        // breaking any of these aborts the read instead of being skipped.
        if (fields.size() != 6 || !(c.n = fields.at(0).toInt(&ok), ok) ||
            !(c.m = fields.at(1).toInt(&ok), ok) || c.n < 1 || c.n > 100 || c.m < 0 || c.m > c.n) {
            fail(error, QStringLiteral("line %1: expected N M G H GRATE HRATE").arg(i + 1));
            return std::nullopt;
        }
        // Fills g, h and their two rates in field order; the first field that is not a finite
        // number aborts the whole read.
        double* values[4] = {&c.g, &c.h, &c.gRate, &c.hRate};
        for (int k = 0; k < 4; ++k) {
            *values[k] = fields.at(2 + k).toDouble(&ok);
            if (!ok || !std::isfinite(*values[k])) {
                fail(
                    error,
                    QStringLiteral("line %1: %2 is not a number").arg(i + 1).arg(fields.at(2 + k)));
                return std::nullopt;
            }
        }
        // The degree is the largest n seen, not a count of lines; gaps and repeated (n, m) pairs
        // pass here.
        table.degree = std::max(table.degree, c.n);
        table.coefficients.append(c);
    }
    // A text holding only a header, or nothing before the 9999 line, yields no table.
    if (!header || table.coefficients.isEmpty()) {
        fail(error, QStringLiteral("no coefficients"));
        return std::nullopt;
    }
    return table;
}

bool write(const Table& table, const QString& folder, const QString& name, QString* error) {
    // Keyed by (n, m), so when a term appears twice the later line's values are written.
    std::map<std::pair<int, int>, Coefficient> byNm;
    for (const Coefficient& c : table.coefficients)
        byNm[{c.n, c.m}] = c;

    // The binary file's name is this name with .cof appended.
    const QString base = folder + u'/' + name + QStringLiteral(".wmm");
    const QString id = modelId(table);
    // One decimal place throughout: an epoch of 1000.5 gives Epoch and MinTime 1000.5 and, with
    // ValidYears at 5, MaxTime 1005.5.
    const QString year = QString::number(table.epoch, 'f', 1);
    QStringList meta{
        QStringLiteral("WMMF-2"),
        QStringLiteral("Name %1").arg(name),
        QStringLiteral("Description %1").arg(table.modelName),
        QStringLiteral("URL https://www.ncei.noaa.gov/products/world-magnetic-model"),
        QStringLiteral("Publisher National Oceanic and Atmospheric Administration"),
        QStringLiteral("ReleaseDate %1").arg(table.releaseDate),
        QStringLiteral("DataVersion 1"),
        QStringLiteral("Radius 6371200"),
        QStringLiteral("NumModels 1"),
        QStringLiteral("NumConstants 0"),
        QStringLiteral("Epoch %1").arg(year),
        QStringLiteral("DeltaEpoch %1").arg(ValidYears, 0, 'f', 1),
        QStringLiteral("MinTime %1").arg(year),
        QStringLiteral("MaxTime %1").arg(table.epoch + ValidYears, 0, 'f', 1),
        QStringLiteral("MinHeight -1000"),
        QStringLiteral("MaxHeight 850000"),
        QStringLiteral("Normalization Schmidt"),
        QStringLiteral("ByteOrder Little"),
        QStringLiteral("ID %1").arg(id),
    };

    // QSaveFile writes to a temporary file and replaces the target only on commit; the description
    // is committed on its own before the coefficient file is even opened.
    QSaveFile metaFile(base);
    if (!metaFile.open(QIODevice::WriteOnly) ||
        metaFile.write((meta.join(u'\n') + u'\n').toUtf8()) < 0 || !metaFile.commit())
        return fail(error, QStringLiteral("cannot write %1: %2").arg(base, metaFile.errorString()));

    QSaveFile coefficients(base + QStringLiteral(".cof"));
    if (!coefficients.open(QIODevice::WriteOnly))
        return fail(error, QStringLiteral("cannot write %1: %2")
                               .arg(coefficients.fileName(), coefficients.errorString()));
    QDataStream out(&coefficients);
    // The byte order must agree with the ByteOrder Little line written above; with double
    // precision set, every coefficient takes 8 bytes.
    out.setByteOrder(QDataStream::LittleEndian);
    out.setFloatingPointPrecision(QDataStream::DoublePrecision);
    // The first 8 bytes are the model ID, the same string as the description's ID line; modelId
    // always yields exactly eight characters.
    out.writeRawData(id.toLatin1().constData(), 8);
    // The field at the epoch, then its yearly change.
    writeSet(out, table.degree, byNm, false);
    writeSet(out, table.degree, byNm, true);
    // The stream status catches a failed write in either set. When it is bad, commit is not
    // attempted and the temporary file is dropped with the QSaveFile.
    if (out.status() != QDataStream::Ok || !coefficients.commit())
        return fail(error, QStringLiteral("cannot write %1: %2")
                               .arg(coefficients.fileName(), coefficients.errorString()));
    return true;
}

} // namespace MagneticModelFiles
