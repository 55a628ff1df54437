// The PDF export of a one-page A3 vector plan, its page drawn as vector graphics by the
// drawing helper, with the twenty-four directions, their labels, the rose and room marks,
// against opening that plan as the window opens it (the page read at 150 dpi through the
// decoding helper). The export should take at most twice the opening. Both write or read in
// memory and the temporary folder, so that the disk weighs little on either.
#include "BenchPlans.h"
#include "lines/LineTableModel.h"
#include "output/SceneExport.h"
#include "plan/PictureLoader.h"
#include "plan/PictureReader.h"
#include "platform/Fonts.h"
#include "render/SceneComposer.h"
#include "support/VectorPlans.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

// Walls and room names in Japanese and Latin on an A3 sheet lying down, as the tests' plan
// full of words.
QString vectorPlan() {
    const QString path = folder().path() + QStringLiteral("/a3-plan.pdf");
    if (!QFile::exists(path)) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(VectorPlans::wordyPlanPdf());
    }
    return path;
}

PictureReader::ReadResult& opened() {
    static PictureReader::ReadResult read = PictureLoader::load(vectorPlan());
    return read;
}

SceneState pageScene(const QImage& plan) {
    SceneState s;
    s.area = QSize(1200, 800);
    s.picture = plan;
    s.centre = QPointF(plan.width() / 2.0, plan.height() / 2.0);
    BenchPlans::drawTwentyFourDirections(s);
    for (int i = 0; i < 12; ++i)
        s.marks << Mark{QStringLiteral("印%1").arg(i + 1),
                        QPointF(plan.width() * (i + 1) / 13.0, plan.height() / 3.0)};
    return SceneExport::wholePlan(s);
}

TitleBlock title() {
    TitleBlock t;
    t.planName = QStringLiteral("a3-plan.pdf");
    t.date = QDate(2026, 12, 17);
    t.declination = QStringLiteral("-7.0");
    t.lineSet = QStringLiteral("24方位");
    for (int i = 0; i < 12; ++i)
        t.markRows << QStringList{QStringLiteral("印%1").arg(i + 1), QStringLiteral("12.0"),
                                  QStringLiteral("北"), QStringLiteral("坎")};
    return t;
}

void BM_OpenA3VectorPlan(benchmark::State& state) {
    for (auto _ : state) {
        const PictureReader::ReadResult read = PictureLoader::load(vectorPlan());
        if (!read.ok())
            state.SkipWithError(qPrintable(read.error));
        benchmark::DoNotOptimize(read.image.constBits());
    }
}
BENCHMARK(BM_OpenA3VectorPlan)->Unit(benchmark::kMillisecond)->UseRealTime();

// The export as the window runs it: the page made, then the plan's own page put under it in
// the helper.
void BM_ExportA3VectorPlanPdf(benchmark::State& state) {
    const PictureReader::ReadResult& read = opened();
    if (!read.ok()) {
        state.SkipWithError(qPrintable(read.error));
        return;
    }
    const PdfPlan plan{read.source(vectorPlan()), 0};
    const SceneState scene = pageScene(read.image);
    const TitleBlock t = title();
    qint64 size = 0;
    for (auto _ : state) {
        QString note;
        const bool written = PictureLoader::runAside([&] {
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            OverlayResult drawn;
            if (SceneExport::writePdf(scene, t, plan, &buffer, &drawn, &note))
                size = buffer.size();
        });
        if (!written || !note.isEmpty())
            state.SkipWithError(qPrintable(note));
    }
    state.counters["bytes"] = double(size);
    state.counters["plan_bytes"] = double(QFile(vectorPlan()).size());
}
BENCHMARK(BM_ExportA3VectorPlanPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

// The page for the printer: the plan's page drawn in the helper, then played onto the page.
void BM_PrintA3VectorPlan(benchmark::State& state) {
    const PictureReader::ReadResult& read = opened();
    if (!read.ok()) {
        state.SkipWithError(qPrintable(read.error));
        return;
    }
    const PdfPlan plan{read.source(vectorPlan()), 0};
    const SceneState base = pageScene(read.image);
    const TitleBlock t = title();
    qint64 size = 0;
    for (auto _ : state) {
        SceneState scene = base;
        QString note;
        const bool drawn = PictureLoader::runAside([&] {
            SceneExport::drawPlanAsVectors(scene, plan, &note);
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            if (SceneExport::writePdf(scene, t, &buffer))
                size = buffer.size();
        });
        if (!drawn || !scene.planDrawing)
            state.SkipWithError(qPrintable(note));
    }
    state.counters["bytes"] = double(size);
}
BENCHMARK(BM_PrintA3VectorPlan)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same page with the plan as its 150 dpi picture, as before.
void BM_ExportA3RasterPlanPdf(benchmark::State& state) {
    const PictureReader::ReadResult& read = opened();
    if (!read.ok()) {
        state.SkipWithError(qPrintable(read.error));
        return;
    }
    const SceneState scene = pageScene(read.image);
    const TitleBlock t = title();
    qint64 size = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        if (SceneExport::writePdf(scene, t, &buffer))
            size = buffer.size();
        else
            state.SkipWithError("write failed");
    }
    state.counters["bytes"] = double(size);
}
BENCHMARK(BM_ExportA3RasterPlanPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

void setUp() {
    Fonts::installSubstitutions();
    std::printf("plan: %s (%lld bytes)\n", qPrintable(vectorPlan()), QFile(vectorPlan()).size());
}

} // namespace

int main(int argc, char** argv) {
    return BenchMain::run(argc, argv, {.setUp = &setUp});
}
