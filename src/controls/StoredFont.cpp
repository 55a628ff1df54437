/*
 * Stores a font and its colour under a settings key as four named values: point size, style bits,
 * family and colour. read starts from defaults and overrides each part that is stored. write
 * stores the four values in order and stops at the first one that fails.
 */
#include "controls/StoredFont.h"

#include "platform/ColorRef.h"
#include "platform/Fonts.h"
#include "platform/SettingsStore.h"
#include "platform/StoredNames.h"

StoredFont StoredFont::read(const QString& key, const StoredFont& defaults) {
    QFont font = defaults.font;
    const int size =
        SettingsStore::readInteger(key, StoredNames::fontSize, Fonts::pointSizeOf(font));
    // Bits 1, 2, 4 and 8 are bold, italic, underline and strike-out, so bold plus underline is 5.
    // With no stored style all four flags are cleared, even ones set on defaults.font.
    const int style = SettingsStore::readInteger(key, StoredNames::fontStyle, 0);
    const QString face =
        SettingsStore::readString(key, StoredNames::fontName).value_or(font.family());
    const qint32 color = SettingsStore::readInteger(key, StoredNames::fontColor,
                                                    ColorRef::fromQColor(defaults.color));
    // A stored size of zero or less keeps the default's size.
    if (size > 0)
        font.setPointSize(size);
    font.setFamily(face);
    font.setBold(style & 1);
    font.setItalic(style & 2);
    font.setUnderline(style & 4);
    font.setStrikeOut(style & 8);
    return {font, ColorRef::toQColor(color)};
}

bool StoredFont::write(const QString& key, QString* failedName) const {
    const int style = (font.bold() ? 1 : 0) | (font.italic() ? 2 : 0) | (font.underline() ? 4 : 0) |
                      (font.strikeOut() ? 8 : 0);
    const struct {
        const QString& name;
        QString text;
    } values[] = {
        {StoredNames::fontSize, QString::number(Fonts::pointSizeOf(font))},
        {StoredNames::fontStyle, QString::number(style)},
        {StoredNames::fontName, font.family()},
        {StoredNames::fontColor, QString::number(ColorRef::fromQColor(color))},
    };
    for (const auto& v : values) {
        // Values written before a failure stay in the store, and failedName reports which one
        // failed.
        if (!SettingsStore::writeString(key, v.name, v.text)) {
            if (failedName)
                *failedName = v.name;
            return false;
        }
    }
    return true;
}
