// The scale the user sets on a plan: the lengths it reads.
#include "work/PlanScale.h"

#include <gtest/gtest.h>

namespace {

TEST(PlanScaleTest, LengthsReadInEveryUnitAndBadTextsAreRefused) {
    struct Case {
        QString text;
        double millimetres; // 0: refused
    };
    // Full-width digits, a full-width point and ㎜ read like their plain forms, while a grouping
    // comma, km, zero, a negative length and 1e30 are refused.
    const Case cases[] = {
        {QStringLiteral("3640"), 3640},
        {QStringLiteral(" 3640mm "), 3640},
        {QStringLiteral("3.64m"), 3640},
        {QStringLiteral("3.64 M"), 3640},
        {QStringLiteral("12尺"), 12 * 10000.0 / 33},
        {QStringLiteral("2間"), 12 * 10000.0 / 33},
        {QStringLiteral("0.5間"), 3 * 10000.0 / 33},
        {QStringLiteral("３６４０"), 3640},
        {QStringLiteral("３．６４ｍ"), 3640},
        {QStringLiteral("910㎜"), 910},
        {QStringLiteral(""), 0},
        {QStringLiteral("m"), 0},
        {QStringLiteral("abc"), 0},
        {QStringLiteral("3,640"), 0},
        {QStringLiteral("3.64km"), 0},
        {QStringLiteral("0"), 0},
        {QStringLiteral("-5m"), 0},
        {QStringLiteral("1e30"), 0},
        {QStringLiteral("尺"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const LengthText::Result r = LengthText::parse(c.text);
        // A refused text must leave no length and give an error message; an accepted one must give
        // a length and an empty message.
        if (c.millimetres == 0) {
            EXPECT_FALSE(r.millimetres.has_value());
            EXPECT_FALSE(r.error.isEmpty());
        } else {
            ASSERT_TRUE(r.millimetres.has_value()) << r.error.toStdString();
            // The length is converted to double before comparing.
            EXPECT_NEAR(double(*r.millimetres), c.millimetres, 1e-9);
            EXPECT_TRUE(r.error.isEmpty());
        }
    }
}

} // namespace
