#include "BenchReporter.h"

#include <unistd.h>

namespace {

// The library's own table is coloured on a terminal only; so is this one.
benchmark::ConsoleReporter::OutputOptions outputOptions() {
    return isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Color
                                 : benchmark::ConsoleReporter::OO_None;
}

// Newer versions of the library tell a skip from an error; older ones know errors only.
template <class R> bool measuredNothing(const R& run) {
    if constexpr (requires { run.error_occurred; })
        return run.error_occurred;
    else
        return static_cast<unsigned>(run.skipped) != 0; // 0: not skipped
}

template <class R> std::string messageOf(const R& run) {
    if constexpr (requires { run.error_message; })
        return run.error_message;
    else
        return run.skip_message;
}

} // namespace

BenchReporter::BenchReporter() : ConsoleReporter(outputOptions()) {}

void BenchReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        if (measuredNothing(run))
            failures_.push_back(run.benchmark_name() + ": " + messageOf(run));
        else if (run.run_type == Run::RT_Iteration && run.iterations > 0)
            times_[run.benchmark_name()] = run.real_accumulated_time / double(run.iterations);
    }
    ConsoleReporter::ReportRuns(runs);
}
