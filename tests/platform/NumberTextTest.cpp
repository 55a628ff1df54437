/*
 * Tests the shared text-to-number parsers. toInt reads decimal, $-hex and 0x-hex integers into 32
 * bits, and toFloat reads decimal reals; each gives an empty optional for any text it refuses.
 */
#include "platform/NumberText.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Every integer text the table cells, the checks, the settings and the command options may
// hold, read by the one parser.
TEST(NumberText, Integers) {
    constexpr qint32 IntMin = std::numeric_limits<qint32>::min();
    const struct {
        const char* text;
        std::optional<qint32> value;
    } cases[] = {
        {"255", 255},
        {"+7", 7},
        {"-3", -3},
        {"-2147483648", IntMin},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999", std::nullopt},
        {"$FF", 255},
        {"$ff", 255},
        {"-$10", -16},
        {"$FFFFFFFF", -1}, // a 32-bit pattern
        {"$80000000", IntMin},
        {"$100000000", std::nullopt},
        {"0x1F", 31},
        {"0X1f", 31},
        {"0x8000000F", qint32(0x8000000F)},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"-", std::nullopt},
        {"", std::nullopt},
        {"12a", std::nullopt},
        {"1.5", std::nullopt},
        {"1 2", std::nullopt},
        {"$ FF", std::nullopt},
        {"１２", std::nullopt},
        // Blanks around the number, and only blanks, are ignored.
        {" 12", 12},
        {"12 ", 12},
        {"\t$FF \t", 255},
        {"12\n", std::nullopt},
    };
    // Hex texts are read as 32-bit patterns, so $FFFFFFFF gives -1 and $80000000 the minimum,
    // while decimal texts must fit the signed range. Spaces and tabs at the ends are trimmed, but
    // a trailing newline is refused.
    for (const auto& c : cases)
        EXPECT_EQ(NumberText::toInt(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(NumberText, Reals) {
    const struct {
        const char* text;
        std::optional<long double> value;
    } cases[] = {
        {"-22.5", -22.5L}, {"+3", 3.0L},     {".5", 0.5L},  {"5.", 5.0L},  {"3.6e2", 360.0L},
        {"1E-1", 0.1L},    {" 7.5\t", 7.5L}, {"0.1", 0.1L}, {"1,5", {}},   {".", {}},
        {"1e", {}},        {"inf", {}},      {"nan", {}},   {"0x10", {}},  {"1e99999", {}},
        {"--1", {}},       {"", {}},         {"1 2", {}},   {"7.5\n", {}},
    };
    // Only plain decimal and exponent forms are accepted: a comma, hex, inf, nan, a doubled sign
    // and an exponent out of range all give no value.
    for (const auto& c : cases)
        EXPECT_EQ(NumberText::toFloat(QString::fromUtf8(c.text)), c.value) << c.text;
}

} // namespace
