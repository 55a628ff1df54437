/*
 * Checks FormStateSaver, which writes the state of a form's controls to SettingsStore and reads it
 * back. Each form's values go under the key name, a backslash and the form's object name, and each
 * control is stored under its own object name. Most tests change a control, call saveState, read
 * the stored string, then build a fresh form and call loadState on it. TestForm and LaidOutForm
 * supply forms whose controls sit directly on the form or inside layouts. LabelFontForm covers
 * saveLabelFont and loadLabelFont, which store a target label's font under the key name plus the
 * label's own object name. Several tests expect nothing to be stored under kKey when they start.
 */
#include "controls/FormStateSaver.h"
#include "controls/ColorPanel.h"
#include "controls/NumericEdit.h"
#include "controls/RadioGroup.h"
#include "platform/ColorRef.h"
#include "platform/Fonts.h"
#include "platform/SettingsStore.h"
#include "support/ScriptedFeedback.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The root key that every form here sets as the key name; a section is kKey, a backslash and a
// form's or label's object name.
const QString kKey = QStringLiteral("Software\\Tessel\\ZenoV2");

// A small form with one control of every handled kind, one inside a group box, and a few
// controls that must be left alone.
struct TestForm {
    QWidget form;
    QLineEdit* edit;
    QComboBox* combo;
    RadioGroup* radio;
    QCheckBox* check;
    QGroupBox* group;
    QLineEdit* inner;
    ColorPanel* panel;
    QLabel* label;
    QSpinBox* spin;
    QTableWidget* table;
    // This member is initialised before the constructor body creates any control, so the saver has
    // to find the controls when saving or loading rather than when it is built.
    FormStateSaver save{&form};

    // Design values are edit "design", combo index 0, radio with no choice, check box unchecked
    // and panel red; the default name testForm is the section the first tests read.
    explicit TestForm(const QString& name = QStringLiteral("testForm")) {
        form.setObjectName(name);
        edit = named(new QLineEdit(QStringLiteral("design"), &form), "nameEdit");
        combo = named(new QComboBox(&form), "sizeCombo");
        combo->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        combo->setCurrentIndex(0);
        radio = named(
            new RadioGroup(QStringLiteral("RG"),
                           {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")}, &form),
            "choiceGroup");
        check = named(new QCheckBox(&form), "optionCheck");
        group = named(new QGroupBox(QStringLiteral("caption"), &form), "groupBox");
        // The inner edit's parent is the group box, not the form, so saving has to reach into
        // group boxes.
        inner = named(new QLineEdit(QStringLiteral("inner"), group), "innerEdit");
        panel = named(new ColorPanel(&form), "colorPanel");
        panel->setColorRef(ColorRef::red);
        // A label, a spin box and a table are kinds the saver must skip.
        label = named(new QLabel(QStringLiteral("label"), &form), "captionLabel");
        spin = named(new QSpinBox(&form), "countSpin");
        table = named(new QTableWidget(2, 2, &form), "table");
        // The key name is shared by every saver, as KeyNameIsSharedByAllInstances shows, so each
        // form sets it back to kKey; otherwise a test that changed it would redirect the tests
        // after it.
        FormStateSaver::setKeyName(kKey);
    }
    // The object name set here is the value name the control is stored under.
    template <class W> W* named(W* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    }
    QString section() const { return kKey + u'\\' + form.objectName(); }
};

// One row per control kind: how to change it away from its designed state, and how to
// read it back.
struct KindCase {
    const char* valueName;
    std::function<void(TestForm&)> change;
    std::function<QString(TestForm&)> state;
    // The exact string expected in the store: indexes in decimal, the check box as 0 or 1, and the
    // panel's colorRef as a signed decimal.
    const char* stored;
};

// Each change moves one control off its design value, and each state reads it back as a string so
// that every kind compares the same way.
std::vector<KindCase> kindCases() {
    return {
        {"nameEdit", [](TestForm& f) { f.edit->setText(QStringLiteral("東京 1")); },
         [](TestForm& f) { return f.edit->text(); }, "東京 1"},
        {"innerEdit", [](TestForm& f) { f.inner->setText(QStringLiteral("nested")); },
         [](TestForm& f) { return f.inner->text(); }, "nested"},
        {"sizeCombo", [](TestForm& f) { f.combo->setCurrentIndex(2); },
         [](TestForm& f) { return QString::number(f.combo->currentIndex()); }, "2"},
        {"choiceGroup", [](TestForm& f) { f.radio->setItemIndex(1); },
         [](TestForm& f) { return QString::number(f.radio->itemIndex()); }, "1"},
        {"optionCheck", [](TestForm& f) { f.check->setChecked(true); },
         [](TestForm& f) { return QString::number(f.check->isChecked()); }, "1"},
        {"colorPanel", [](TestForm& f) { f.panel->setColorRef(ColorRef::buttonFace); },
         [](TestForm& f) { return QString::number(f.panel->colorRef()); }, "-2147483633"},
    };
}

TEST(FormStateSaverTest, SaveThenLoadRestoresEveryControlKind) {
    // Each case saves a whole form, so a value left by an earlier case is overwritten with its
    // design value and only the changed control differs.
    for (const KindCase& c : kindCases()) {
        SCOPED_TRACE(c.valueName);
        QString saved;
        {
            // The saving form is destroyed before the fresh one is built, so the fresh form can
            // get the value only from the store.
            TestForm f;
            c.change(f);
            saved = c.state(f);
            ASSERT_TRUE(f.save.saveState());
        }
        EXPECT_EQ(SettingsStore::readString(kKey + QStringLiteral("\\testForm"),
                                            QString::fromLatin1(c.valueName)),
                  QString::fromUtf8(c.stored));
        TestForm fresh;
        // The fresh form must start out different, or loading would prove nothing.
        ASSERT_NE(c.state(fresh), saved);
        fresh.save.loadState();
        EXPECT_EQ(c.state(fresh), saved);
    }
}

TEST(FormStateSaverTest, ComboWithoutSelectionStoresMinusOne) {
    TestForm f;
    // No selection is stored as "-1" and restored as no selection, not as the first item.
    f.combo->setCurrentIndex(-1);
    ASSERT_TRUE(f.save.saveState());
    EXPECT_EQ(SettingsStore::readString(f.section(), QStringLiteral("sizeCombo")),
              QStringLiteral("-1"));
    TestForm g;
    g.save.loadState();
    EXPECT_EQ(g.combo->currentIndex(), -1);
}

TEST(FormStateSaverTest, UnhandledControlsAreNotWritten) {
    TestForm f;
    ASSERT_TRUE(f.save.saveState());
    const QStringList names = SettingsStore::valueNames(f.section());
    for (const char* name : {"captionLabel", "countSpin", "table", "groupBox"})
        EXPECT_FALSE(names.contains(QString::fromLatin1(name))) << name;
    // Nothing from inside the spin box or the table: only the form's own controls.
    EXPECT_EQ(names.size(), 6) << names.join(u',').toStdString();
}

// A form built with Qt layouts: controls on a panel, a panel in a group box holding more,
// and beside them composite widgets whose inner parts are Qt's own.
struct LaidOutForm {
    QWidget form;
    ColorPanel* outerPanel;
    QLineEdit* edit;
    QComboBox* combo;
    QGroupBox* group;
    ColorPanel* innerPanel;
    QCheckBox* check;
    RadioGroup* radio;
    FormStateSaver save{&form};

    LaidOutForm() {
        form.setObjectName(QStringLiteral("laidOutForm"));
        // Adding a control to a layout reparents it to the layout's widget, so controls end up on
        // outerPanel, on groupBox and on innerPanel.
        auto* layout = new QVBoxLayout(&form);
        outerPanel = add(layout, new ColorPanel, "outerPanel");
        auto* row = new QHBoxLayout(outerPanel);
        edit = add(row, new QLineEdit(QStringLiteral("design")), "placeEdit");
        combo = add(row, new QComboBox, "placeCombo");
        // An editable combo box holds a line edit of its own, which must not be stored as a
        // separate value.
        combo->setEditable(true);
        combo->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        combo->setCurrentIndex(0);
        // The spin box, the NumericEdit and the table are composite widgets whose inner parts must
        // be skipped.
        add(row, new QSpinBox, "countSpin");
        add(row, new NumericEdit, "angleEdit");
        auto* table = add(row, new QTableWidget(1, 1), "table");
        table->setItem(0, 0, new QTableWidgetItem(QStringLiteral("cell")));
        // A persistent editor puts an editor widget inside the table for the saver to meet.
        table->openPersistentEditor(table->item(0, 0));
        group = add(layout, new QGroupBox(QStringLiteral("caption")), "groupBox");
        auto* inGroup = new QVBoxLayout(group);
        innerPanel = add(inGroup, new ColorPanel, "innerPanel");
        auto* inPanel = new QVBoxLayout(innerPanel);
        check = add(inPanel, new QCheckBox, "optionCheck");
        radio =
            add(inPanel,
                new RadioGroup(QStringLiteral("RG"), {QStringLiteral("x"), QStringLiteral("y")}),
                "choiceGroup");
        FormStateSaver::setKeyName(kKey);
    }
    template <class W> W* add(QBoxLayout* layout, W* w, const char* name) {
        layout->addWidget(w);
        w->setObjectName(QString::fromLatin1(name));
        return w;
    }
    QString section() const { return kKey + u'\\' + form.objectName(); }
};

TEST(FormStateSaverTest, ControlsOnPanelsAndInGroupBoxesAreHandled) {
    const struct {
        const char* valueName;
        std::function<void(LaidOutForm&)> change;
        std::function<QString(LaidOutForm&)> state;
    } cases[] = {
        {"placeEdit", [](LaidOutForm& f) { f.edit->setText(QStringLiteral("青森")); },
         [](LaidOutForm& f) { return f.edit->text(); }},
        {"placeCombo", [](LaidOutForm& f) { f.combo->setCurrentIndex(2); },
         [](LaidOutForm& f) { return QString::number(f.combo->currentIndex()); }},
        {"outerPanel", [](LaidOutForm& f) { f.outerPanel->setColorRef(ColorRef::navy); },
         [](LaidOutForm& f) { return QString::number(f.outerPanel->colorRef()); }},
        {"innerPanel", [](LaidOutForm& f) { f.innerPanel->setColorRef(ColorRef::red); },
         [](LaidOutForm& f) { return QString::number(f.innerPanel->colorRef()); }},
        {"optionCheck", [](LaidOutForm& f) { f.check->setChecked(true); },
         [](LaidOutForm& f) { return QString::number(f.check->isChecked()); }},
        {"choiceGroup", [](LaidOutForm& f) { f.radio->setItemIndex(1); },
         [](LaidOutForm& f) { return QString::number(f.radio->itemIndex()); }},
    };
    // Collects every case's value name, to compare with all the names stored afterward.
    QStringList handled;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.valueName);
        handled << QString::fromLatin1(c.valueName);
        QString saved;
        {
            LaidOutForm f;
            c.change(f);
            saved = c.state(f);
            ASSERT_TRUE(f.save.saveState());
            // Here the stored string equals the state string, colours included as colorRef
            // decimals.
            EXPECT_EQ(SettingsStore::readString(f.section(), QString::fromLatin1(c.valueName)),
                      saved);
        }
        LaidOutForm fresh;
        ASSERT_NE(c.state(fresh), saved);
        fresh.save.loadState();
        EXPECT_EQ(c.state(fresh), saved);
    }
    // Exactly these: nothing of the spin box, the numeric edit, the combo box's own edit or
    // the table's cell editor.
    LaidOutForm f;
    // Both lists are sorted, so the order in which values were stored does not matter.
    QStringList names = SettingsStore::valueNames(f.section());
    names.sort();
    handled.sort();
    EXPECT_EQ(names, handled);
}

TEST(FormStateSaverTest, FreshStoreLeavesControlsAsDesignedAndCreatesTheKey) {
    TestForm f;
    // Nothing is stored yet; loading creates the key and leaves every control as designed, and
    // radio -1 is its designed state of no choice.
    ASSERT_FALSE(SettingsStore::keyExists(kKey));
    f.save.loadState();
    EXPECT_TRUE(SettingsStore::keyExists(kKey));
    EXPECT_EQ(f.edit->text(), QStringLiteral("design"));
    EXPECT_EQ(f.combo->currentIndex(), 0);
    EXPECT_EQ(f.radio->itemIndex(), -1);
    EXPECT_FALSE(f.check->isChecked());
    EXPECT_EQ(f.panel->colorRef(), ColorRef::red);
    EXPECT_EQ(f.group->title(), QStringLiteral("caption"));
}

TEST(FormStateSaverTest, NonNumbersLeaveControlsAsTheyAre) {
    TestForm f;
    for (const char* name : {"sizeCombo", "choiceGroup", "optionCheck", "colorPanel"})
        SettingsStore::writeString(f.section(), QString::fromLatin1(name), QStringLiteral("x1"));
    // Radio and check box are moved off design first, so the test sees that stored non-numbers
    // leave them as they are rather than resetting them.
    f.radio->setItemIndex(2);
    f.check->setChecked(true);
    f.save.loadState();
    EXPECT_EQ(f.combo->currentIndex(), 0);
    EXPECT_EQ(f.radio->itemIndex(), 2);
    EXPECT_TRUE(f.check->isChecked());
    EXPECT_EQ(f.panel->colorRef(), ColorRef::red);
}

TEST(FormStateSaverTest, CheckBoxReadsAnyNonZeroAsChecked) {
    TestForm f;
    // Any nonzero stored number, 7 here, checks the box.
    SettingsStore::writeString(f.section(), QStringLiteral("optionCheck"), QStringLiteral("7"));
    f.save.loadState();
    EXPECT_TRUE(f.check->isChecked());
}

TEST(FormStateSaverTest, RadioIndexOutOfRangeIsClamped) {
    TestForm f;
    // 9 is past the last of three items and is clamped to index 2.
    SettingsStore::writeInteger(f.section(), QStringLiteral("choiceGroup"), 9);
    f.save.loadState();
    EXPECT_EQ(f.radio->itemIndex(), 2);
}

TEST(FormStateSaverTest, PanelColourOnlyWithSavePanelColor) {
    TestForm f;
    EXPECT_TRUE(f.save.savePanelColor());
    f.save.setSavePanelColor(false);
    ASSERT_TRUE(f.save.saveState());
    // An absent value reads as false.
    EXPECT_FALSE(SettingsStore::readString(f.section(), QStringLiteral("colorPanel")));
    // While the option is off, a stored colour is ignored on load as well, and the panel stays
    // red.
    SettingsStore::writeInteger(f.section(), QStringLiteral("colorPanel"), ColorRef::navy);
    f.save.loadState();
    EXPECT_EQ(f.panel->colorRef(), ColorRef::red);
}

TEST(FormStateSaverTest, GroupBoxCaptionOnlyWithSaveGroupBoxCaption) {
    {
        TestForm f;
        // Caption saving is off by default, so the first save skips the changed caption; the
        // second save, with the option on, stores "changed".
        EXPECT_FALSE(f.save.saveGroupBoxCaption());
        f.group->setTitle(QStringLiteral("changed"));
        ASSERT_TRUE(f.save.saveState());
        EXPECT_FALSE(SettingsStore::readString(f.section(), QStringLiteral("groupBox")));
        f.save.setSaveGroupBoxCaption(true);
        ASSERT_TRUE(f.save.saveState());
    }
    // Both forms find the caption stored; only the form with the option on takes it.
    TestForm off;
    off.save.loadState();
    EXPECT_EQ(off.group->title(), QStringLiteral("caption"));
    TestForm on;
    on.save.setSaveGroupBoxCaption(true);
    on.save.loadState();
    EXPECT_EQ(on.group->title(), QStringLiteral("changed"));
}

TEST(FormStateSaverTest, KeyNameIsSharedByAllInstances) {
    TestForm first(QStringLiteral("firstForm"));
    TestForm second(QStringLiteral("secondForm"));
    const QString other = QStringLiteral("Software\\Other");
    // Setting the name through one instance changes what the other reports, so the name is shared
    // by all instances.
    first.save.setKeyName(other);
    EXPECT_EQ(second.save.keyName(), other);
    second.edit->setText(QStringLiteral("moved"));
    ASSERT_TRUE(second.save.saveState());
    EXPECT_EQ(SettingsStore::readString(other + QStringLiteral("\\secondForm"),
                                        QStringLiteral("nameEdit")),
              QStringLiteral("moved"));
    // Nothing for secondForm went under kKey.
    EXPECT_FALSE(SettingsStore::readString(kKey + QStringLiteral("\\secondForm"),
                                           QStringLiteral("nameEdit")));
}

TEST(FormStateSaverTest, WriteFailureIsReportedOnceAndStopsTheSave) {
    ScriptedFeedback feedback;
    TestForm f;
    // A settings file below a plain file can never be written.
    const QString blocker = SettingsStore::filePath() + QStringLiteral(".blocker");
    {
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QByteArray old = qgetenv("ZENOV2_REGISTRY");
    // Points the store at registry.txt below a plain file, so every write fails; the old value is
    // put back before the first fatal assertion.
    qputenv("ZENOV2_REGISTRY", (blocker + QStringLiteral("/registry.txt")).toLocal8Bit());
    EXPECT_FALSE(f.save.saveState());
    f.save.setTargetLabel(f.label);
    EXPECT_FALSE(f.save.saveLabelFont());
    qputenv("ZENOV2_REGISTRY", old);
    // Two errors in all: saveState reports once and names nameEdit, though six controls were to be
    // written, and saveLabelFont names Size.
    ASSERT_EQ(feedback.count(QStringLiteral("error")), 2);
    EXPECT_TRUE(feedback.messages().at(0).contains(QStringLiteral("nameEdit")));
    EXPECT_TRUE(feedback.messages().at(1).contains(QStringLiteral("Size")));
}

// The label font: "Size" in points, "Style" bits, "Name", "Color"; the caption shows it.
struct LabelFontForm {
    QWidget form;
    // The section of the font is named by the label, FntL, not by the form, SenF.
    QLabel* label = new QLabel(&form);
    FormStateSaver save{&form};
    LabelFontForm() {
        form.setObjectName(QStringLiteral("SenF"));
        label->setObjectName(QStringLiteral("FntL"));
        // The design font is Gothic 12 bold; the loads below show which parts the stored values
        // replace.
        QFont font(Fonts::Gothic);
        font.setPointSize(12);
        font.setBold(true);
        label->setFont(font);
        FormStateSaver::setKeyName(kKey);
        // The font methods act on this label; WithoutTargetLabelNothingHappens sets it to null.
        save.setTargetLabel(label);
    }
    QString section() const { return kKey + QStringLiteral("\\FntL"); }
};

TEST(FormStateSaverLabelFont, NoStoredValuesKeepFaceAndSizeAndClearTheStyle) {
    LabelFontForm f;
    // With nothing stored, family and size stay and bold is cleared; the caption is the family
    // followed by the size and "point".
    f.save.loadLabelFont();
    EXPECT_EQ(f.label->text(), Fonts::Gothic + QStringLiteral("12point"));
    EXPECT_EQ(f.label->font().pointSize(), 12);
    EXPECT_FALSE(f.label->font().bold());
}

TEST(FormStateSaverLabelFont, StyleBitsApply) {
    // Bit 1 is bold, 2 italic, 4 underline and 8 strike-out; 3 sets the first two, and 0x10F sets
    // all four plus a further bit that changes none of them.
    const struct {
        int style;
        bool bold, italic, underline, strikeOut;
    } cases[] = {
        {0, false, false, false, false}, {1, true, false, false, false},
        {3, true, true, false, false},   {4, false, false, true, false},
        {8, false, false, false, true},  {0x10F, true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        LabelFontForm f;
        SettingsStore::writeInteger(f.section(), QStringLiteral("Style"), c.style);
        f.save.loadLabelFont();
        const QFont font = f.label->font();
        EXPECT_EQ(font.bold(), c.bold);
        EXPECT_EQ(font.italic(), c.italic);
        EXPECT_EQ(font.underline(), c.underline);
        EXPECT_EQ(font.strikeOut(), c.strikeOut);
    }
}

TEST(FormStateSaverLabelFont, SaveThenLoadRoundTrips) {
    {
        LabelFontForm f;
        QFont font(Fonts::Mincho);
        font.setPointSize(20);
        font.setItalic(true);
        font.setUnderline(true);
        f.label->setFont(font);
        QPalette palette = f.label->palette();
        palette.setColor(QPalette::WindowText, QColor(0x12, 0x34, 0x56));
        f.label->setPalette(palette);
        ASSERT_TRUE(f.save.saveLabelFont());
        EXPECT_EQ(SettingsStore::readString(f.section(), QStringLiteral("Size")),
                  QStringLiteral("20"));
        // Style 6 is italic (2) plus underline (4).
        EXPECT_EQ(SettingsStore::readString(f.section(), QStringLiteral("Style")),
                  QStringLiteral("6"));
        EXPECT_EQ(SettingsStore::readString(f.section(), QStringLiteral("Name")), Fonts::Mincho);
        // Color keeps red in the low byte: red 0x12, green 0x34 and blue 0x56 give 0x563412.
        EXPECT_EQ(SettingsStore::readInteger(f.section(), QStringLiteral("Color"), 0), 0x563412);
    }
    // A fresh label designed as Gothic 12 bold, so each expectation shows a stored value winning,
    // with bold cleared by style 6.
    LabelFontForm g;
    g.save.loadLabelFont();
    EXPECT_EQ(g.label->font().family(), Fonts::Mincho);
    EXPECT_EQ(g.label->font().pointSize(), 20);
    EXPECT_TRUE(g.label->font().italic());
    EXPECT_TRUE(g.label->font().underline());
    EXPECT_FALSE(g.label->font().bold());
    EXPECT_EQ(g.label->palette().color(QPalette::WindowText), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(g.label->text(), Fonts::Mincho + QStringLiteral("20point"));
}

TEST(FormStateSaverLabelFont, BadSizeLeavesTheSize) {
    // Text, zero and negative sizes are all refused, and 12 stays in both the font and the
    // caption.
    for (const char* stored : {"big", "0", "-3"}) {
        SCOPED_TRACE(stored);
        LabelFontForm f;
        SettingsStore::writeString(f.section(), QStringLiteral("Size"),
                                   QString::fromLatin1(stored));
        f.save.loadLabelFont();
        EXPECT_EQ(f.label->font().pointSize(), 12);
        EXPECT_EQ(f.label->text(), Fonts::Gothic + QStringLiteral("12point"));
    }
}

TEST(FormStateSaverLabelFont, PixelSizedFontIsStoredInPoints) {
    LabelFontForm f;
    // A 16-pixel font is stored as "12", three quarters of its pixel size.
    f.label->setFont(Fonts::pixelFont(Fonts::PGothic, 16));
    ASSERT_TRUE(f.save.saveLabelFont());
    EXPECT_EQ(SettingsStore::readString(f.section(), QStringLiteral("Size")), QStringLiteral("12"));
}

TEST(FormStateSaverLabelFont, WithoutTargetLabelNothingHappens) {
    LabelFontForm f;
    // With no target, saveLabelFont still reports success, loading leaves the label's text, and
    // the font's section is never created.
    f.save.setTargetLabel(nullptr);
    f.label->setText(QStringLiteral("unchanged"));
    EXPECT_TRUE(f.save.saveLabelFont());
    f.save.loadLabelFont();
    EXPECT_EQ(f.label->text(), QStringLiteral("unchanged"));
    EXPECT_FALSE(SettingsStore::keyExists(f.section()));
}

} // namespace
