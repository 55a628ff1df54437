// The whole-plan PNG export of a 6000 x 4000 plan (the twenty-four-direction overlay and the
// rose composed over the plan at full resolution, then packed as PNG) against writing the same
// composed image with QImageWriter at Qt's default. Both write into memory, so that the disk
// weighs on neither.
#include "BenchPlans.h"
#include "lines/LineTableModel.h"
#include "output/SceneExport.h"
#include "platform/Fonts.h"
#include "render/SceneComposer.h"

#include <QApplication>
#include <QBuffer>
#include <QImageWriter>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

const QSize PlanSize(6000, 4000);

SceneState wholeScene(const QImage& plan) {
    SceneState s;
    s.area = QSize(1200, 800);
    s.picture = plan;
    s.centre = QPointF(2900, 2100);
    const LineTableModel& grid = BenchPlans::twentyFourDirections();
    s.overlay.rowCount = grid.rowCount();
    s.overlay.cell = [&grid](int r, int c) { return grid.cell(r, c); };
    s.overlay.labelFont = Fonts::pixelFont(Fonts::PGothic, 15, true, true);
    s.overlay.declinationText = QStringLiteral("-7.0");
    s.overlay.northOffset = 5;
    s.showCompass = true;
    s.compassTopLeft = QPoint(32, 12);
    s.compassSize = 80;
    return SceneExport::wholePlan(s);
}

const QImage& plan() {
    static const QImage image = BenchPlans::gridPlan(PlanSize);
    return image;
}

void BM_WholePlanPngExport(benchmark::State& state) {
    const SceneState scene = wholeScene(plan());
    qint64 size = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        const QImage image = SceneComposer::compose(scene);
        if (!SceneExport::writeImage(image, &buffer, SceneExport::Format::Png))
            state.SkipWithError("write failed");
        size = buffer.size();
    }
    state.counters["bytes"] = double(size);
}
BENCHMARK(BM_WholePlanPngExport)->Unit(benchmark::kMillisecond)->UseRealTime();

// The two parts of the export apart: the drawing, and the packing of the drawn image.
void BM_WholePlanComposeOnly(benchmark::State& state) {
    const SceneState scene = wholeScene(plan());
    for (auto _ : state) {
        const QImage image = SceneComposer::compose(scene);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_WholePlanComposeOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ComposedImagePngStream(benchmark::State& state) {
    const QImage image = SceneComposer::compose(wholeScene(plan()));
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        if (!SceneExport::writeImage(image, &buffer, SceneExport::Format::Png))
            state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_ComposedImagePngStream)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ComposedImageQtDefaultPng(benchmark::State& state) {
    const QImage image = SceneComposer::compose(wholeScene(plan()));
    qint64 size = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        if (!writer.write(image))
            state.SkipWithError("write failed");
        size = buffer.size();
    }
    state.counters["bytes"] = double(size);
}
BENCHMARK(BM_ComposedImageQtDefaultPng)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return BenchPlans::runDrawingBenchmarks(argc, argv);
}
