#include "controls/FormStateSaver.h"
#include "controls/ColorPanel.h"
#include "controls/RadioGroup.h"
#include "platform/ColorRef.h"
#include "platform/Fonts.h"
#include "platform/SettingsStore.h"
#include "support/ScriptedFeedback.h"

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
    FormStateSaver save{&form};

    explicit TestForm(const QString& name = QStringLiteral("TestF")) {
        form.setObjectName(name);
        edit = named(new QLineEdit(QStringLiteral("design"), &form), "Edit1");
        combo = named(new QComboBox(&form), "CB1");
        combo->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        combo->setCurrentIndex(0);
        radio = named(
            new RadioGroup(QStringLiteral("RG"),
                           {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")}, &form),
            "RG1");
        check = named(new QCheckBox(&form), "Chk1");
        group = named(new QGroupBox(QStringLiteral("caption"), &form), "GB1");
        inner = named(new QLineEdit(QStringLiteral("inner"), group), "Edit2");
        panel = named(new ColorPanel(&form), "Pnl1");
        panel->setColorRef(ColorRef::red);
        label = named(new QLabel(QStringLiteral("label"), &form), "Lbl1");
        spin = named(new QSpinBox(&form), "Spin1");
        table = named(new QTableWidget(2, 2, &form), "SG1");
        FormStateSaver::setKeyName(kKey);
    }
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
    const char* stored;
};

std::vector<KindCase> kindCases() {
    return {
        {"Edit1", [](TestForm& f) { f.edit->setText(QStringLiteral("東京 1")); },
         [](TestForm& f) { return f.edit->text(); }, "東京 1"},
        {"Edit2", [](TestForm& f) { f.inner->setText(QStringLiteral("nested")); },
         [](TestForm& f) { return f.inner->text(); }, "nested"},
        {"CB1", [](TestForm& f) { f.combo->setCurrentIndex(2); },
         [](TestForm& f) { return QString::number(f.combo->currentIndex()); }, "2"},
        {"RG1", [](TestForm& f) { f.radio->setItemIndex(1); },
         [](TestForm& f) { return QString::number(f.radio->itemIndex()); }, "1"},
        {"Chk1", [](TestForm& f) { f.check->setChecked(true); },
         [](TestForm& f) { return QString::number(f.check->isChecked()); }, "1"},
        {"Pnl1", [](TestForm& f) { f.panel->setColorRef(ColorRef::buttonFace); },
         [](TestForm& f) { return QString::number(f.panel->colorRef()); }, "-2147483633"},
    };
}

TEST(FormStateSaverTest, SaveThenLoadRestoresEveryControlKind) {
    for (const KindCase& c : kindCases()) {
        SCOPED_TRACE(c.valueName);
        QString saved;
        {
            TestForm f;
            c.change(f);
            saved = c.state(f);
            ASSERT_TRUE(f.save.SaveState());
        }
        EXPECT_EQ(SettingsStore::readString(kKey + QStringLiteral("\\TestF"),
                                            QString::fromLatin1(c.valueName)),
                  QString::fromUtf8(c.stored));
        TestForm fresh;
        ASSERT_NE(c.state(fresh), saved);
        fresh.save.LoadState();
        EXPECT_EQ(c.state(fresh), saved);
    }
}

TEST(FormStateSaverTest, ComboWithoutSelectionStoresMinusOne) {
    TestForm f;
    f.combo->setCurrentIndex(-1);
    ASSERT_TRUE(f.save.SaveState());
    EXPECT_EQ(SettingsStore::readString(f.section(), QStringLiteral("CB1")), QStringLiteral("-1"));
    TestForm g;
    g.save.LoadState();
    EXPECT_EQ(g.combo->currentIndex(), -1);
}

TEST(FormStateSaverTest, UnhandledControlsAreNotWritten) {
    TestForm f;
    ASSERT_TRUE(f.save.SaveState());
    const QStringList names = SettingsStore::valueNames(f.section());
    for (const char* name : {"Lbl1", "Spin1", "SG1", "GB1"})
        EXPECT_FALSE(names.contains(QString::fromLatin1(name))) << name;
    // Nothing from inside the spin box or the table: only the form's own controls.
    EXPECT_EQ(names.size(), 6) << names.join(u',').toStdString();
}

TEST(FormStateSaverTest, FreshStoreLeavesControlsAsDesignedAndCreatesTheKey) {
    TestForm f;
    ASSERT_FALSE(SettingsStore::keyExists(kKey));
    f.save.LoadState();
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
    for (const char* name : {"CB1", "RG1", "Chk1", "Pnl1"})
        SettingsStore::writeString(f.section(), QString::fromLatin1(name), QStringLiteral("x1"));
    f.radio->setItemIndex(2);
    f.check->setChecked(true);
    f.save.LoadState();
    EXPECT_EQ(f.combo->currentIndex(), 0);
    EXPECT_EQ(f.radio->itemIndex(), 2);
    EXPECT_TRUE(f.check->isChecked());
    EXPECT_EQ(f.panel->colorRef(), ColorRef::red);
}

TEST(FormStateSaverTest, CheckBoxReadsAnyNonZeroAsChecked) {
    TestForm f;
    SettingsStore::writeString(f.section(), QStringLiteral("Chk1"), QStringLiteral("7"));
    f.save.LoadState();
    EXPECT_TRUE(f.check->isChecked());
}

TEST(FormStateSaverTest, RadioIndexOutOfRangeIsClamped) {
    TestForm f;
    SettingsStore::writeInteger(f.section(), QStringLiteral("RG1"), 9);
    f.save.LoadState();
    EXPECT_EQ(f.radio->itemIndex(), 2);
}

TEST(FormStateSaverTest, PanelColourOnlyWithSavePanelColor) {
    TestForm f;
    EXPECT_TRUE(f.save.savePanelColor());
    f.save.setSavePanelColor(false);
    ASSERT_TRUE(f.save.SaveState());
    EXPECT_FALSE(SettingsStore::readString(f.section(), QStringLiteral("Pnl1")));
    SettingsStore::writeInteger(f.section(), QStringLiteral("Pnl1"), ColorRef::navy);
    f.save.LoadState();
    EXPECT_EQ(f.panel->colorRef(), ColorRef::red);
}

TEST(FormStateSaverTest, GroupBoxCaptionOnlyWithSaveGroupBoxCaption) {
    {
        TestForm f;
        EXPECT_FALSE(f.save.saveGroupBoxCaption());
        f.group->setTitle(QStringLiteral("changed"));
        ASSERT_TRUE(f.save.SaveState());
        EXPECT_FALSE(SettingsStore::readString(f.section(), QStringLiteral("GB1")));
        f.save.setSaveGroupBoxCaption(true);
        ASSERT_TRUE(f.save.SaveState());
    }
    TestForm off;
    off.save.LoadState();
    EXPECT_EQ(off.group->title(), QStringLiteral("caption"));
    TestForm on;
    on.save.setSaveGroupBoxCaption(true);
    on.save.LoadState();
    EXPECT_EQ(on.group->title(), QStringLiteral("changed"));
}

TEST(FormStateSaverTest, KeyNameIsSharedByAllInstances) {
    TestForm first(QStringLiteral("AF"));
    TestForm second(QStringLiteral("BF"));
    const QString other = QStringLiteral("Software\\Other");
    first.save.setKeyName(other);
    EXPECT_EQ(second.save.keyName(), other);
    second.edit->setText(QStringLiteral("moved"));
    ASSERT_TRUE(second.save.SaveState());
    EXPECT_EQ(SettingsStore::readString(other + QStringLiteral("\\BF"), QStringLiteral("Edit1")),
              QStringLiteral("moved"));
    EXPECT_FALSE(SettingsStore::readString(kKey + QStringLiteral("\\BF"), QStringLiteral("Edit1")));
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
    qputenv("ZENOV2_REGISTRY", (blocker + QStringLiteral("/registry.txt")).toLocal8Bit());
    EXPECT_FALSE(f.save.SaveState());
    f.save.setTargetLabel(f.label);
    EXPECT_FALSE(f.save.SaveLabelFont());
    qputenv("ZENOV2_REGISTRY", old);
    ASSERT_EQ(feedback.count(QStringLiteral("error")), 2);
    EXPECT_TRUE(feedback.messages().at(0).contains(QStringLiteral("Edit1")));
    EXPECT_TRUE(feedback.messages().at(1).contains(QStringLiteral("Size")));
}

// The label font: "Size" in points, "Style" bits, "Name", "Color"; the caption shows it.
struct LabelFontForm {
    QWidget form;
    QLabel* label = new QLabel(&form);
    FormStateSaver save{&form};
    LabelFontForm() {
        form.setObjectName(QStringLiteral("SenF"));
        label->setObjectName(QStringLiteral("FntL"));
        QFont font(Fonts::Gothic);
        font.setPointSize(12);
        font.setBold(true);
        label->setFont(font);
        FormStateSaver::setKeyName(kKey);
        save.setTargetLabel(label);
    }
    QString section() const { return kKey + QStringLiteral("\\FntL"); }
};

TEST(TRegSaveLabelFont, NoStoredValuesKeepFaceAndSizeAndClearTheStyle) {
    LabelFontForm f;
    f.save.LoadLabelFont();
    EXPECT_EQ(f.label->text(), Fonts::Gothic + QStringLiteral("12point"));
    EXPECT_EQ(f.label->font().pointSize(), 12);
    EXPECT_FALSE(f.label->font().bold());
}

TEST(TRegSaveLabelFont, StyleBitsApply) {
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
        f.save.LoadLabelFont();
        const QFont font = f.label->font();
        EXPECT_EQ(font.bold(), c.bold);
        EXPECT_EQ(font.italic(), c.italic);
        EXPECT_EQ(font.underline(), c.underline);
        EXPECT_EQ(font.strikeOut(), c.strikeOut);
    }
}

TEST(TRegSaveLabelFont, SaveThenLoadRoundTrips) {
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
        ASSERT_TRUE(f.save.SaveLabelFont());
        EXPECT_EQ(SettingsStore::readString(f.section(), QStringLiteral("Size")),
                  QStringLiteral("20"));
        EXPECT_EQ(SettingsStore::readString(f.section(), QStringLiteral("Style")),
                  QStringLiteral("6"));
        EXPECT_EQ(SettingsStore::readString(f.section(), QStringLiteral("Name")), Fonts::Mincho);
        EXPECT_EQ(SettingsStore::readInteger(f.section(), QStringLiteral("Color"), 0), 0x563412);
    }
    LabelFontForm g;
    g.save.LoadLabelFont();
    EXPECT_EQ(g.label->font().family(), Fonts::Mincho);
    EXPECT_EQ(g.label->font().pointSize(), 20);
    EXPECT_TRUE(g.label->font().italic());
    EXPECT_TRUE(g.label->font().underline());
    EXPECT_FALSE(g.label->font().bold());
    EXPECT_EQ(g.label->palette().color(QPalette::WindowText), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(g.label->text(), Fonts::Mincho + QStringLiteral("20point"));
}

TEST(TRegSaveLabelFont, BadSizeLeavesTheSize) {
    for (const char* stored : {"big", "0", "-3"}) {
        SCOPED_TRACE(stored);
        LabelFontForm f;
        SettingsStore::writeString(f.section(), QStringLiteral("Size"),
                                   QString::fromLatin1(stored));
        f.save.LoadLabelFont();
        EXPECT_EQ(f.label->font().pointSize(), 12);
        EXPECT_EQ(f.label->text(), Fonts::Gothic + QStringLiteral("12point"));
    }
}

TEST(TRegSaveLabelFont, PixelSizedFontIsStoredInPoints) {
    LabelFontForm f;
    f.label->setFont(Fonts::pixelFont(Fonts::PGothic, 16));
    ASSERT_TRUE(f.save.SaveLabelFont());
    EXPECT_EQ(SettingsStore::readString(f.section(), QStringLiteral("Size")), QStringLiteral("12"));
}

TEST(TRegSaveLabelFont, WithoutTargetLabelNothingHappens) {
    LabelFontForm f;
    f.save.setTargetLabel(nullptr);
    f.label->setText(QStringLiteral("unchanged"));
    EXPECT_TRUE(f.save.SaveLabelFont());
    f.save.LoadLabelFont();
    EXPECT_EQ(f.label->text(), QStringLiteral("unchanged"));
    EXPECT_FALSE(SettingsStore::keyExists(f.section()));
}

} // namespace
