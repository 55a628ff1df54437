// What a new work starts from, as the settings store keeps it, and what the program writes back
// there, under the names an earlier build used.
#include "work/Preferences.h"
#include "declination/PlaceList.h"
#include "lines/LineRows.h"
#include "lines/LineTableModel.h"
#include "lines/SenFile.h"
#include "platform/Cp932.h"
#include "platform/DataFolder.h"
#include "platform/SettingsStore.h"
#include "support/ScriptedFeedback.h"
#include "support/TestData.h"
#include "work/WorkModel.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Every value is a decimal string. The colours appear to hold red in the low byte: 255 is expected
// back as (255, 0, 0), 65280 as (0, 255, 0) and 32768 as (0, 128, 0).
const char* const StoredSettings = R"(ZENOV2 SETTINGS 1

[Software\Tessel\ZenoV2\Center]
"Method"="2"

[Software\Tessel\ZenoV2\CPS]
"Left"="150"
"Top"="90"

[Software\Tessel\ZenoV2\FntL]
"Color"="32768"
"Name"="ＭＳ 明朝"
"Size"="20"
"Style"="1"

[Software\Tessel\ZenoV2\Print]
"Paper"="1"

[Software\Tessel\ZenoV2\SenF]
"ClrPnl"="255"
"FileE"="Mine.sen"
"Fnt2Btn"="65280"

[Software\Tessel\ZenoV2\SysF]
"HCB"="1"
)";

} // namespace

TEST(PreferencesTest, ANewWorkStartsFromWhatTheSettingsKeep) {
    ScriptedFeedback feedback;
    // The store and the data folder files are written first, because Preferences and PlaceList
    // read them when they are called below.
    ASSERT_TRUE(TestData::writeBytes(SettingsStore::filePath(), StoredSettings));
    // Two places in CP932. The test expects the second, 青森, with its angle text 08.8 read back as
    // 8.8.
    ASSERT_TRUE(TestData::writeBytes(DataFolder::current() + QStringLiteral("Henkaku.dat"),
                                     Cp932::encode(QStringLiteral("札幌/9.4\r\n青森/08.8\r\n"))));
    LineTableModel table;
    // Row 1 holds the angle that must come back through Mine.sen, the file the SenF section names;
    // row 0 keeps its heading, as checked at 648.
    table.setCell(1, LineTableModel::AngleColumn, QStringLiteral("33"));
    ASSERT_TRUE(SenFile::write(table, DataFolder::current() + QStringLiteral("Mine.sen")));

    WorkModel work;
    PlaceList places;
    // applyPlace takes this loaded list, so it must load before that call.
    ASSERT_TRUE(places.load());
    Preferences::applyTo(work);
    Preferences::applyPlace(work, places);
    // Reading these settings must not raise any message to the user.
    EXPECT_TRUE(feedback.shown.empty());

    EXPECT_EQ(work.defaultLineColor(), QColor(255, 0, 0));
    EXPECT_EQ(work.label2Color(), QColor(0, 255, 0));
    // Colour 32768 from FntL is label 1's colour, and Style 1 is expected to make the label font
    // bold.
    EXPECT_EQ(work.label1Color(), QColor(0, 128, 0));
    EXPECT_EQ(work.labelFont().family(), QStringLiteral("ＭＳ 明朝"));
    EXPECT_TRUE(work.labelFont().bold());
    EXPECT_EQ(work.lineSetName(), QStringLiteral("Mine.sen"));
    EXPECT_EQ(work.lineSetFile(), DataFolder::current() + QStringLiteral("Mine.sen"));
    EXPECT_EQ(work.lineTable().cell(1, LineTableModel::AngleColumn), QStringLiteral("33"));
    EXPECT_EQ(work.lineTable().cell(0, LineTableModel::AngleColumn), QStringLiteral("角度"));
    // The entry as listed, its angle as the angle field holds it.
    EXPECT_EQ(work.placeEntry(), QStringLiteral("青森/08.8"));
    EXPECT_EQ(work.declinationText(), QStringLiteral("8.8"));
    EXPECT_EQ(work.printSettings().paperScale, PaperScale::Actual);
    EXPECT_EQ(work.centreMethod(), CentreMethod::Box);
    // The stored Left and Top win over the point passed in, here and at 689.
    EXPECT_EQ(Preferences::compassClientPos({32, 40}), QPoint(150, 90));
}

// Each case calls a setter, then reads the raw string stored under the section and name, so the
// stored form stays readable by the earlier names.
TEST(PreferencesTest, WhatTheProgramStoresGoesUnderItsEarlierNames) {
    const struct {
        const char* section;
        const char* name;
        std::function<void()> write;
        QString stored;
    } cases[] = {
        {"Print", "Paper", [] { Preferences::setPaperScale(PaperScale::Actual); },
         QStringLiteral("1")},
        {"Center", "Method", [] { Preferences::setCentreMethod(CentreMethod::Mass); },
         QStringLiteral("1")},
        {"CPS", "Left",
         [] {
             // One call writes both Left and Top, so the two cases repeat it, each to check one
             // name.
             Preferences::setCompassClientPos({12, 34});
         },
         QStringLiteral("12")},
        {"CPS", "Top",
         [] {
             Preferences::setCompassClientPos({12, 34});
         },
         QStringLiteral("34")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the one store, so the reads at 687 to 689 see the last values written.
        c.write();
        EXPECT_EQ(
            SettingsStore::readString(SettingsStore::sectionKey(QString::fromLatin1(c.section)),
                                      QString::fromLatin1(c.name)),
            c.stored);
    }
    EXPECT_EQ(Preferences::paperScale(), PaperScale::Actual);
    EXPECT_EQ(Preferences::centreMethod(), CentreMethod::Mass);
    EXPECT_EQ(Preferences::compassClientPos({}), QPoint(12, 34));
}
