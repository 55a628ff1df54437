#pragma once

#include <QColor>
#include <QtGlobal>

// Colours as the program stores them: signed 32-bit integers 0x00BBGGRR (red in the low
// byte), system colours as negative values 0x80000000 | index that resolve through the
// application palette.
namespace ColorRef {

inline constexpr qint32 clBlack = 0x000000;
inline constexpr qint32 clRed = 0x0000FF;
inline constexpr qint32 clBlue = 0xFF0000;
inline constexpr qint32 clNavy = 0x800000;
inline constexpr qint32 clTeal = 0x808000;
inline constexpr qint32 clAqua = 0xFFFF00;
inline constexpr qint32 clFuchsia = 0xFF00FF;
inline constexpr qint32 clWhite = 0xFFFFFF;
inline constexpr qint32 clYellow = 0x00FFFF;
inline constexpr qint32 clGray = 0x808080;
inline constexpr qint32 clBtnFace = qint32(0x8000000F);
inline constexpr qint32 clWindow = qint32(0x80000005);
inline constexpr qint32 clWindowText = qint32(0x80000008);
inline constexpr qint32 clHighlight = qint32(0x8000000D);
inline constexpr qint32 clHighlightText = qint32(0x8000000E);
inline constexpr qint32 clGrayText = qint32(0x80000011);
inline constexpr qint32 clInfoBk = qint32(0x80000018);

QColor toQColor(qint32 ref);
// Always a plain RGB value (never a system colour).
qint32 fromQColor(const QColor& color);

} // namespace ColorRef
