#pragma once

// Start-up shared by the fuzzing harnesses, under libFuzzer and under the replay program.

#include <QGuiApplication>

#include <cstdlib>

namespace FuzzSupport {

// The players draw text, which needs a GUI application; no window is ever shown.
inline void startQt(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QGuiApplication app(*argc, *argv);
}

// A broken promise of the code under test: stop here so that the fuzzer keeps the input.
inline void require(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace FuzzSupport
