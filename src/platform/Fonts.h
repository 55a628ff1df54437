#pragma once

#include <QFont>
#include <QString>

// The Windows face names the forms are designed with, mapped to the Debian fonts that
// stand in for them.
namespace Fonts {

inline const QString PGothic = QStringLiteral("ＭＳ Ｐゴシック");
inline const QString Gothic = QStringLiteral("ＭＳ ゴシック");
inline const QString PMincho = QStringLiteral("ＭＳ Ｐ明朝");
inline const QString Mincho = QStringLiteral("ＭＳ 明朝");
inline const QString TimesNewRoman = QStringLiteral("Times New Roman");

// Registers the substitutions once; call after the application object exists.
void installSubstitutions();
// A font of the face at a pixel height (the forms give sizes in pixels).
QFont pixelFont(const QString& face, int pixels, bool bold = false, bool italic = false);
// The size in points; a font sized in pixels converts at 96 pixels per inch, the resolution
// the forms are designed at. 0 for a font with neither.
int pointSizeOf(const QFont& font);
// "<face><size>point", the caption a label shows for the font it is set in.
QString caption(const QFont& font);
// The font as a font dialog lists it: the installed family its face stands for, and the size
// in points. A dialog given the face name itself would open on some other family.
QFont listedFont(const QFont& font);
// A font chosen in a dialog that opened on listedFont(original): the original's face name
// stays when the family chosen is the one that face stands for.
QFont keepFace(const QFont& chosen, const QFont& original);

} // namespace Fonts
