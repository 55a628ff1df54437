// zenov2-render --at: the declination computed where the house stands, and the input it
// refuses.
#include "cli/RenderCommand.h"
#include "declination/DeclinationModels.h"
#include "support/ScriptedFeedback.h"
#include "support/TestData.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test gets the shipped Default.sen installed and the declination models read from the
// build's module folder; TearDown clears that folder setting again so it does not carry over into
// other tests.
class RenderDeclination : public testing::Test {
protected:
    void SetUp() override {
        // A failed install stops the test here, before any render runs.
        ASSERT_TRUE(TestData::installShipped(QStringLiteral("Default.sen")));
        // The model files the build placed beside the programs.
        DeclinationModels::setModelFolder(QStringLiteral(ZENOV2_MODULE_FOLDER));
    }
    void TearDown() override { DeclinationModels::setModelFolder(QString()); }

    // Every run writes out.bmp in the temporary folder with the centre at 100,100, so a successful
    // output always begins with "centre 100,100" and the extra arguments only add to that.
    RenderCommand::Outcome render(const QStringList& extra) {
        return RenderCommand::run(
            QStringList{"--out", dir_.filePath("out.bmp"), "--center", "100,100"} + extra);
    }

    // Kept for the whole test so that the last check can see whether anything was shown through
    // it.
    ScriptedFeedback feedback_;
    QTemporaryDir dir_;
};

TEST_F(RenderDeclination, PrintsTheValueWestPositiveWithItsModel) {
    struct Case {
        QStringList args;
        const char* line;
    };
    // The printed value is west-positive with two decimals: 7°36.5′ is 7 + 36.5/60 = 7.608,
    // printed 7.61, while 1.28° east prints as -1.28.
    const Case cases[] = {
        // Tokyo, 35°41′N 139°42′E: 7°36.5′ west by the GSI quadratic, whatever the date.
        {{"--at", "35.68333333,139.7"}, "declination 7.61 gsi2020\n"},
        {{"--at", "35.68333333,139.7", "--date", "2040-01-01"}, "declination 7.61 gsi2020\n"},
        // 80°N 0°E on 2025.0: 1.28° east in NOAA's tables; outside the GSI area WMM2025 is
        // the default.
        {{"--at", "80,0", "--date", "2025-01-01"}, "declination -1.28 wmm2025\n"},
        {{"--at", "80,0", "--date", "2025-01-01", "--declination-model", "wmm2025"},
         "declination -1.28 wmm2025\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const RenderCommand::Outcome outcome = render(c.args);
        ASSERT_EQ(outcome.exitCode, RenderCommand::Success) << outcome.message.toStdString();
        // The declination line comes right after the centre line.
        EXPECT_EQ(outcome.output, QStringLiteral("centre 100,100\n") + QString::fromUtf8(c.line));
    }
    // Japan by WMM2025 lies near the quadratic's value.
    const RenderCommand::Outcome wmm = render(
        {"--at", "35.68333333,139.7", "--declination-model", "wmm2025", "--date", "2026-06-01"});
    ASSERT_EQ(wmm.exitCode, RenderCommand::Success) << wmm.message.toStdString();
    // Takes the second output line and then its second word; for "declination 7.61 gsi2020" that
    // gives 7.61.
    const double value = wmm.output.section(u'\n', 1, 1).section(u' ', 1, 1).toDouble();
    EXPECT_NEAR(value, 7.6, 0.5) << wmm.output.toStdString();
    // Valid input shows nothing through the feedback.
    EXPECT_TRUE(feedback_.shown.empty());
}

// A date outside the model's years still renders with wmm2025; only the message carries the note.
TEST_F(RenderDeclination, ADateOutsideTheModelYearsIsNoted) {
    const RenderCommand::Outcome outcome = render({"--at", "80,0", "--date", "2031-06-01"});
    EXPECT_EQ(outcome.exitCode, RenderCommand::Success);
    EXPECT_TRUE(outcome.output.contains(QStringLiteral("wmm2025")));
    EXPECT_TRUE(outcome.message.contains(QStringLiteral("有効期間")))
        << outcome.message.toStdString();
}

TEST_F(RenderDeclination, BadInputIsRefusedWithAMessageAndWritesNothing) {
    struct Case {
        QStringList args;
        const char* says;
    };
    // 2026 is not a leap year, so 2026-02-29 is not a date; 2026-2-3 is refused because its month
    // and day are not written with two digits.
    const Case cases[] = {
        {{"--at", "91,139"}, "latitude 91"},
        {{"--at", "-90.5,139"}, "latitude -90.5"},
        {{"--at", "35,180.5"}, "longitude 180.5"},
        {{"--at", "35"}, "LAT,LON"},
        {{"--at", "35,139,0"}, "LAT,LON"},
        {{"--at", "北緯35度,139"}, "LAT,LON"},
        {{"--at", "35,139", "--date", "2026-02-29"}, "--date"},
        {{"--at", "35,139", "--date", "2026-2-3"}, "--date"},
        {{"--at", "35,139", "--declination-model", "igrf"}, "gsi2020 or wmm2025"},
        {{"--at", "35,139", "--declination", "7.5"}, "not both"},
        {{"--date", "2026-01-01"}, "go with --at"},
        {{"--declination-model", "wmm2025"}, "go with --at"},
        {{"--at", "-33.87,151.21", "--declination-model", "gsi2020"}, "outside the area"},
        {{"--at", "35,139", "--declination-model", "wmm2025", "--date", "2035-06-01"}, "5年"},
        {{"--at", "35,139", "--declination-model", "wmm2025", "--date", "2019-12-31"}, "5年"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        // Removing the output first makes the existence check at the end reflect this case alone.
        QFile::remove(dir_.filePath("out.bmp"));
        const RenderCommand::Outcome outcome = render(c.args);
        EXPECT_EQ(outcome.exitCode, RenderCommand::BadUsage);
        EXPECT_TRUE(outcome.message.contains(QString::fromUtf8(c.says)))
            << outcome.message.toStdString();
        EXPECT_FALSE(QFile::exists(dir_.filePath("out.bmp")));
    }
}

} // namespace
