// A 6000 x 4000 plan in a 3840 x 2160 picture area with the twenty-four-direction overlay and
// the rose: a full repaint at 全体表示 (with the plan scaled afresh, and with the scaled plan
// kept), one pan step and one zoom step, against a plain copy of an area-sized image.
#include "BenchPlans.h"
#include "lines/LineTableModel.h"
#include "platform/Fonts.h"
#include "render/SceneComposer.h"
#include "view/ScaledPlanCache.h"
#include "view/ZoomModel.h"

#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

const QSize Area(3840, 2160);
const QSize Plan(6000, 4000);

QImage floorPlan() {
    QImage image(Plan, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QPen(Qt::black, 6));
    for (int x = 200; x < Plan.width(); x += 470)
        p.drawLine(x, 150, x, Plan.height() - 150);
    for (int y = 150; y < Plan.height(); y += 330)
        p.drawLine(200, y, Plan.width() - 200, y);
    p.setPen(QPen(Qt::darkGray, 2));
    for (int i = 0; i < 400; ++i)
        p.drawRect((i * 733) % (Plan.width() - 120), (i * 457) % (Plan.height() - 90), 100, 70);
    return image;
}

struct Fixture {
    QImage plan = floorPlan();
    ZoomModel zoom;
    ScaledPlanCache cache;
    SceneState scene;

    Fixture() {
        zoom.setBarExtent(16);
        zoom.setAvailableSize(Area);
        zoom.openPlan(Plan);
        const LineTableModel& grid = BenchPlans::twentyFourDirections();
        scene.area = Area;
        scene.picture = plan;
        scene.overlay.rowCount = grid.rowCount();
        scene.overlay.cell = [&grid](int r, int c) { return grid.cell(r, c); };
        scene.overlay.labelFont = Fonts::pixelFont(Fonts::PGothic, 15, true, true);
        scene.overlay.declinationText = QStringLiteral("-7.0");
        scene.overlay.northOffset = 5;
        scene.showCompass = true;
        scene.compassTopLeft = QPoint(32, 12);
        scene.compassSize = 80;
        scene.planCache = &cache;
    }
    QImage compose() {
        scene.area = zoom.areaSize();
        scene.view = zoom.view();
        scene.centre = QPointF(3000, 2000);
        return SceneComposer::compose(scene);
    }
};

// Everything drawn afresh, as right after opening the plan: the halved copy made, the plan
// scaled, the lines and the rose drawn.
void BM_FirstRepaintAtFit(benchmark::State& state) {
    Fixture f;
    f.scene.planCache = nullptr;
    for (auto _ : state) {
        QImage image = f.compose();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["scale%"] = f.zoom.scale() * 100;
}
BENCHMARK(BM_FirstRepaintAtFit)->Unit(benchmark::kMillisecond);

// A repaint of the same view (the lines or the rose changed): the scaled plan is kept.
void BM_FullRepaintAtFit(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        QImage image = f.compose();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["scale%"] = f.zoom.scale() * 100;
}
BENCHMARK(BM_FullRepaintAtFit)->Unit(benchmark::kMillisecond);

// At 全体表示 the whole plan shows and nothing scrolls: the pan is measured one step in.
void BM_PanStep(benchmark::State& state) {
    Fixture f;
    f.zoom.zoomIn(f.zoom.areaCentre());
    f.compose();
    int sign = 1;
    for (auto _ : state) {
        f.zoom.scrollBy(QPoint(0, 60 * sign));
        sign = -sign;
        QImage image = f.compose();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["scale%"] = f.zoom.scale() * 100;
}
BENCHMARK(BM_PanStep)->Unit(benchmark::kMillisecond);

void BM_ZoomStep(benchmark::State& state) {
    Fixture f;
    f.compose();
    const QPointF pointer(1500, 900);
    bool in = true;
    for (auto _ : state) {
        if (in)
            f.zoom.zoomIn(pointer);
        else
            f.zoom.zoomOut(pointer);
        in = !in;
        QImage image = f.compose();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_ZoomStep)->Unit(benchmark::kMillisecond);

void BM_PlainAreaCopy(benchmark::State& state) {
    QImage source(Area, QImage::Format_RGB32);
    source.fill(Qt::white);
    BenchPlans::copyOnto(state, source, Area);
}
BENCHMARK(BM_PlainAreaCopy)->Unit(benchmark::kMillisecond);

void setUp() {
    Fonts::installSubstitutions();
    BenchPlans::twentyFourDirections();
}

} // namespace

int main(int argc, char** argv) {
    return BenchMain::run(argc, argv, {.setUp = &setUp});
}
