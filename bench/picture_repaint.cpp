// A full repaint of a 1920 x 1080 picture area (plan, the twenty-four-direction overlay and
// the rose) against a plain copy of the plan into an image of the same size.
#include "BenchPlans.h"
#include "lines/LineTableModel.h"
#include "platform/Fonts.h"
#include "render/SceneComposer.h"

#include <QFile>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

const QSize Area(1920, 1080);

// Walls are ruled every 240 px from x = 100 and every 180 px from y = 80, so 1920 x 1080 gets
// eight upright lines (100 to 1780) and six level ones (80 to 980).
QImage floorPlan() {
    QImage image(Area, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QPen(Qt::black, 3));
    for (int x = 100; x < Area.width(); x += 240)
        p.drawLine(x, 80, x, Area.height() - 80);
    for (int y = 80; y < Area.height(); y += 180)
        p.drawLine(100, y, Area.width() - 100, y);
    return image;
}

SceneState repaintScene(const QImage& plan) {
    SceneState s;
    s.area = Area;
    s.picture = plan;
    // With the plan exactly the size of the area, the middle of the area (960, 540) is also the
    // middle of the plan.
    s.centre = QPointF(Area.width() / 2, Area.height() / 2);
    BenchPlans::drawTwentyFourDirections(s);
    s.overlay.northOffset = 5;
    return s;
}

void BM_PictureRepaint(benchmark::State& state) {
    const QImage plan = floorPlan();
    // The scene is built once, outside the loop, so only the composing is timed.
    const SceneState scene = repaintScene(plan);
    for (auto _ : state) {
        QImage image = SceneComposer::compose(scene);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PictureRepaint)->Unit(benchmark::kMillisecond);

void BM_PlainPlanCopy(benchmark::State& state) {
    BenchPlans::copyOnto(state, floorPlan(), Area);
}
BENCHMARK(BM_PlainPlanCopy)->Unit(benchmark::kMillisecond);

void setUp() {
    Fonts::installSubstitutions();
    // Counts the rows after row 0 whose column 1 is filled, stopping at the first empty one: if
    // rows 1 to 24 are filled and row 25 is empty, it prints 24.
    std::printf("overlay rows in use: %d\n", [] {
        const LineTableModel& grid = BenchPlans::twentyFourDirections();
        int n = 0;
        while (n + 1 < grid.rowCount() && !grid.cell(n + 1, 1).isEmpty())
            ++n;
        return n;
    }());
}

} // namespace

int main(int argc, char** argv) {
    return BenchMain::run(argc, argv, {.setUp = &setUp});
}
