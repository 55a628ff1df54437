/*
 * Holds pure rules for how each cell of the direction-line grid is drawn and which cells may
 * become current. They work on a plain StringGrid, so they run without widgets. A row is inside
 * the table when the row above it has an angle. Colour cells are read as integers and drawn as
 * swatches with a readable text colour. Displayed text is cut to a byte budget in code page 932.
 */
#include "lines/LineGridRules.h"

#include "lines/LineTableModel.h"
#include "platform/ColorRef.h"
#include "platform/Cp932.h"
#include "platform/NumberText.h"

#include <QApplication>
#include <QPalette>

namespace {

constexpr int AngleCol = LineTableModel::AngleColumn;
constexpr int ColorCol = LineTableModel::ColorColumn;

} // namespace

qint32 LineGridRules::contrastTextColor(qint32 color) {
    const QColor rgb = ColorRef::toQColor(color);
    // Integer mean of the three channels: navy (0, 0, 128) averages 42 and gets white text, while
    // yellow (255, 255, 0) averages 170 and gets black.
    const int mean = (rgb.red() + rgb.green() + rgb.blue()) / 3;
    return mean <= 100 ? ColorRef::white : ColorRef::black;
}

bool LineGridRules::mayBeCurrent(const StringGrid& grid, int col, int row) {
    // A cell is allowed when the row above has an angle (inside the table or the first row after
    // it), when it is the last row, or when the row below has an angle (a gap in the table).
    // Example: with angles in rows 1 to 5 only, row 6 may be current and row 7 may not.
    if (!grid.cell(row - 1, AngleCol).isEmpty())
        return true;
    if (row == grid.rowCount() - 1)
        return true;
    return !grid.cell(row + 1, AngleCol).isEmpty();
}

std::optional<qint32> LineGridRules::cellColor(const QString& text) {
    return NumberText::toInt(text);
}

QString LineGridRules::leftBytes(const QString& text, int maxBytes) {
    if (Cp932::byteLength(text) <= maxBytes)
        return text;
    QString out;
    int bytes = 0;
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is measured and copied as one character, so the result never ends in
        // half a pair.
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString ch = text.mid(i, n);
        const int len = Cp932::byteLength(ch);
        // Stops at the first character that would overflow, even when a later, shorter one would
        // still fit.
        if (bytes + len > maxBytes)
            break;
        out += ch;
        bytes += len;
        i += n;
    }
    return out;
}

LineGridRules::CellLook LineGridRules::cellLook(const StringGrid& grid, int row, int col,
                                                bool selected) {
    CellLook look;
    look.fixed = LineTableModel::isFixed(row, col);
    if (look.fixed) {
        look.background = QApplication::palette().color(QPalette::Button);
        look.textColor = QApplication::palette().color(QPalette::ButtonText);
    } else {
        look.background = Qt::white;
        look.textColor = Qt::black;
    }
    const bool dataRow = row >= 1 && row < grid.rowCount();
    // A row whose predecessor has no angle lies past the end of the table and turns blue,
    // overriding the fixed-cell colour.
    if (dataRow && grid.cell(row - 1, AngleCol).isEmpty())
        look.background = ColorRef::toQColor(ColorRef::blue);
    const QString text = grid.cell(row, col);
    if (dataRow && col == ColorCol && !text.isEmpty()) {
        // Colour text that does not read as an integer keeps the ordinary background and is shown
        // as plain text.
        if (const auto color = cellColor(text)) {
            look.background = ColorRef::toQColor(*color);
            look.textColor = ColorRef::toQColor(contrastTextColor(*color));
        }
    }
    // Selection yellow is applied last, so it wins over both the blue rows and the colour swatch.
    if (selected)
        look.background = ColorRef::toQColor(ColorRef::yellow);
    look.alignment =
        Qt::AlignTop | (dataRow && col == AngleCol ? Qt::AlignRight : Qt::AlignHCenter);
    look.text = leftBytes(text, 255);
    return look;
}
