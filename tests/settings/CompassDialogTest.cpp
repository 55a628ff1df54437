/*
 * Tests CompassDialog created through withOwnWork, which gives it a WorkModel reached with workOf.
 * The tests cover the initial captions and ranges, the two-way link between the dialog's north
 * offset and compass size and the work's, the fixed window flags, the signals the main window
 * relies on, and accepting the dialog through a scripted Feedback run. Controls are looked up by
 * object name with child.
 */
#include "settings/CompassDialog.h"
#include "render/CompassRose.h"
#include "settings/OwnWork.h"

#include "support/ScriptedFeedback.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Controls that only the dialog itself uses, found by object name.
template <class T> T* child(const CompassDialog& f, const char* name) {
    // Uses EXPECT because gtest's ASSERT cannot be used in a function that returns a value. A
    // missing name still fails the test and returns null.
    T* w = f.findChild<T*>(QString::fromLatin1(name));
    EXPECT_TRUE(w) << name;
    return w;
}

TEST(CompassDialogTest, StartsAtNorthZeroAndSize80) {
    const auto owned = withOwnWork<CompassDialog>();
    CompassDialog& f = *owned;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("コンパスの設定"));
    EXPECT_EQ(child<QGroupBox>(f, "northBox")->title(), QStringLiteral("真北の設定"));
    EXPECT_EQ(child<QLabel>(f, "sizeCaption")->text(), QStringLiteral("コンパスの大きさ"));
    // The bar's range stops one degree short of ±90 on each side.
    EXPECT_EQ(child<QScrollBar>(f, "northOffsetBar")->minimum(), -89);
    EXPECT_EQ(child<QScrollBar>(f, "northOffsetBar")->maximum(), 89);
    EXPECT_EQ(f.northOffset(), 0);
    EXPECT_EQ(child<QLabel>(f, "offsetLabel")->text(), QStringLiteral("0°"));
    QStringList items;
    for (int i = 0; i < child<QComboBox>(f, "compassSizeCombo")->count(); ++i)
        items << child<QComboBox>(f, "compassSizeCombo")->itemText(i);
    // Sizes are offered as text. Only "80" is selected at the start, and compassSize reads the
    // selection as a number.
    EXPECT_EQ(items, (QStringList{"60", "80", "100", "140", "200"}));
    EXPECT_EQ(child<QComboBox>(f, "compassSizeCombo")->currentText(), QStringLiteral("80"));
    EXPECT_EQ(f.compassSize(), 80);
    EXPECT_TRUE(f.windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST(CompassDialogTest, EditsTheWorksNorthAndCompassAndFollowsIt) {
    const auto owned = withOwnWork<CompassDialog>();
    CompassDialog& f = *owned;
    WorkModel& work = workOf(f);
    // Moving the controls writes straight into the work.
    child<QScrollBar>(f, "northOffsetBar")->setValue(-30);
    EXPECT_EQ(work.northOffset(), -30);
    child<QComboBox>(f, "compassSizeCombo")->setCurrentText(QStringLiteral("140"));
    EXPECT_EQ(work.compassSize(), 140);

    // Changes made on the work must also reach the controls and the caption.
    work.setNorthOffset(45);
    EXPECT_EQ(child<QScrollBar>(f, "northOffsetBar")->value(), 45);
    EXPECT_EQ(child<QLabel>(f, "offsetLabel")->text(), QStringLiteral("45°"));
    work.setCompassSize(60);
    EXPECT_EQ(f.compassSize(), 60);
}

TEST(CompassDialogTest, FixedDialogBorderWithoutMinimiseOrMaximise) {
    const auto owned = withOwnWork<CompassDialog>();
    CompassDialog& f = *owned;
    const Qt::WindowFlags flags = f.windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
    // Without CustomizeWindowHint the window system is free to add its own buttons.
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowFullscreenButtonHint);
    // Equal minimum and maximum sizes make the dialog non-resizable.
    EXPECT_EQ(f.minimumSize(), f.maximumSize());
}

TEST(CompassDialogTest, ScrollBarShowsTheOffsetAndAsksForARepaint) {
    const auto owned = withOwnWork<CompassDialog>();
    CompassDialog& f = *owned;
    // The main window repaints on every change of the bar.
    QSignalSpy changed(child<QScrollBar>(f, "northOffsetBar"), &QScrollBar::valueChanged);
    struct Case {
        int value;
        QString caption;
    };
    for (const Case& c :
         {Case{-15, "-15°"}, Case{-89, "-89°"}, Case{89, "89°"}, Case{120, "89°"}}) {
        // Starting from 0, the values -15, -89 and 89 each change the bar, giving three
        // valueChanged signals. 120 is clamped to 89.
        child<QScrollBar>(f, "northOffsetBar")->setValue(c.value);
        EXPECT_EQ(child<QLabel>(f, "offsetLabel")->text(), c.caption);
    }
    EXPECT_EQ(f.northOffset(), 89);
    // 120 is beyond the range: it lands on 89, which did not change anything.
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(f.compassSize(), 80);
}

TEST(CompassDialogTest, ChoosingASizeResizesTheCompass) {
    const auto owned = withOwnWork<CompassDialog>();
    CompassDialog& f = *owned;
    // The main window resizes the compass box on every change of the combo's text.
    QSignalSpy sized(child<QComboBox>(f, "compassSizeCombo"), &QComboBox::currentTextChanged);
    // Index 4 is "200", and the single signal must carry that text.
    child<QComboBox>(f, "compassSizeCombo")->setCurrentIndex(4);
    ASSERT_EQ(sized.count(), 1);
    EXPECT_EQ(sized.at(0).at(0).toString(), QStringLiteral("200"));
    EXPECT_EQ(f.compassSize(), 200);

    QImage image(220, 220, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Draws with the dialog's current values, so the image reflects the size that was just chosen.
    CompassRose::draw(image, {0, 0}, f.compassSize(), f.northOffset());
    // The 200 rose's rim at its left, not the 80 rose's.
    EXPECT_EQ(image.pixel(10, 100), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(1, 100), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(30, 100), qRgb(255, 255, 255));
}

TEST(CompassDialogTest, OkClosesTheModalDialog) {
    ScriptedFeedback feedback;
    const auto owned = withOwnWork<CompassDialog>();
    CompassDialog& f = *owned;
    // The script runs while execDialog holds the dialog. It moves the bar, clicks OK and returns
    // the dialog's result.
    feedback.dialogScripts.push_back([](QDialog* d) {
        auto* dialog = static_cast<CompassDialog*>(d);
        child<QScrollBar>(*dialog, "northOffsetBar")->setValue(30);
        child<QPushButton>(*dialog, "okButton")->click();
        return dialog->result();
    });
    EXPECT_EQ(Feedback::instance().execDialog(&f), QDialog::Accepted);
    EXPECT_EQ(f.northOffset(), 30);
}

} // namespace
