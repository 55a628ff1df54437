// The three centres of a kept outline recomputed as a vertex is dragged: a 1024-vertex
// outline over a 4000 x 3000 plan. A drag step recomputes the centre of mass and the box
// centre; the area median, measured on a picture of the plan, follows when the drag ends.
// A frame at 60 Hz is 16.7 ms.
#include "BenchPlans.h"
#include "centroid/CentrePoints.h"
#include "centroid/OutlineGeometry.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr QSize PlanSize(4000, 3000);

// A ragged floor outline of 1024 vertices around the plan's middle, with bays and wings.
QVector<QPointF> raggedOutline() {
    QVector<QPointF> v;
    const int n = 1024;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * i / n;
        const double r = 1 + 0.18 * std::sin(5 * a) + 0.07 * ((i * 37) % 11 - 5) / 5.0;
        v << QPointF(2000 + 1700 * r * std::cos(a) / 1.25, 1500 + 1250 * r * std::sin(a) / 1.25);
    }
    return v;
}

QImage plan() {
    return BenchPlans::gridPlan(PlanSize);
}

// Each iteration moves vertex 300 one pixel further, as a drag does between two frames, and
// then does the work asked for on the moved outline.
template <class Work> void dragSteps(benchmark::State& state, Work work) {
    QVector<QPointF> outline = raggedOutline();
    const QPointF start = outline[300];
    int step = 0;
    for (auto _ : state) {
        outline[300] = start + QPointF(step % 50, step % 30);
        ++step;
        work(outline);
    }
}

void DragStep_MassAndBox(benchmark::State& state) {
    dragSteps(state, [&](const QVector<QPointF>& outline) {
        const CentrePoints points = CentrePoints::of(outline, std::nullopt);
        if (!points.mass || !points.box)
            state.SkipWithError("no centre of mass or box centre");
        benchmark::DoNotOptimize(points.mass);
    });
}

void DragStep_Median(benchmark::State& state) {
    const QImage image = plan();
    dragSteps(state, [&](const QVector<QPointF>& outline) {
        const std::optional<QPointF> median = CentrePoints::medianOn(image, outline);
        if (!median)
            state.SkipWithError("no median");
        benchmark::DoNotOptimize(median);
    });
}

void DragStep_AllThree(benchmark::State& state) {
    const QImage image = plan();
    dragSteps(state, [&](const QVector<QPointF>& outline) {
        const CentrePoints points =
            CentrePoints::of(outline, CentrePoints::medianOn(image, outline));
        if (!points.median || !points.mass || !points.box)
            state.SkipWithError("a centre is missing");
        benchmark::DoNotOptimize(points.median);
    });
}

BENCHMARK(DragStep_MassAndBox)->Unit(benchmark::kMillisecond);
BENCHMARK(DragStep_Median)->Unit(benchmark::kMillisecond);
BENCHMARK(DragStep_AllThree)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return BenchMain::run(argc, argv);
}
