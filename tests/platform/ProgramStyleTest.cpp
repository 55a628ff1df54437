/*
 * Checks that the program style draws its own arrows for a toolbar's overflow button, one for each
 * direction, and still yields other standard icons. A helper counts non-transparent pixels to tell
 * a drawn arrow from a blank or filled image.
 */
#include "platform/ProgramStyle.h"

#include <QApplication>
#include <QImage>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Pixels that are not transparent in a drawn icon.
int inked(const QIcon& icon, int size) {
    const QImage image = icon.pixmap(size, size).toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0;
    return count;
}

TEST(ProgramStyleTest, DrawsBothOverflowArrowsAndPassesOtherIconsOn) {
    ProgramStyle style;
    for (const QStyle::StandardPixmap arrows :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        const QIcon icon = style.standardIcon(arrows);
        ASSERT_FALSE(icon.isNull()) << arrows;
        // A 16×16 icon has 256 pixels: more than 8 inked rules out a blank image, and fewer than
        // 128 rules out a filled block.
        EXPECT_GT(inked(icon, 16), 8) << arrows;
        EXPECT_LT(inked(icon, 16), 16 * 16 / 2) << arrows;
    }
    // The two point different ways.
    EXPECT_NE(style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).pixmap(16).toImage(),
              style.standardIcon(QStyle::SP_ToolBarVerticalExtensionButton).pixmap(16).toImage());
    EXPECT_FALSE(style.standardIcon(QStyle::SP_DialogOkButton).isNull());
}

TEST(ProgramStyleTest, AnOverflowingToolbarShowsTheDrawnArrows) {
    ProgramStyle style;
    QToolBar bar;
    bar.setStyle(&style);
    // Twelve actions cannot fit in an 80-pixel-wide bar, so Qt shows its extension button, which
    // is then found by its object name.
    for (int i = 0; i < 12; ++i)
        bar.addAction(QStringLiteral("項目%1").arg(i));
    bar.resize(80, 30);
    bar.show();
    // Lets the toolbar lay itself out, so the extension button's visibility is settled before it
    // is checked.
    QApplication::processEvents();
    auto* more = bar.findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    ASSERT_NE(more, nullptr);
    EXPECT_TRUE(more->isVisible());
    EXPECT_GT(inked(more->icon(), 16), 8);
}

} // namespace
