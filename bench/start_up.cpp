// Start-up to the first paint: zenov2 against a minimal Qt main window, each started as a
// new process until it reports its first paint (FirstPaintProbe), fifteen times in turns.
// Prints both medians and their ratio.
#include "BenchMain.h"
#include "platform/FirstPaintProbe.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

namespace {

std::map<std::string, std::vector<double>> samples;

// Milliseconds from the start of the process to its "first paint" line; -1 on failure.
// One home for every run: the settings file the first run leaves is read by the others, as
// on a machine where the program has been used before.
QTemporaryDir& home() {
    static QTemporaryDir dir;
    return dir;
}

double firstPaint(const QString& program) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(FirstPaintProbe::variable), QStringLiteral("1"));
    env.insert(QStringLiteral("ZENOV2_REGISTRY"), home().path() + QStringLiteral("/registry.txt"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home().path());
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    process.start(program, {});
    while (process.waitForReadyRead(30000)) {
        if (process.readAll().contains("first paint")) {
            const double ms = clock.nsecsElapsed() / 1e6;
            process.waitForFinished(10000);
            return ms;
        }
    }
    process.kill();
    process.waitForFinished();
    return -1;
}

const char* const minimalProgram = ZENOV2_MINIMAL_WINDOW;
// ZENOV2_BENCH_PROGRAM names another build of zenov2 to measure (say, an older one).
const char* const zenov2Program = qEnvironmentVariableIsSet("ZENOV2_BENCH_PROGRAM")
                                      ? strdup(qgetenv("ZENOV2_BENCH_PROGRAM").constData())
                                      : ZENOV2_PROGRAM;

// Each iteration starts both programs, one right after the other and in turns first, so
// that a slow spell of the machine weighs on both alike and the ratio stays fair.
void startUp(benchmark::State& state) {
    const QString programs[] = {QString::fromUtf8(minimalProgram),
                                QString::fromUtf8(zenov2Program)};
    const char* const names[] = {"minimal", "zenov2"};
    int round = 0;
    for (auto _ : state) {
        double zenov2Ms = 0;
        for (int k = 0; k < 2; ++k) {
            const int which = (round + k) % 2;
            const double ms = firstPaint(programs[which]);
            if (ms < 0) {
                state.SkipWithError("no first paint");
                return;
            }
            samples[names[which]].push_back(ms);
            if (which == 1)
                zenov2Ms = ms;
        }
        ++round;
        state.SetIterationTime(zenov2Ms / 1000);
    }
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// One run of each first, so that both start with warm file caches; the short run starts
// each program once only.
void warmUp() {
    if (BenchMain::once())
        return;
    firstPaint(QString::fromUtf8(ZENOV2_MINIMAL_WINDOW));
    firstPaint(QString::fromUtf8(zenov2Program));
}

void printMedians(const BenchMain::Times&) {
    const double minimal = median(samples["minimal"]);
    const double zenov2 = median(samples["zenov2"]);
    if (minimal > 0 && zenov2 > 0)
        std::printf("first paint, median: minimal window %.1f ms, zenov2 %.1f ms, ratio %.2f\n",
                    minimal, zenov2, zenov2 / minimal);
}

} // namespace

BENCHMARK(startUp)
    ->UseManualTime()
    ->Iterations(BenchMain::iterations(15))
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return BenchMain::run(argc, argv, {.setUp = &warmUp, .finish = &printMedians});
}
