// A settings file written by an earlier build, before the members were renamed: every value
// in it must come back where it belongs, and go out again under the same names.
#include "app/MainWindow.h"
#include "controls/ColorPanel.h"
#include "platform/SettingsStore.h"
#include "platform/StoredNames.h"
#include "render/SceneComposer.h"
#include "settings/DeclinationDialog.h"
#include "settings/LineSettingsDialog.h"
#include "support/ScriptedFeedback.h"
#include "support/TestData.h"
#include "support/WindowParts.h"
#include "tools/ToolTable.h"
#include "tools/ToolsDialog.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Exactly as the settings store wrote it.
const char* const EarlierSettings = R"(ZENOV2 SETTINGS 1

[Software\OpnFilHs\OFH]
"Software\\Tessel\\ZenoV2"="/plans/first.bmp\r\n/plans/second.wmf\r\n"

[Software\Tessel\ZenoV2\CPS]
"Left"="150"
"Top"="90"

[Software\Tessel\ZenoV2\FntL]
"Color"="32768"
"Name"="ＭＳ 明朝"
"Size"="20"
"Style"="1"

[Software\Tessel\ZenoV2\SenF]
"ClrPnl"="255"
"CnfPnl"="5"
"ColorPnl"="7"
"DefPnl"="6"
"FileE"="45度.sen"
"Fnt2Btn"="65280"
"FntPnl"="8"
"Panel1"="3"
"Panel2"="1"
"Panel5"="4"
"SetPnl"="2"

[Software\Tessel\ZenoV2\SysF]
"Edit1"="青森"
"HCB"="1"

[Software\Tessel\ZenoV2\Tool]
"SG1"="Editor,kate,notes.txt,/opt/,Viewer,eog,,,"
)";

// Every stored value of the file above, by key and value name.
std::vector<std::pair<QString, QString>> storedValues() {
    // Each pair is a section key and a value name. Its text is read before the window exists and
    // compared after the window has gone, so a value left out of this list is not checked on the
    // way back out.
    std::vector<std::pair<QString, QString>> values = {
        {StoredNames::historyKey, StoredNames::historyValue},
        {SettingsStore::sectionKey(StoredNames::compassSection), StoredNames::compassTop},
        {SettingsStore::sectionKey(StoredNames::compassSection), StoredNames::compassLeft},
        {SettingsStore::sectionKey(StoredNames::toolSection), StoredNames::toolTable},
        {SettingsStore::sectionKey(StoredNames::lineSettingsForm), StoredNames::lineFileName},
        {SettingsStore::sectionKey(StoredNames::lineSettingsForm), StoredNames::defaultColorPanel},
        {SettingsStore::sectionKey(StoredNames::lineSettingsForm), StoredNames::label2ColorButton},
        {SettingsStore::sectionKey(StoredNames::labelFontSection), StoredNames::fontSize},
        {SettingsStore::sectionKey(StoredNames::labelFontSection), StoredNames::fontStyle},
        {SettingsStore::sectionKey(StoredNames::labelFontSection), StoredNames::fontName},
        {SettingsStore::sectionKey(StoredNames::labelFontSection), StoredNames::fontColor},
        {SettingsStore::sectionKey(StoredNames::declinationForm), StoredNames::placeCombo},
        {SettingsStore::sectionKey(StoredNames::declinationForm), StoredNames::placeName},
    };
    // The panel values all sit in the line settings form's section, one per name in
    // StoredNames::panelNames.
    for (const QString& panel : StoredNames::panelNames)
        values.emplace_back(SettingsStore::sectionKey(StoredNames::lineSettingsForm), panel);
    return values;
}

class StoredSettings : public testing::Test {
protected:
    void SetUp() override {
        // 45度.sen must be present, because the stored line file name and the window title expected
        // below both name it.
        for (const char* name : {"Default.sen", "45度.sen", "Henkaku.dat"})
            ASSERT_TRUE(TestData::installShipped(QString::fromUtf8(name)));
        // The file is written raw, before any window exists, so the window starts from exactly
        // these bytes.
        ASSERT_TRUE(TestData::writeBytes(SettingsStore::filePath(), EarlierSettings));
        for (const auto& [key, name] : storedValues()) {
            // Reading through SettingsStore checks that the fixture parses. An absent value fails
            // SetUp with its key and name, rather than as a confusing mismatch later.
            const std::optional<QString> text = SettingsStore::readString(key, name);
            ASSERT_TRUE(text) << "fixture lacks " << key.toStdString() << " " << name.toStdString();
            before[{key, name}] = *text;
        }
    }

    ScriptedFeedback feedback;
    // Keyed by (section key, value name); filled once in SetUp and only read afterwards.
    std::map<std::pair<QString, QString>, QString> before;
};

} // namespace

TEST_F(StoredSettings, EveryValueOfAnEarlierFileIsRestoredAndStoredUnderItsName) {
    {
        // The window lives in this block so that it is closed and destroyed before the stored
        // values are read back.
        MainWindow win;
        EXPECT_TRUE(feedback.messages().isEmpty()) << feedback.messages().join(u'|').toStdString();

        // The compass box.
        EXPECT_EQ(win.compassClientPos(), QPoint(150, 90));

        // The tools table and the Tools menu built from it.
        const ToolTable& tools = win.dialogs()->toolsDialog()->table();
        // Each stored row has four comma-separated fields: title, program, file and directory.
        // "Editor,kate,notes.txt,/opt/" is row 0, and in "Viewer,eog,,," the trailing commas leave
        // row 1's file and directory empty.
        EXPECT_EQ(tools.menuTitles(), QStringList({"Editor", "Viewer"}));
        EXPECT_EQ(tools.cell(0, ToolTable::File), QStringLiteral("notes.txt"));
        EXPECT_EQ(tools.cell(0, ToolTable::Directory), QStringLiteral("/opt/"));
        EXPECT_EQ(tools.cell(1, ToolTable::Program), QStringLiteral("eog"));
        const QList<QAction*> toolItems = part<QMenu>(&win, "toolsMenu")->actions();
        // Two items come ahead of the tool entries, so the tools sit at indexes 2 and 3.
        ASSERT_EQ(toolItems.size(), 4);
        EXPECT_EQ(toolItems.at(2)->text(), QStringLiteral("Editor"));
        EXPECT_EQ(toolItems.at(3)->text(), QStringLiteral("Viewer"));

        // The line settings: file name, default line colour, panels, label font and colours.
        EXPECT_EQ(
            part<QLineEdit>(win.dialogs()->lineSettingsDialog(), StoredNames::lineFileName)->text(),
            QStringLiteral("45度.sen"));
        // panelColors[i] is checked against the i-th name of StoredNames::panelNames, so the two
        // orders are tied; the file spreads the numbers 1 to 8 over those names.
        const qint32 panelColors[] = {1, 2, 3, 4, 5, 6, 7, 8};
        for (std::size_t i = 0; i < std::size(StoredNames::panelNames); ++i)
            EXPECT_EQ(
                part<ColorPanel>(win.dialogs()->lineSettingsDialog(), StoredNames::panelNames[i])
                    ->colorRef(),
                panelColors[i])
                << StoredNames::panelNames[i].toStdString();
        // The colours and font are checked in what the scene is drawn from. The numbers 255, 65280
        // and 32768 in the file match (255, 0, 0), (0, 255, 0) and (0, 128, 0) when red is read
        // from the low byte.
        const OverlayInputs drawn = win.sceneState().overlay;
        EXPECT_EQ(drawn.defaultLineColor, QColor(255, 0, 0));
        EXPECT_EQ(drawn.label2Color, QColor(0, 255, 0));
        EXPECT_EQ(drawn.label1Color, QColor(0, 128, 0));
        EXPECT_EQ(drawn.labelFont.family(), QStringLiteral("ＭＳ 明朝"));
        EXPECT_EQ(drawn.labelFont.pointSize(), 20);
        // A stored style of 1 must give bold without italic.
        EXPECT_TRUE(drawn.labelFont.bold());
        EXPECT_FALSE(drawn.labelFont.italic());

        // The declination place.
        EXPECT_EQ(part<QComboBox>(win.dialogs()->declinationDialog(), StoredNames::placeCombo)
                      ->currentIndex(),
                  1);
        EXPECT_EQ(
            part<QLineEdit>(win.dialogs()->declinationDialog(), StoredNames::placeName)->text(),
            QStringLiteral("青森"));
        // No 8.8 appears in the file, so the dialog derives it from the restored place.
        EXPECT_EQ(win.dialogs()->declinationDialog()->declinationText(), QStringLiteral("8.8"));
        EXPECT_TRUE(win.windowTitle().endsWith(QStringLiteral(" [45度.sen]-[青森/8.8]")))
            << win.windowTitle().toStdString();

        // The recent pictures below the File menu's exit item.
        const QList<QAction*> fileItems = part<QMenu>(&win, "fileMenu")->actions();
        // The recent entries follow the exit item. The stored history separates paths with \r\n,
        // and each entry gets an &-numbered prefix starting at 0.
        const qsizetype exit = fileItems.indexOf(part<QAction>(&win, "exitAction"));
        QStringList recent;
        for (qsizetype i = exit + 1; i < fileItems.size(); ++i)
            recent << fileItems.at(i)->text();
        EXPECT_EQ(recent, QStringList({"&0 /plans/first.bmp", "&1 /plans/second.wmf"}));

        win.close();
    }

    // Nothing changed, so every value goes back out as it came in, under the same name.
    for (const auto& [where, text] : before)
        EXPECT_EQ(SettingsStore::readString(where.first, where.second), text)
            << where.first.toStdString() << " " << where.second.toStdString();
}
