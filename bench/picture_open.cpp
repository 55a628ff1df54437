// Opening a large plan: a 6000 x 4000 PNG (a 300 dpi scan of an A3 sheet is about that
// size) and a one-page A3 PDF at the default 150 dpi, each read as the window reads it,
// through the decoding helper process. Each should stay well under a second, and the PNG
// within 1.1 times of decoding it in the program itself.
#include "BenchMain.h"
#include "plan/DecoderProcess.h"
#include "plan/PictureLoader.h"
#include "plan/PictureReader.h"
#include "plan/RasterDecoder.h"

#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include <sys/resource.h>

namespace {

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

// Walls, doors and room names on white, as a drawn plan has them.
void drawPlan(QPainter& p, QSizeF size) {
    p.fillRect(QRectF(QPointF(0, 0), size), Qt::white);
    p.setPen(QPen(Qt::black, size.width() / 1000));
    const double step = size.width() / 24;
    for (double x = step; x < size.width() - step; x += step) {
        p.drawLine(QPointF(x, step), QPointF(x, size.height() - step));
        p.drawArc(QRectF(x, size.height() / 3, step / 2, step / 2), 0, 90 * 16);
    }
    for (double y = step; y < size.height() - step; y += step)
        p.drawLine(QPointF(step, y), QPointF(size.width() - step, y));
    QFont font;
    font.setPixelSize(int(step / 4));
    p.setFont(font);
    for (double x = step; x < size.width() - step; x += 2 * step)
        p.drawText(QPointF(x + step / 8, step * 1.5), QStringLiteral("LDK 12"));
}

QString pngPlan() {
    const QString path = folder().path() + QStringLiteral("/scan.png");
    if (!QFile::exists(path)) {
        QImage image(6000, 4000, QImage::Format_RGB32);
        QPainter p(&image);
        drawPlan(p, image.size());
        p.end();
        QImageWriter(path, "png").write(image);
    }
    return path;
}

QString pdfPlan() {
    const QString path = folder().path() + QStringLiteral("/a3.pdf");
    if (!QFile::exists(path)) {
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A3));
        writer.setPageOrientation(QPageLayout::Landscape);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p(&writer);
        drawPlan(p, QSizeF(writer.width(), writer.height()));
    }
    return path;
}

// Processor time of this program and of the helpers it has reaped, in milliseconds: the
// column "CPU" counts the benchmark's own thread only, not the worker or the helper.
double processorMs() {
    double ms = 0;
    for (const int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage usage{};
        getrusage(who, &usage);
        for (const timeval& t : {usage.ru_utime, usage.ru_stime})
            ms += double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3;
    }
    return ms;
}

// Shows the processor time per iteration as the counter "cpu_ms".
class ProcessorTime {
public:
    explicit ProcessorTime(benchmark::State& state) : state_(state), start_(processorMs()) {}
    ~ProcessorTime() {
        state_.counters["cpu_ms"] =
            benchmark::Counter(processorMs() - start_, benchmark::Counter::kAvgIterations);
    }

private:
    benchmark::State& state_;
    double start_;
};

// Reads one byte of every page of the pixels, as the first drawing of the plan does: the
// helper's pixels are mapped lazily, and their cost is only paid here.
void touchPixels(const QImage& image) {
    const uchar* bits = image.constBits();
    unsigned sum = 0;
    for (qsizetype at = 0; at < image.sizeInBytes(); at += 4096)
        sum += bits[at];
    benchmark::DoNotOptimize(sum);
}

void openPlan(benchmark::State& state, const QString& path) {
    QSize size;
    const ProcessorTime time(state);
    for (auto _ : state) {
        const PictureReader::ReadResult read = PictureLoader::load(path);
        if (!read.ok()) {
            state.SkipWithError(qPrintable(read.error));
            return;
        }
        size = read.image.size();
        touchPixels(read.image);
    }
    state.SetLabel(QStringLiteral("%1 x %2 px").arg(size.width()).arg(size.height()).toStdString());
}

void BM_OpenPng6000x4000(benchmark::State& state) {
    openPlan(state, pngPlan());
}
BENCHMARK(BM_OpenPng6000x4000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same file read and decoded in this process, as plans were read before the decoders
// moved to the helper process: the yardstick for the helper's cost.
void BM_OpenPngInProcess(benchmark::State& state) {
    const QString path = pngPlan();
    const ProcessorTime time(state);
    for (auto _ : state) {
        auto image = std::make_shared<QImage>();
        PictureLoader::runAside([path, image] {
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            *image = RasterDecoder::decode(file.readAll(), "png");
        });
        if (image->isNull()) {
            state.SkipWithError("the plan was not decoded");
            return;
        }
        touchPixels(*image);
    }
}
BENCHMARK(BM_OpenPngInProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

// Qt's own decoder on the same file, for the share of the time that is the program's.
void BM_DecodePngAlone(benchmark::State& state) {
    const QString path = pngPlan();
    const ProcessorTime time(state);
    for (auto _ : state) {
        const QImage image(path, "png");
        if (image.isNull()) {
            state.SkipWithError("the plan was not decoded");
            return;
        }
        touchPixels(image);
    }
}
BENCHMARK(BM_DecodePngAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenPdfA3At150Dpi(benchmark::State& state) {
    openPlan(state, pdfPlan());
}
BENCHMARK(BM_OpenPdfA3At150Dpi)->Unit(benchmark::kMillisecond)->UseRealTime();

// As the window does: a helper waits for each open, started while the one before ran.
// ZENOV2_BENCH_NO_SPARE=1 starts each helper with its job instead.
void setUp() {
    if (!qEnvironmentVariableIsSet("ZENOV2_BENCH_NO_SPARE"))
        DecoderProcess::startSpare();
    std::printf("fixtures: %s (%lld bytes), %s (%lld bytes)\n", qPrintable(pngPlan()),
                QFile(pngPlan()).size(), qPrintable(pdfPlan()), QFile(pdfPlan()).size());
}

} // namespace

int main(int argc, char** argv) {
    return BenchMain::run(argc, argv, {.setUp = &setUp});
}
