#pragma once

#include <QSize>

#include <functional>
#include <map>
#include <string>

// The main of every benchmark program: an offscreen application, the helper programs and the
// PDF module of this build found wherever the program is started from, the cases run, and an
// exit status that fails when any case erred or was skipped, so that a case that measured
// nothing never passes for a fast one.
//
// ZENOV2_BENCH_ONCE=1 runs every case once, on smaller plans where the full ones take long:
// ctest's label bench does, so that a benchmark that no longer runs fails there.
class BenchMain {
public:
    // Each case's real time per iteration in seconds, by the name the table shows.
    using Times = std::map<std::string, double>;

    struct Hooks {
        // Once the application is made and the helpers are found, before the first case.
        std::function<void()> setUp = {};
        // After the last case: what the program prints below the table.
        std::function<void(const Times&)> finish = {};
    };

    static int run(int argc, char** argv);
    static int run(int argc, char** argv, const Hooks& hooks);

    // Whether this is the short run of ZENOV2_BENCH_ONCE.
    static bool once();
    // The size of a plan: as given, or a quarter of it each way in the short run.
    static QSize planSize(QSize full);
    // A case's own least time, or its own iteration count: as given, or the least in the
    // short run.
    static double minTime(double seconds);
    static int iterations(int count);
};
