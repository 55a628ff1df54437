// Opening and saving a work that holds a 6000 x 4000 PNG plan, beside opening the PNG alone:
// each should take at most 1.2 times the PNG's own open.
#include "BenchMain.h"
#include "plan/PictureReader.h"
#include "work/WorkModel.h"
#include "workfile/WorkFile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

QTemporaryDir& folder() {
    // Made once, under the working folder rather than the system's temporary one; every fixture
    // and saved file of this program lives here, and QTemporaryDir removes the folder with its
    // contents when the static is destroyed at exit.
    static QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-work-XXXXXX"));
    return dir;
}

// Walls, doors and room names on white, as a drawn plan has them.
QString pngPlan() {
    const QString path = folder().path() + QStringLiteral("/scan.png");
    // The PNG is drawn at most once per run: the work, the work file and every case reuse the file
    // this call first wrote.
    if (QFile::exists(path))
        return path;
    QImage image(6000, 4000, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QPen(Qt::black, 6));
    const double step = 250;
    // With a step of 250 the walls stand at x = 250, 500, … 5500, which is 22 lines, since 5750 is
    // excluded, and each has a quarter arc a third of the way down.
    for (double x = step; x < 6000 - step; x += step) {
        p.drawLine(QPointF(x, step), QPointF(x, 4000 - step));
        p.drawArc(QRectF(x, 4000 / 3.0, step / 2, step / 2), 0, 90 * 16);
    }
    for (double y = step; y < 4000 - step; y += step)
        p.drawLine(QPointF(step, y), QPointF(6000 - step, y));
    QFont font;
    font.setPixelSize(int(step / 4));
    p.setFont(font);
    for (double x = step; x < 6000 - step; x += 2 * step)
        p.drawText(QPointF(x + step / 8, step * 1.5), QStringLiteral("LDK 12"));
    p.end();
    QImageWriter(path, "png").write(image);
    return path;
}

// A work over the plan, as the window holds it after a measurement.
WorkModel& work() {
    // Made on the first call and never deleted. A plan that cannot be read exits with status 1
    // before any case runs, because every case builds on this work.
    static WorkModel* model = [] {
        auto* m = new WorkModel;
        const PictureReader::ReadResult read = PictureReader::readPicture(pngPlan());
        if (!read.ok()) {
            std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(pngPlan()),
                         qPrintable(read.error));
            std::exit(1);
        }
        m->setPlan(read.image, read.source(pngPlan()));
        m->setCentre(QPointF(3000, 2000));
        m->setNorthOffset(-12);
        m->setOutline({QPointF(250, 250), QPointF(5750, 250), QPointF(5750, 3750)}, {});
        return m;
    }();
    return *model;
}

QString workFile() {
    const QString path = folder().path() + QStringLiteral("/house.zenov2");
    // The work file is saved from work() once per run. A failed save exits, because BM_OpenWork
    // would otherwise only report an error.
    if (!QFile::exists(path)) {
        const QString error = WorkFile::save(work(), path);
        if (!error.isEmpty()) {
            std::fprintf(stderr, "cannot save %s: %s\n", qPrintable(path), qPrintable(error));
            std::exit(1);
        }
    }
    return path;
}

void BM_OpenPngAlone(benchmark::State& state) {
    const QString path = pngPlan();
    for (auto _ : state) {
        const PictureReader::ReadResult read = PictureReader::readPicture(path);
        if (!read.ok()) {
            state.SkipWithError(qPrintable(read.error));
            return;
        }
        benchmark::DoNotOptimize(read.image.constBits());
    }
}
// At least three seconds per case, or 1e-6 s in the ZENOV2_BENCH_ONCE run, which gives a single
// iteration.
BENCHMARK(BM_OpenPngAlone)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(BenchMain::minTime(3));

void BM_OpenWork(benchmark::State& state) {
    const QString path = workFile();
    // The plan size of the work that was saved, compared after each open to catch a work that came
    // back without its plan.
    const QSize planSize = work().plan().size();
    for (auto _ : state) {
        WorkModel model;
        const QString error = WorkFile::open(model, path);
        if (!error.isEmpty()) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        // A work without its plan opens in no time, and would pass for a fast open.
        if (model.plan().size() != planSize) {
            state.SkipWithError("the opened work holds no plan");
            return;
        }
        benchmark::DoNotOptimize(model.plan().constBits());
    }
}
BENCHMARK(BM_OpenWork)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(BenchMain::minTime(3));

void BM_SaveWork(benchmark::State& state) {
    // Every iteration overwrites this one file. It is kept apart from house.zenov2, so the file
    // BM_OpenWork reads never changes under it.
    const QString path = folder().path() + QStringLiteral("/saved.zenov2");
    WorkModel& model = work();
    for (auto _ : state) {
        const QString error = WorkFile::save(model, path);
        if (!error.isEmpty()) {
            state.SkipWithError(qPrintable(error));
            return;
        }
    }
}
BENCHMARK(BM_SaveWork)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(BenchMain::minTime(3));

void printFixtures() {
    // Run as the setUp hook, this makes both fixtures before the first case, so neither case times
    // their creation. The sizes are read from the written files.
    std::printf("fixtures: %s (%lld bytes), %s (%lld bytes)\n", qPrintable(pngPlan()),
                QFile(pngPlan()).size(), qPrintable(workFile()), QFile(workFile()).size());
}

} // namespace

int main(int argc, char** argv) {
    // setUp runs after the application exists and the helpers are found, and before the first
    // case.
    return BenchMain::run(argc, argv, {.setUp = &printFixtures});
}
