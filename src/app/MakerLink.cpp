/*
 * Reads the home-page address from the settings store and sets up a link label with it. homePage
 * falls back to the built-in default when the stored value is missing or holds only blanks. setUp
 * applies the caption, fonts, colours and size before it sets that address as the link.
 */
#include "app/MakerLink.h"

#include "controls/LinkLabel.h"
#include "platform/ColorRef.h"
#include "platform/Fonts.h"
#include "platform/SettingsStore.h"

namespace MakerLink {

QString settingsSection() {
    return QStringLiteral("URL");
}

QString settingsValue() {
    return QStringLiteral("HomePage");
}

QString defaultHomePage() {
    return QStringLiteral("https://www.tessel.example/");
}

QString homePage() {
    const QString stored =
        SettingsStore::readString(SettingsStore::sectionKey(settingsSection()), settingsValue())
            .value_or(QString())
            .trimmed();
    // The value is trimmed before this test, so a stored value of only spaces counts as none and
    // gives the default.
    return stored.isEmpty() ? defaultHomePage() : stored;
}

void setUp(LinkLabel* label) {
    label->setText(QStringLiteral("Tessel "));
    label->setFont(Fonts::pixelFont(Fonts::TimesNewRoman, 19, true, true));
    label->setTextColor(ColorRef::toQColor(ColorRef::aqua));
    label->setLinkColor(ColorRef::toQColor(ColorRef::red));
    label->setTransparent(true);
    label->setHintFont(Fonts::pixelFont(Fonts::TimesNewRoman, 15, true, true));
    label->setCursor(Qt::PointingHandCursor);
    label->resize(68, 22);
    label->setLink(homePage());
}

} // namespace MakerLink
