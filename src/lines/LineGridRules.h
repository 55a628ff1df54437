#pragma once

#include "lines/StringGrid.h"

#include <QColor>
#include <QString>
#include <QtGlobal>

#include <optional>

// How the table grid of the settings dialog looks and where its current cell may go, kept
// apart from the widgets so that the rules can be checked on a plain grid.
class LineGridRules {
public:
    struct CellLook {
        QColor background;
        QColor textColor;
        Qt::Alignment alignment;
        QString text; // at most 255 bytes of the cell
        bool fixed = false;
    };

    // White or black, whichever reads on a swatch of the colour (system colours resolve
    // through the palette first).
    static qint32 contrastTextColor(qint32 color);

    // Whether the cell may become the current one: the first empty row after the table, a
    // gap inside it and row 99 may; rows further down may not.
    static bool mayBeCurrent(const StringGrid& grid, int col, int row);

    static CellLook cellLook(const StringGrid& grid, int row, int col, bool selected);

    // The colour a colour cell stands for, read as every integer is read (NumberText). Anything
    // else (possible in a hand-edited file) has no colour and is shown as plain text.
    static std::optional<qint32> cellColor(const QString& text);

    // The first bytes of the text in code page 932, never splitting a character.
    static QString leftBytes(const QString& text, int maxBytes);
};
