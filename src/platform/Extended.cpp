/*
 * Wraps long double arithmetic so that floating-point faults become exceptions. A Scope clears the
 * invalid, divide-by-zero and overflow flags on construction, and check() throws for whichever was
 * raised since. The integer and double conversions check finiteness and range themselves before
 * casting, and divide() tests its operands rather than relying on the flags.
 */
#include "platform/Extended.h"

#include <cfenv>
#include <cmath>

namespace Extended {

namespace {
// Underflow and inexact results are left out, so they never throw.
constexpr int kWatched = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
// 2^63: the first value beyond int64; -2^63 itself still fits, hence the strict lower bound.
constexpr Real kTwo63 = 9223372036854775808.0L;

// When several flags are set, one exception is thrown: invalid first, then divide-by-zero, then
// overflow.
void throwFor(int flags) {
    if (flags & FE_INVALID)
        throw InvalidOperation();
    if (flags & FE_DIVBYZERO)
        throw DivideByZero();
    if (flags & FE_OVERFLOW)
        throw Overflow();
}

// The range is checked before the cast, since converting an out-of-range floating value to an
// integer is undefined in C++.
std::int64_t checked64(Real r) {
    if (std::isnan(r) || r >= kTwo63 || r < -kTwo63)
        throw InvalidOperation();
    return static_cast<std::int64_t>(r);
}
} // namespace

Scope::Scope() {
    std::feclearexcept(kWatched);
}

void Scope::check() const {
    const int flags = std::fetestexcept(kWatched);
    // The flags are cleared before throwing, so the next check does not report the same condition
    // again.
    if (flags) {
        std::feclearexcept(kWatched);
        throwFor(flags);
    }
}

void raisePending() {
    Scope().check();
}

std::int64_t round64(Real value) {
    if (!std::isfinite(value))
        throw InvalidOperation();
    // nearbyintl follows the current rounding mode, which is to-nearest-even by default.
    return checked64(std::nearbyintl(value));
}

std::int64_t trunc64(Real value) {
    if (!std::isfinite(value))
        throw InvalidOperation();
    return checked64(std::truncl(value));
}

// Keeps the low 32 bits of the 64-bit result: 3000000000.4 rounds to 3000000000, which becomes
// -1294967296.
std::int32_t roundToInt(Real value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(round64(value)));
}

std::int32_t truncToInt(Real value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(trunc64(value)));
}

// long double reaches far beyond double: 1e400L turns into infinity here and raises Overflow,
// while an infinite input passes through.
double toDouble(Real value) {
    const double d = static_cast<double>(value);
    if (std::isinf(d) && std::isfinite(value))
        throw Overflow();
    return d;
}

Real divide(Real a, Real b) {
    // 0/0 and NaN/0 are invalid; any other value over zero is a division by zero.
    if (b == 0.0L) {
        if (a == 0.0L || std::isnan(a))
            throw InvalidOperation();
        throw DivideByZero();
    }
    const Real r = a / b;
    if (std::isinf(r) && std::isfinite(a))
        throw Overflow();
    return r;
}

} // namespace Extended
