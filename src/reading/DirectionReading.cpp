#include "reading/DirectionReading.h"

#include "lines/LineTableModel.h"
#include "platform/ColorRef.h"
#include "platform/Extended.h"
#include "reading/TableNumbers.h"
#include "work/WorkEdits.h"
#include "work/WorkModel.h"

#include <QPointer>

using Extended::Real;

namespace {

// A table or declination text that ends the reading; the caller reports it once.
struct NotANumber {
    QString message;
    int row; // 0 for the declination
};

// Reads the table row by row, stopping where the drawing stops.
class TableReading {
public:
    explicit TableReading(const DirectionTable& table) : table_(table) {}

    // Throws NotANumber at the first text that cannot be taken; out keeps the sectors read
    // before it.
    void read(SectorTable& out) const;

private:
    QString cell(int row, int col) const {
        if (row < 1 || row >= table_.rowCount || !table_.cell)
            return {};
        return table_.cell(row, col);
    }
    // row: the table row the text belongs to, 0 for the declination.
    Real real(const QString& text, int row) const {
        Real v = 0;
        if (!TableNumbers::parseReal(text, v))
            throw NotANumber{TableNumbers::notRealMessage(text), row};
        return v;
    }
    // A table angle turned by the line offset. The bearing goes on as a double, so one
    // beyond its range is an overflow, reported like a text that is not a number.
    Real bearing(const QString& angle, int row, Real offset) const {
        const Real b = real(angle, row) + offset;
        try {
            Extended::toDouble(b);
        } catch (const Extended::Overflow&) {
            throw NotANumber{TableNumbers::overflowMessage(angle), row};
        }
        return b;
    }

    const DirectionTable& table_;
};

void TableReading::read(SectorTable& out) const {
    // Until the declination reads, north alone turns the table.
    out.lineOffset = table_.northOffset;
    const QString declText = WorkEdits::declinationOf(table_.declinationText);
    const Real declination = real(declText, 0);
    try {
        Extended::toDouble(declination);
    } catch (const Extended::Overflow&) {
        throw NotANumber{TableNumbers::overflowMessage(declText), 0};
    }
    const Real offset = DirectionReading::lineOffset(table_.northOffset, declination);
    out.lineOffset = offset;

    for (int f = 1; f < table_.rowCount; ++f) {
        const QString angle = cell(f, 1);
        if (angle.isEmpty())
            break;
        const Real l = bearing(angle, f, offset);
        const QString nextAngle = cell(f + 1, 1);
        // The last line's sector closes on the first line.
        const Real m = nextAngle.isEmpty() ? bearing(cell(1, 1), 1, offset)
                                           : bearing(nextAngle, f + 1, offset);

        QColor lineColor = table_.defaultLineColor;
        const QString colorText = cell(f, 4);
        if (!colorText.isEmpty()) {
            int ref = 0;
            if (!TableNumbers::parseInteger(colorText, ref))
                throw NotANumber{TableNumbers::notIntegerMessage(colorText), f};
            lineColor = ColorRef::toQColor(ref);
        }

        if (l == 0 || m == 0 || m == l)
            break;
        out.sectors.append({f, l, m, cell(f, 2), cell(f, 3), lineColor});
    }
}

} // namespace

SectorTable DirectionReading::read(const DirectionTable& table) {
    SectorTable out;
    try {
        TableReading(table).read(out);
    } catch (const NotANumber& e) {
        out.result = {false, e.message, e.row};
    } catch (const Extended::FloatError& e) {
        out.result = {false, QString::fromUtf8(e.what()), -1};
    }
    return out;
}

DirectionTable DirectionReading::tableOf(const WorkModel& work) {
    DirectionTable table;
    table.declinationText = work.declinationText(); // empty reads as "0.0"
    table.northOffset = work.northOffset();
    QPointer<LineTableModel> lines = &work.lineTable();
    table.rowCount = lines->rowCount();
    table.cell = [lines](int row, int col) { return lines ? lines->cell(row, col) : QString(); };
    table.defaultLineColor = work.defaultLineColor();
    return table;
}

SectorTable DirectionReading::read(const WorkModel& work) {
    return read(tableOf(work));
}

long double DirectionReading::lineOffset(int northOffset, long double declination) {
    return Real(northOffset) - declination;
}
