/*
 * Converts stored colour values to QColor and back. Negative values name system colours, which are
 * read from the application palette; all other values hold red, green and blue in their three low
 * bytes.
 */
#include "platform/ColorRef.h"

#include <QApplication>
#include <QPalette>

namespace ColorRef {

QColor toQColor(qint32 ref) {
    if (ref < 0) {
        const QPalette palette = QApplication::palette();
        // Only the low byte picks the colour, so 0x80000005 gives 5 and then Base; any index
        // without a case, 15 included, gives Button.
        switch (ref & 0xFF) {
        case 5: return palette.color(QPalette::Base);
        case 8: return palette.color(QPalette::Text);
        case 13: return palette.color(QPalette::Highlight);
        case 14: return palette.color(QPalette::HighlightedText);
        case 17: return palette.color(QPalette::Disabled, QPalette::Text);
        case 24: return QColor(0xFF, 0xFF, 0xE1); // info background
        case 23: return QColor(0, 0, 0);          // info text
        case 15:
        default: return palette.color(QPalette::Button);
        }
    }
    // 0x0000FF gives pure red; the top byte is ignored.
    return QColor(ref & 0xFF, (ref >> 8) & 0xFF, (ref >> 16) & 0xFF);
}

qint32 fromQColor(const QColor& color) {
    const QColor c = color.toRgb();
    return qint32(c.red() | (c.green() << 8) | (c.blue() << 16));
}

} // namespace ColorRef
