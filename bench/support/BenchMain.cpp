#include "BenchMain.h"

#include "BenchReporter.h"
#include "plan/DecoderProcess.h"
#include "plan/PdfReaderLibrary.h"

#include <QApplication>
#include <QString>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

// Least time per case in the short run: any case's first iteration takes longer, so each
// runs exactly once.
constexpr double OnceMinTime = 1e-6;
char onceMinTimeFlag[] = "--benchmark_min_time=0.000001";

// The helpers of this build. The benchmarks lie in its folder bench, and the helpers are
// looked for in the module folder first. A plan "opened" without them is none, and opens in no
// time.
bool helpersFound() {
    PdfReaderLibrary::setModuleFolder(QStringLiteral(ZENOV2_MODULE_FOLDER));
    bool found = true;
    for (const QString& helper :
         {QStringLiteral("zenov2-decode"), QStringLiteral("zenov2-draw-pdf")})
        if (DecoderProcess::programPath(helper).isEmpty()) {
            std::fprintf(stderr, "%s not found in %s\n", qPrintable(helper), ZENOV2_MODULE_FOLDER);
            found = false;
        }
    return found;
}

} // namespace

int BenchMain::run(int argc, char** argv) {
    return run(argc, argv, Hooks());
}

int BenchMain::run(int argc, char** argv, const Hooks& hooks) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The short run's least time goes first, so that a flag on the command line still wins.
    std::vector<char*> arguments(argv, argv + argc);
    if (once() && argc > 0)
        arguments.insert(arguments.begin() + 1, onceMinTimeFlag);
    arguments.push_back(nullptr);
    int count = int(arguments.size()) - 1;
    QApplication app(count, arguments.data());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 1;
    if (!helpersFound())
        return 1;
    if (hooks.setUp)
        hooks.setUp();

    BenchReporter reporter;
    const size_t cases = benchmark::RunSpecifiedBenchmarks(&reporter);
    if (hooks.finish)
        hooks.finish(reporter.times());
    benchmark::Shutdown();

    for (const std::string& failure : reporter.failures())
        std::fprintf(stderr, "measured nothing: %s\n", failure.c_str());
    if (cases == 0)
        std::fprintf(stderr, "no benchmark ran\n");
    return reporter.failures().empty() && cases > 0 ? 0 : 1;
}

bool BenchMain::once() {
    static const bool value = qEnvironmentVariableIntValue("ZENOV2_BENCH_ONCE") != 0;
    return value;
}

QSize BenchMain::planSize(QSize full) {
    return once() ? full / 4 : full;
}

double BenchMain::minTime(double seconds) {
    return once() ? OnceMinTime : seconds;
}

int BenchMain::iterations(int count) {
    return once() ? 1 : count;
}
