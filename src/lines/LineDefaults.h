#pragma once

#include "platform/ColorRef.h"
#include "platform/Fonts.h"

#include <QFont>

// What the direction lines and their labels look like until the user chooses otherwise.
// The settings dialog starts from these, and so does the batch renderer.
namespace LineDefaults {

// Label 1: its font and colour.
inline QFont labelFont() {
    return Fonts::pixelFont(Fonts::PGothic, 15, true, true);
}
inline constexpr qint32 labelColor = ColorRef::teal;
// Lines whose colour cell is empty.
inline constexpr qint32 lineColor = ColorRef::aqua;
inline constexpr qint32 label2Color = ColorRef::blue;

} // namespace LineDefaults
