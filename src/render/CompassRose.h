#pragma once

#include <QImage>
#include <QPoint>

class QPainter;

// The compass rose: a rounded square showing the picture inverted, a disc in it where the
// picture shows as it is with a black rim, and a needle with an arrowhead drawn by
// inverting the pixels it crosses, its tip towards true north (the north offset).
class CompassRose {
public:
    // The figures of one rose, in pixels of the box (top left at 0, 0).
    struct Figure {
        int b = 0;      // margin between the box and the disc
        int corner = 0; // width and height of the rounded square's corner ellipses
        int r = 0;      // needle radius
        int c = 0;      // centre on both axes
        QPoint tail;
        QPoint tip;
        int barbLength = 0;
        QPoint p1;
        QPoint p2;
    };
    static Figure figure(int size, int northOffset);

    // Draws a size x size rose with its top left at topLeft into the target (Format_RGB32;
    // other formats are converted first). Parts outside the target are clipped.
    static void draw(QImage& target, QPoint topLeft, int size, int northOffset);

    // The two halves of draw: the square and the disc, then the needle and arrowhead.
    static void drawFace(QImage& target, QPoint topLeft, int size);
    static void drawNeedle(QImage& target, QPoint topLeft, int size, int northOffset);

    // The same figure in black on paper, where inverting has no meaning: the rose as it shows
    // over a white plan (black square, the disc open on the plan with a black rim, black
    // needle and arrowhead), drawn with the painter's pen width as lines of penWidth.
    static void drawOnPaper(QPainter& painter, QPoint topLeft, int size, int northOffset,
                            qreal penWidth = 1.0);
};
