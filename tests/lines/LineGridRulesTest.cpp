/*
 * Checks the rules behind the line table's grid: which text colour contrasts with a cell colour,
 * which cells may become current, and how each cell is drawn. Each test builds its table with
 * fill. Fill numbers the rows, sets the header and puts an angle in column 1 of the listed rows
 * only, so the first row left empty marks the end of the table.
 */
#include "lines/LineGridRules.h"

#include "lines/LineRows.h"
#include "lines/LineTableModel.h"
#include "platform/ColorRef.h"
#include "platform/Cp932.h"

#include <QApplication>
#include <QPalette>

#include <gtest/gtest.h>

namespace {

// A numbered, headed table whose angles fill the given rows.
void fill(LineTableModel& model, std::initializer_list<int> filledRows) {
    LineRows::numberRows(model);
    LineRows::setHeader(model, LineRows::columnNames);
    for (int row : filledRows)
        model.setCell(row, 1, QString::number(row * 10));
}

// The grey cases bracket the switch point: a mean channel value of 100 still gives white text, and
// 101 gives black.
TEST(ContrastTextColor, WhiteOnDarkBlackOnLight) {
    struct Case {
        qint32 color, text;
    } cases[] = {
        {255, ColorRef::white},      // red: mean 85
        {65535, ColorRef::black},    // yellow: mean 170
        {0x646464, ColorRef::white}, // grey 100
        {0x656565, ColorRef::black}, // grey 101
        {0, ColorRef::white},        {0xFFFFFF, ColorRef::black},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LineGridRules::contrastTextColor(c.color), c.text) << c.color;
    // A system colour resolves through the palette first.
    const QColor window = QApplication::palette().color(QPalette::Base);
    EXPECT_EQ(LineGridRules::contrastTextColor(ColorRef::window),
              LineGridRules::contrastTextColor(ColorRef::fromQColor(window)));
}

TEST(CurrentCell, ReachesTheFirstEmptyRowAndGapsButNoFurther) {
    LineTableModel five;
    fill(five, {1, 2, 3, 4, 5});
    // With rows 1-5 filled, rows 1 to 6 and the last row, 99, may become current; rows 7 to 98 may
    // not.
    for (int row = 1; row <= 99; ++row) {
        const bool allowed = row <= 6 || row == 99;
        EXPECT_EQ(LineGridRules::mayBeCurrent(five, 2, row), allowed) << row;
    }
    // Rows 1-3 and 5-6: row 4 is a gap, row 5 follows it, row 7 is the first after the end.
    LineTableModel gap;
    fill(gap, {1, 2, 3, 5, 6});
    for (auto [row, allowed] : {std::pair{4, true}, {5, true}, {7, true}, {8, false}})
        EXPECT_EQ(LineGridRules::mayBeCurrent(gap, 1, row), allowed) << row;
}

TEST(CellLook, MarksRowsAfterTheTableAndShowsColourSwatches) {
    LineTableModel five;
    fill(five, {1, 2, 3, 4, 5});
    const QColor blue = ColorRef::toQColor(ColorRef::blue);
    const QColor yellow = ColorRef::toQColor(ColorRef::yellow);

    // Row 6, the first row after the table, stays white; from row 7 on, every column checked is
    // blue.
    EXPECT_EQ(LineGridRules::cellLook(five, 6, 2, false).background, QColor(Qt::white));
    for (int row : {7, 50, 99})
        for (int col : {0, 1, 3})
            EXPECT_EQ(LineGridRules::cellLook(five, row, col, false).background, blue)
                << row << "," << col;
    // Column 0 of a data row holds the row number; it is fixed and takes the palette's button
    // colour instead of white or blue.
    const auto number = LineGridRules::cellLook(five, 3, 0, false);
    EXPECT_TRUE(number.fixed);
    EXPECT_EQ(number.background, QApplication::palette().color(QPalette::Button));

    struct Case {
        int row;
        QString text;
        bool selected;
        QColor background, textColor;
    } cases[] = {
        {2, QStringLiteral("255"), false, QColor(255, 0, 0), Qt::white},
        {2, QStringLiteral("65535"), false, QColor(255, 255, 0), Qt::black},
        {2, QStringLiteral("255"), true, yellow, Qt::white},
        {8, QStringLiteral("255"), false, QColor(255, 0, 0), Qt::white}, // swatch over blue
        // Hexadecimal reads as it does for the drawing.
        {2, QStringLiteral("$FF"), false, QColor(255, 0, 0), Qt::white},
        // Not an integer: plain text, no swatch.
        {2, QStringLiteral("abc"), false, Qt::white, Qt::black},
        {2, QStringLiteral("99999999999"), false, Qt::white, Qt::black},
        {2, QString(), true, yellow, Qt::black},
    };
    // Column 4 reads its text as a colour when it is an integer, decimal or hexadecimal. The
    // background becomes that colour and the text takes the contrasting colour. Selection turns
    // the background yellow, while the text colour still follows the value. 99999999999 is too
    // large to read this way and stays plain text.
    for (const Case& c : cases) {
        five.setCell(c.row, 4, c.text);
        const auto look = LineGridRules::cellLook(five, c.row, 4, c.selected);
        EXPECT_EQ(look.background, c.background) << c.text.toStdString();
        EXPECT_EQ(look.textColor, c.textColor) << c.text.toStdString();
        EXPECT_EQ(look.text, c.text);
    }
}

TEST(CellLook, AlignsAnglesRightAndCutsLongTextsAtCharacterBoundaries) {
    LineTableModel model;
    fill(model, {1});
    EXPECT_EQ(LineGridRules::cellLook(model, 1, 1, false).alignment, Qt::AlignTop | Qt::AlignRight);
    EXPECT_EQ(LineGridRules::cellLook(model, 0, 1, false).alignment,
              Qt::AlignTop | Qt::AlignHCenter);
    EXPECT_EQ(LineGridRules::cellLook(model, 1, 2, false).alignment,
              Qt::AlignTop | Qt::AlignHCenter);

    // Each あ takes two code page 932 bytes. The 255-byte limit holds 127 of them (254 bytes),
    // because a 128th would need 256 bytes and a character is never split.
    model.setCell(1, 2, QString(200, QChar(u'あ'))); // 400 bytes
    const QString shown = LineGridRules::cellLook(model, 1, 2, false).text;
    EXPECT_EQ(shown, QString(127, QChar(u'あ')));
    // With the one-byte a in front, 1 + 127 × 2 = 255 bytes fill the limit exactly.
    model.setCell(1, 3, QStringLiteral("a") + QString(200, QChar(u'あ')));
    EXPECT_EQ(Cp932::byteLength(LineGridRules::cellLook(model, 1, 3, false).text), 255);
}

} // namespace
