#pragma once

#include <cstdint>
#include <stdexcept>

// 80-bit extended arithmetic for the geometry, with the processor's floating-point
// conditions surfaced as C++ exceptions: invalid operation, division by zero and overflow
// each raise their own type; underflow, denormal and precision results are ignored.
namespace Extended {

using Real = long double;

inline constexpr Real Pi = 3.141592653589793238513L;
inline constexpr Real TwoPi = 6.283185307179586477026L;
inline constexpr Real HalfPi = 1.570796326794896619256L;
inline constexpr Real DegreeFactor = 0.01745329251994329576914L;
inline constexpr Real Epsilon = 0.0001L;

struct FloatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
struct InvalidOperation : FloatError {
    InvalidOperation() : FloatError("浮動小数点演算が不正です") {}
};
struct DivideByZero : FloatError {
    DivideByZero() : FloatError("0 で除算しました") {}
};
struct Overflow : FloatError {
    Overflow() : FloatError("浮動小数点演算でオーバーフローしました") {}
};

// Clears the sticky condition flags on entry; check() throws for any condition raised since.
class Scope {
public:
    Scope();
    void check() const;
};

// Throws if any condition flag is set, clearing the flags first.
void raisePending();

// To nearest with ties to even, as a 64-bit integer of which the low 32 bits are kept.
// A value that does not fit in 64 bits raises InvalidOperation.
std::int32_t roundToInt(Real value);
// Towards zero, same width rule.
std::int32_t truncToInt(Real value);
std::int64_t round64(Real value);
std::int64_t trunc64(Real value);

// The value rounded to a double, as a bearing is passed on; a finite value beyond the range
// of a double raises Overflow instead of becoming infinity.
double toDouble(Real value);

// Division that raises DivideByZero for a zero divisor (and InvalidOperation for 0/0).
Real divide(Real a, Real b);

} // namespace Extended
