// The numbers of the line table and the declination: "." is the decimal point in any locale,
// and colours are 32-bit integers, decimal or hexadecimal.
#include "reading/TableNumbers.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

TEST(TableNumbersTest, DecimalPointWhateverTheLocale) {
    QLocale::setDefault(QLocale(QLocale::German));
    struct Case {
        const char* text;
        bool ok;
        long double value;
    };
    const Case cases[] = {
        {"7.5", true, 7.5L}, {" -7.5 ", true, -7.5L}, {"+3", true, 3},   {".5", true, 0.5L},
        {"5.", true, 5},     {"1e2", true, 100},      {"1,5", false, 0}, {"", false, 0},
        {".", false, 0},     {"inf", false, 0},       {"nan", false, 0}, {"0x10", false, 0},
        {"1e", false, 0},    {"--1", false, 0},       {"1 2", false, 0}, {"１２", false, 0},
    };
    for (const Case& c : cases) {
        long double v = -1;
        EXPECT_EQ(TableNumbers::parseReal(QString::fromUtf8(c.text), v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    QLocale::setDefault(QLocale::c());
    // The same text gives the same extended value as the literal (0.1 is not a double).
    long double tenth = 0;
    ASSERT_TRUE(TableNumbers::parseReal("0.1", tenth));
    EXPECT_EQ(tenth, 0.1L);
}

TEST(TableNumbersTest, ColourIntegers) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    const Case cases[] = {
        {"255", true, 255},
        {"-16777201", true, -16777201},
        {"$FF0000", true, 0xFF0000},
        {"0x8000000F", true, int(0x8000000F)},
        {"2147483648", false, 0},
        {"12a", false, 0},
        {"", false, 0},
        {"$", false, 0},
        {"1.0", false, 0},
    };
    for (const Case& c : cases) {
        int v = -1;
        EXPECT_EQ(TableNumbers::parseInteger(QString::fromUtf8(c.text), v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

} // namespace
