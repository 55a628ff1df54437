#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Prints the usual table and keeps what the run's end needs: each case's real time per
// iteration, and every case that erred or was skipped, with its message.
class BenchReporter : public benchmark::ConsoleReporter {
public:
    BenchReporter();

    void ReportRuns(const std::vector<Run>& runs) override;

    // Seconds per iteration, by the name the table shows.
    const std::map<std::string, double>& times() const { return times_; }
    // "name: message" of each case that did not measure.
    const std::vector<std::string>& failures() const { return failures_; }

private:
    std::map<std::string, double> times_;
    std::vector<std::string> failures_;
};
