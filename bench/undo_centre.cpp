// An undo or a redo of a centre move and the picture area composed again after it, at
// 3840 x 2160 with the twenty-four-direction table and the rose, as the window does: the plan
// at 100 %, and a 6000 x 4000 plan fitted to the area through the kept zoomed plan. One
// 60 Hz frame is 16.7 ms.
#include "BenchPlans.h"
#include "lines/LineTableModel.h"
#include "platform/Fonts.h"
#include "render/WorkScene.h"
#include "view/ScaledPlanCache.h"
#include "work/WorkHistory.h"
#include "work/WorkModel.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

const QSize Area(3840, 2160);

void BM_UndoCentreMove(benchmark::State& state) {
    const QSize planSize = state.range(0) ? QSize(6000, 4000) : Area;
    const qreal scale = qreal(Area.height()) / planSize.height();
    const PlanView view(scale, QPointF());

    WorkModel work;
    work.setPlan(BenchPlans::gridPlan(planSize), {});
    const LineTableModel& table = BenchPlans::twentyFourDirections();
    for (int r = 0; r < table.rowCount(); ++r)
        for (int c = 0; c < table.columnCount(); ++c)
            work.lineTable().setCell(r, c, table.cell(r, c));
    work.setCentre(QPointF(planSize.width() / 3, planSize.height() / 3));
    WorkHistory history(work);
    history.record(QStringLiteral("中心の移動"),
                   [&] { work.setCentre(QPointF(planSize.width() / 2, planSize.height() / 2)); });
    if (!history.canUndo()) {
        state.SkipWithError("the centre move made no step");
        return;
    }
    ScaledPlanCache cache;
    const auto compose = [&] {
        SceneState scene = WorkScene::of(work, view, Area);
        scene.planCache = &cache;
        return SceneComposer::compose(scene);
    };
    compose(); // the zoomed plan is made once, as by the first paint

    bool undo = true;
    for (auto _ : state) {
        if (undo)
            history.undo();
        else
            history.redo();
        undo = !undo;
        const QImage image = compose();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_UndoCentreMove)->Arg(0)->Arg(1)->ArgName("zoomedPlan")->Unit(benchmark::kMillisecond);

// The compose alone, for comparison: what the step itself adds is the difference.
void BM_ComposeOnly(benchmark::State& state) {
    WorkModel work;
    work.setPlan(BenchPlans::gridPlan(Area), {});
    const LineTableModel& table = BenchPlans::twentyFourDirections();
    for (int r = 0; r < table.rowCount(); ++r)
        for (int c = 0; c < table.columnCount(); ++c)
            work.lineTable().setCell(r, c, table.cell(r, c));
    work.setCentre(QPointF(Area.width() / 2, Area.height() / 2));
    for (auto _ : state) {
        const QImage image = SceneComposer::compose(WorkScene::of(work, PlanView(), Area));
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_ComposeOnly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return BenchPlans::runDrawingBenchmarks(argc, argv);
}
