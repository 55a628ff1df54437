// One step of a centre drag with 200 room marks at a 3840 x 2160 picture area: the centre
// moves, the 方位一覧 reads every mark again (the panel's model, as the window keeps it) and
// the area is composed with the plan, the twenty-four-direction lines, the rose and the
// pins. A 60 Hz frame is 16.7 ms. The pins and the table alone are timed apart, and the
// same compose without marks shows what they add.
#include "BenchPlans.h"
#include "lines/LineTableModel.h"
#include "lines/SenFile.h"
#include "platform/Fonts.h"
#include "reading/MarkTableModel.h"
#include "render/MarkPins.h"
#include "render/SceneComposer.h"
#include "render/WorkScene.h"
#include "work/WorkModel.h"

#include <QApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

const QSize Area(3840, 2160);
constexpr int MarkCount = 200;

// The plan, the shipped 二十四山 set, north 5 and declination -7.0, 200 marks over the area.
void setUp(WorkModel& work) {
    work.setPlan(BenchPlans::gridPlan(Area), {});
    const QString shipped = QStringLiteral(ZENOV2_DATA_DIR) + QStringLiteral("/二十四山.sen");
    if (SenFile::read(work.lineTable(), shipped).status != SenFile::ReadStatus::Loaded) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(shipped));
        std::exit(1);
    }
    work.setLabelFont(Fonts::pixelFont(Fonts::PGothic, 15, true, true));
    work.setNorthOffset(5);
    work.setDeclinationText(QStringLiteral("-7.0"));
    work.setCentre(QPointF(Area.width() / 2, Area.height() / 2));
    const QStringList names = {"玄関",   "勝手口", "台所", "トイレ",   "浴室",
                               "洗面所", "居間",   "寝室", "子供部屋", "階段"};
    MarkList marks;
    for (int i = 0; i < MarkCount; ++i)
        marks << Mark{names[i % names.size()] + QString::number(i),
                      QPointF(100 + (i % 20) * 185, 100 + (i / 20) * 200)};
    work.setMarks(marks);
}

// The centre goes back and forth by a pixel, as under a drag.
QPointF nextCentre(int step) {
    return QPointF(Area.width() / 2 + (step % 2), Area.height() / 2);
}

void BM_CentreDragWithMarks(benchmark::State& state) {
    WorkModel work;
    setUp(work);
    MarkTableModel panel(work);
    if (panel.rows().size() != MarkCount) {
        state.SkipWithError("the panel holds no marks");
        return;
    }
    const bool withMarks = state.range(0) != 0;
    work.setMarksShown(withMarks);
    int step = 0;
    for (auto _ : state) {
        work.setCentre(nextCentre(++step)); // the panel's model reads the marks again here
        const QImage image = SceneComposer::compose(WorkScene::of(work, PlanView(), Area));
        benchmark::DoNotOptimize(image.constBits());
        benchmark::DoNotOptimize(panel.rows().constData());
    }
    state.SetLabel(withMarks ? "200 marks shown" : "marks hidden");
}
BENCHMARK(BM_CentreDragWithMarks)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_MarksAndPanelOnly(benchmark::State& state) {
    WorkModel work;
    setUp(work);
    MarkTableModel panel(work);
    if (panel.rows().size() != MarkCount) {
        state.SkipWithError("the panel holds no marks");
        return;
    }
    QImage image = BenchPlans::gridPlan(Area);
    int step = 0;
    for (auto _ : state) {
        work.setCentre(nextCentre(++step));
        QPainter p(&image);
        MarkPins::paint(p, PlanView(), work.marks(), 3);
        p.end();
        benchmark::DoNotOptimize(image.constBits());
        benchmark::DoNotOptimize(panel.rows().constData());
    }
}
BENCHMARK(BM_MarksAndPanelOnly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return BenchPlans::runDrawingBenchmarks(argc, argv);
}
