#include "app/LineSetMenus.h"

#include "declination/DeclinationDialog.h"
#include "lines/LineRows.h"
#include "lines/LineSettingsDialog.h"
#include "lines/LineTableModel.h"
#include "lines/SenFile.h"
#include "platform/AppInfo.h"
#include "platform/Cp932.h"
#include "support/ScriptedFeedback.h"
#include "support/TestData.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>

#include <gtest/gtest.h>

#include <memory>

namespace {

void writeSen(const QString& name, const QString& firstAngle) {
    LineTableModel model;
    LineRows::numberRows(model);
    LineRows::setHeader(model, LineRows::columnNames);
    model.setCell(1, 1, firstAngle);
    ASSERT_TRUE(SenFile::write(model, AppInfo::programFolder() + name));
}

class ToolbarMenus : public testing::Test {
protected:
    void SetUp() override {
        writeSen(QStringLiteral("Default.sen"), QStringLiteral("0"));
        TestData::writeBytes(
            AppInfo::programFolder() + QStringLiteral("Henkaku.dat"),
            Cp932::encode(QStringLiteral("札幌/-9.0\r\nTokyo/-7.5\r\nTOKYO/-1.0\r\n")));
        senF = std::make_unique<LineSettingsDialog>();
        sysF = std::make_unique<DeclinationDialog>();
        pop1.setObjectName(QStringLiteral("Pop1"));
        pop2.setObjectName(QStringLiteral("Pop2"));
    }
    LineSetMenus menus() {
        return LineSetMenus(&pop1, &pop2, senF.get(), sysF.get(), [this] { ++repaints; });
    }
    static QStringList texts(const QMenu& menu) {
        QStringList out;
        for (const QAction* a : menu.actions())
            out << LineSetMenus::entryText(a);
        return out;
    }
    static QStringList checked(const QMenu& menu) {
        QStringList out;
        for (const QAction* a : menu.actions())
            if (a->isChecked())
                out << LineSetMenus::entryText(a);
        return out;
    }
    QAction* entry(QMenu& menu, const QString& text) {
        for (QAction* a : menu.actions())
            if (LineSetMenus::entryText(a) == text)
                return a;
        return nullptr;
    }

    ScriptedFeedback feedback;
    std::unique_ptr<LineSettingsDialog> senF;
    std::unique_ptr<DeclinationDialog> sysF;
    QMenu pop1, pop2;
    int repaints = 0;
};

TEST_F(ToolbarMenus, LineSetMenuListsTheSenFilesOfTheProgramFolder) {
    QFile::remove(AppInfo::programFolder() + QStringLiteral("Default.sen"));
    menus().SenBtnMouseDown();
    EXPECT_TRUE(pop1.actions().isEmpty());

    for (const char* name : {"b.sen", "A&B.sen", "c.SEN", ".hidden.sen", "notes.txt"})
        writeSen(QString::fromLatin1(name), QStringLiteral("1"));
    QDir().mkpath(AppInfo::programFolder() + QStringLiteral("folder.sen"));
    menus().SenBtnMouseDown();
    EXPECT_EQ(texts(pop1), (QStringList{QStringLiteral("A&B.sen"), QStringLiteral("b.sen"),
                                        QStringLiteral("c.SEN")}));
    // "&" shows as itself, not as a mnemonic.
    EXPECT_EQ(pop1.actions().first()->text(), QStringLiteral("A&&B.sen"));
}

TEST_F(ToolbarMenus, CheckMarksFollowFileECaseSensitively) {
    writeSen(QStringLiteral("Other.sen"), QStringLiteral("5"));
    const LineSetMenus m = menus();
    m.SenBtnMouseDown();
    m.SenBtnDropdown();
    EXPECT_EQ(checked(pop1), QStringList{QStringLiteral("Default.sen")});
    senF->fileNameEdit->setText(QStringLiteral("other.sen"));
    m.SenBtnDropdown();
    EXPECT_TRUE(checked(pop1).isEmpty());
}

TEST_F(ToolbarMenus, ChoosingALineSetLoadsItAndRepaints) {
    writeSen(QStringLiteral("Other.sen"), QStringLiteral("5"));
    writeSen(QStringLiteral("Doomed.sen"), QStringLiteral("7"));
    const LineSetMenus m = menus();
    m.SenBtnMouseDown();
    entry(pop1, QStringLiteral("Other.sen"))->trigger();
    EXPECT_EQ(senF->fileNameEdit->text(), QStringLiteral("Other.sen"));
    EXPECT_EQ(senF->lineTable->cell(1, 1), QStringLiteral("5"));
    EXPECT_EQ(repaints, 1);
    m.SenBtnDropdown();
    EXPECT_EQ(checked(pop1), QStringList{QStringLiteral("Other.sen")});

    // Deleted after the menu was built: the choice changes nothing and shows nothing.
    QFile::remove(AppInfo::programFolder() + QStringLiteral("Doomed.sen"));
    entry(pop1, QStringLiteral("Doomed.sen"))->trigger();
    EXPECT_EQ(senF->fileNameEdit->text(), QStringLiteral("Other.sen"));
    EXPECT_EQ(senF->lineTable->cell(1, 1), QStringLiteral("5"));
    EXPECT_EQ(repaints, 1);
    EXPECT_TRUE(feedback.shown.empty());
}

TEST_F(ToolbarMenus, PlaceMenuChoosesTheFirstMatchIgnoringCase) {
    const LineSetMenus m = menus();
    m.SysBtnMouseDown();
    EXPECT_EQ(texts(pop2), (QStringList{QStringLiteral("札幌/-9.0"), QStringLiteral("Tokyo/-7.5"),
                                        QStringLiteral("TOKYO/-1.0")}));
    m.SysBtnDropdown();
    EXPECT_TRUE(checked(pop2).isEmpty());

    entry(pop2, QStringLiteral("札幌/-9.0"))->trigger();
    EXPECT_EQ(sysF->placeCombo->currentIndex(), 0);
    EXPECT_EQ(sysF->declinationText(), QStringLiteral("-9.0"));
    EXPECT_EQ(repaints, 1);

    // Two places differing only in letter case: either choice makes the first current.
    sysF->placeCombo->setItemText(2, QStringLiteral("TOKYO/-7.5"));
    m.SysBtnMouseDown();
    entry(pop2, QStringLiteral("TOKYO/-7.5"))->trigger();
    EXPECT_EQ(sysF->placeCombo->currentIndex(), 1);
    EXPECT_EQ(sysF->placeName(), QStringLiteral("Tokyo"));
    m.SysBtnDropdown();
    EXPECT_EQ(checked(pop2), QStringList{QStringLiteral("Tokyo/-7.5")});

    // A place gone from the list since the menu was built: no current item, empty fields.
    sysF->placeCombo->removeItem(0);
    entry(pop2, QStringLiteral("札幌/-9.0"))->trigger();
    EXPECT_EQ(sysF->placeCombo->currentIndex(), -1);
    EXPECT_TRUE(sysF->declinationText().isEmpty());
    EXPECT_EQ(repaints, 3);
}

TEST_F(ToolbarMenus, OneRebuildHoldsAtMost128Entries) {
    QStringList many;
    for (int i = 0; i < 130; ++i)
        many << QStringLiteral("地点%1/%2").arg(i).arg(i % 10);
    sysF->placeCombo->clear();
    sysF->placeCombo->addItems(many);
    menus().SysBtnMouseDown();
    EXPECT_EQ(texts(pop2), many.mid(0, 128));
    // A rebuild replaces every entry.
    sysF->placeCombo->clear();
    sysF->placeCombo->addItem(QStringLiteral("那覇/-4.8"));
    menus().SysBtnMouseDown();
    EXPECT_EQ(texts(pop2), QStringList{QStringLiteral("那覇/-4.8")});
}

} // namespace
