#include "platform/Fonts.h"

#include <QStringList>

namespace Fonts {

void installSubstitutions() {
    QFont::insertSubstitutions(PGothic, QStringList{QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
    QFont::insertSubstitutions(Gothic, QStringList{QStringLiteral("IPAGothic")});
    QFont::insertSubstitutions(PMincho, QStringList{QStringLiteral("IPAPMincho"), QStringLiteral("IPAMincho")});
    QFont::insertSubstitutions(Mincho, QStringList{QStringLiteral("IPAMincho")});
    QFont::insertSubstitutions(TimesNewRoman, QStringList{QStringLiteral("Liberation Serif")});
}

QFont pixelFont(const QString& face, int pixels, bool bold, bool italic) {
    QFont font(face);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

int pointSizeOf(const QFont& font) {
    if (font.pointSize() > 0)
        return font.pointSize();
    if (font.pixelSize() > 0)
        return (font.pixelSize() * 72 + 48) / 96;
    return 0;
}

QString caption(const QFont& font) {
    return font.family() + QString::number(pointSizeOf(font)) + QStringLiteral("point");
}

} // namespace Fonts
