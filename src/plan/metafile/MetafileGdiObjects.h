#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <variant>

// The drawing objects a metafile creates and selects, kept as plain values so that a
// saved device context holds copies that outlive the deletion of the object.

struct MetafilePen {
    bool null = false;
    bool cosmetic = true; // one device pixel wide whatever the mapping
    qreal width = 0;      // logical units for geometric pens
    QColor color = Qt::black;
    Qt::PenStyle style = Qt::SolidLine;
    Qt::PenCapStyle cap = Qt::RoundCap;
    Qt::PenJoinStyle join = Qt::RoundJoin;
};

struct MetafileBrush {
    bool null = false;
    QColor color = Qt::white;
    int hatch = -1; // hatch style, -1 for none
    QImage pattern; // pattern brushes
};

struct MetafileFont {
    int height = 0; // <0 character height, >0 cell height, 0 default
    int width = 0;
    int escapement = 0; // tenths of a degree, counter-clockwise
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int charSet = 1;
    QString face;
};

// A placeholder for objects that take a table slot but do not draw (palettes, regions).
struct MetafileOtherObject {};

using MetafileObject =
    std::variant<std::monostate, MetafilePen, MetafileBrush, MetafileFont, MetafileOtherObject>;
