#pragma once

class QCoreApplication;

// For the start-up benchmark only: with ZENOV2_EXIT_AT_FIRST_PAINT set, the program prints
// "first paint" on standard output once its first widget has been painted and quits.
namespace FirstPaintProbe {

inline constexpr const char* variable = "ZENOV2_EXIT_AT_FIRST_PAINT";

void installIfAsked(QCoreApplication* app);

} // namespace FirstPaintProbe
