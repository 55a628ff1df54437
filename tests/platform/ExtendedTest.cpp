/*
 * Checks the extended-precision helpers: conversion to int that rounds halves to even or
 * truncates, and the distinct exceptions for invalid operations, division by zero and overflow.
 * Scope catches these conditions afterwards from the floating-point flags raised inside it.
 */
#include "platform/Extended.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

TEST(Extended, ConversionsRoundTiesToEvenAndTruncate) {
    struct Case {
        long double in;
        int rounded;
        int truncated;
    };
    const Case cases[] = {{0.5L, 0, 0},   {1.5L, 2, 1},     {2.5L, 2, 2},     {-0.5L, 0, 0},
                          {-1.5L, -2, -1}, {-2.5L, -2, -2}, {3.7L, 4, 3},     {-3.7L, -4, -3},
                          {4294967296.0L + 5, 5, 5}};
    for (const Case& c : cases) {
        EXPECT_EQ(Extended::roundToInt(c.in), c.rounded) << double(c.in);
        EXPECT_EQ(Extended::truncToInt(c.in), c.truncated) << double(c.in);
    }
}

TEST(Extended, ConditionsRaiseTheirOwnExceptionTypes) {
    EXPECT_THROW(Extended::roundToInt(std::numeric_limits<long double>::quiet_NaN()), Extended::InvalidOperation);
    EXPECT_THROW(Extended::roundToInt(1e30L), Extended::InvalidOperation);
    EXPECT_THROW(Extended::divide(1, 0), Extended::DivideByZero);
    EXPECT_THROW(Extended::divide(0, 0), Extended::InvalidOperation);
    // volatile stops the compiler from folding the arithmetic at compile time, so the operations
    // really run and raise the flags the scopes check.
    volatile long double big = std::numeric_limits<long double>::max();
    {
        Extended::Scope scope;
        volatile long double r = big * 2;
        (void)r;
        EXPECT_THROW(scope.check(), Extended::Overflow);
    }
    {
        Extended::Scope scope;
        volatile long double m = -1;
        volatile long double r = std::sqrt(m);
        (void)r;
        EXPECT_THROW(scope.check(), Extended::InvalidOperation);
    }
    Extended::Scope quiet;
    volatile long double tiny = std::numeric_limits<long double>::min();
    volatile long double r = tiny / 3; // underflow is not reported
    (void)r;
    EXPECT_NO_THROW(quiet.check());
}

} // namespace
