#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QVector>

#include <functional>
#include <optional>

class QPainter;

// What one drawing of the direction lines reads. The cells are the texts of the
// direction-line table (row 0 is the header; column 1 angle, 2 label 1, 3 label 2,
// 4 colour as a decimal 0x00BBGGRR value, empty for the default colour).
struct OverlayInputs {
    std::function<QString(int row, int col)> cell;
    int rowCount = 100;
    QColor defaultLineColor = QColor(0, 255, 255);
    QFont labelFont;
    QColor label1Color = QColor(0, 128, 128);
    QColor label2Color = QColor(0, 0, 255);
    int northOffset = 0;
    // The declination field's text; empty counts as "0.0" (the caller writes "0.0" back).
    QString declinationText = QStringLiteral("0.0");
    // Line width in the painter's units; 0 is one device pixel, as on screen. Paper needs
    // lines that a printer does not thin away.
    qreal lineWidth = 0;
    // The drawing toggle: when off nothing is drawn, but every cell is still read and
    // converted, so a text that is not a number is reported all the same.
    bool drawingToggle = true;
};

// ok is false when a table or declination text is not a number, or too large to draw
// (error holds the message, the drawing stopped there), or an arithmetic error ended the
// drawing.
struct OverlayResult {
    bool ok = true;
    QString error;
    // The table row whose text ended the drawing; 0 for the declination, -1 for none.
    int row = -1;
};

// The pointer at the edge of the area toward a centre that lies outside it: a shaft from the
// tail to the tip, the tip just inside the edge nearest the centre, and the two barbs of its
// head.
struct CentreArrow {
    QPoint tip;
    QPoint tail;
    QPoint barb1;
    QPoint barb2;
};

// One drawn line with the sector that follows it clockwise: row r's labels belong to the
// sector from line r to line r + 1 (the last row's closes on the first line).
struct LineSector {
    int row = 0;
    long double bearing = 0;     // the line, table angle turned by the line offset
    long double nextBearing = 0; // the line that closes the sector
    QString label1;
    QString label2;
    QColor color;
};

// The lines one drawing draws, in table order, read as the drawing reads the table: up to
// the first empty angle, a line of bearing 0, or two equal bearings. result says whether a
// text ended the reading (the sectors before it are still drawn).
struct LineSectors {
    QVector<LineSector> sectors;
    long double lineOffset = 0; // north offset less the declination (north alone when bad)
    OverlayResult result;
};

// The direction lines radiating from the centre and each sector's two labels at the
// border of the picture area, in the middle of the sector. The centre may lie outside the
// area (a scrolled or zoomed view): the lines still radiate from it, clipped to the area,
// each sector's labels stand where its middle leaves the area (none where it never crosses
// it), and an arrow at the edge points toward the centre.
class DirectionOverlay {
public:
    // Draws onto the painter of the picture-area image of the given size. The painter's
    // state is restored afterwards. Never shows a message: the caller reports the result.
    static OverlayResult draw(QPainter& painter, QSize area, QPoint center,
                              const OverlayInputs& in);
    // The sectors a drawing with these inputs draws (the drawing toggle aside).
    static LineSectors sectors(const OverlayInputs& in);

    // The arrow toward a centre outside the area; none for a centre on or inside it.
    static std::optional<CentreArrow> centreArrow(QSize area, QPoint center);

    // A decimal text with "." as the decimal point whatever the locale; surrounding
    // blanks are allowed. False when the text is not a number.
    static bool ParseReal(const QString& text, long double& value);
    // A whole number (decimal, or hexadecimal with "$" or "0x") within 32 bits.
    static bool ParseInteger(const QString& text, int& value);

    static QString NotRealMessage(const QString& text);
    static QString NotIntegerMessage(const QString& text);
    // A number beyond the range of a double: the bearing it gives cannot be drawn.
    static QString OverflowMessage(const QString& text);
};
