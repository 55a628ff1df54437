#pragma once

#include <QColor>
#include <QtGlobal>

// Colours as the program stores them: signed 32-bit integers 0x00BBGGRR (red in the low
// byte), system colours as negative values 0x80000000 | index that resolve through the
// application palette.
namespace ColorRef {

inline constexpr qint32 black = 0x000000;
inline constexpr qint32 red = 0x0000FF;
inline constexpr qint32 blue = 0xFF0000;
inline constexpr qint32 navy = 0x800000;
inline constexpr qint32 teal = 0x808000;
inline constexpr qint32 aqua = 0xFFFF00;
inline constexpr qint32 fuchsia = 0xFF00FF;
inline constexpr qint32 white = 0xFFFFFF;
inline constexpr qint32 yellow = 0x00FFFF;
inline constexpr qint32 gray = 0x808080;
inline constexpr qint32 buttonFace = qint32(0x8000000F);
inline constexpr qint32 window = qint32(0x80000005);
inline constexpr qint32 windowText = qint32(0x80000008);
inline constexpr qint32 highlight = qint32(0x8000000D);
inline constexpr qint32 highlightText = qint32(0x8000000E);
inline constexpr qint32 grayText = qint32(0x80000011);
inline constexpr qint32 infoBackground = qint32(0x80000018);

QColor toQColor(qint32 ref);
// Always a plain RGB value (never a system colour).
qint32 fromQColor(const QColor& color);

} // namespace ColorRef
