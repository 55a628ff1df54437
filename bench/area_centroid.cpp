// The area-halving centre on a snapshot against the same measurement done the direct way:
// one pixel read and one round of the event loop per pixel, on the live surface.
#include "BenchPlans.h"
#include "centroid/AreaCentroid.h"
#include "centroid/CentroidPicker.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// A floor outline whose bounding box is width x height, at (20, 20).
QVector<QPoint> floorOutline(int width, int height) {
    const int l = 20, t = 20, r = l + width - 1, b = t + height - 1;
    return {{l, t},
            {l + width / 2, t},
            {l + width / 2, t + height / 5},
            {r, t + height / 5},
            {r, b - height / 4},
            {l + width * 3 / 4, b - height / 4},
            {l + width * 3 / 4, b},
            {l + width / 5, b},
            {l + width / 5, t + height * 3 / 5},
            {l, t + height * 3 / 5}};
}

// The plan with the traced red edges, as the picture area shows it when the measurement starts.
QImage tracedPlan(const QVector<QPoint>& outline, QSize size) {
    QImage image = BenchPlans::gridPlan(size);
    QPainter p(&image);
    CentroidPicker picker;
    for (QPoint v : outline)
        picker.press(Qt::LeftButton, v);
    picker.press(Qt::RightButton, {});
    picker.paint(p);
    return image;
}

// The measurement the direct way: every loop reads one pixel at a time from the surface and
// lets the event loop run after each pixel.
QPoint directMeasure(QImage& surface, const QVector<QPoint>& v) {
    const QRect rect = AreaCentroid::boundingRect(surface.size(), v);
    auto value = [&](int x, int y) {
        const QRgb p = surface.pixel(x, y);
        return int(qRed(p)) | int(qGreen(p)) << 8 | int(qBlue(p)) << 16;
    };
    auto present = [&](int colour) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            for (int y = rect.top(); y <= rect.bottom(); ++y) {
                if (value(x, y) == colour)
                    return true;
                QCoreApplication::processEvents();
            }
        return false;
    };
    int colour = 255;
    while (colour >= 0 && present(colour))
        --colour;
    {
        QPainter p(&surface);
        p.setPen(QColor(colour, 0, 0));
        p.setBrush(QColor(colour, 0, 0));
        p.drawPolygon(v.data(), int(v.size()), Qt::OddEvenFill);
    }
    qint64 count = 0;
    for (int x = rect.left(); x <= rect.right(); ++x)
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            count += value(x, y) == colour;
            QCoreApplication::processEvents();
        }
    const qint64 half = count / 2;
    QPoint centre;
    qint64 j = 0;
    for (int x = rect.left(); x <= rect.right(); ++x)
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            QCoreApplication::processEvents();
            j += value(x, y) == colour;
            if (j == half)
                centre.setX(x);
        }
    j = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            QCoreApplication::processEvents();
            j += value(x, y) == colour;
            if (j == half)
                centre.setY(y);
        }
    return centre;
}

// A few seconds at full size: the short run measures a quarter of it each way.
void Direct_1600x1200(benchmark::State& state) {
    const QSize size = BenchMain::planSize(QSize(1600, 1200));
    const auto outline = floorOutline(size.width(), size.height());
    const QImage plan = tracedPlan(outline, size + QSize(100, 100));
    for (auto _ : state) {
        state.PauseTiming();
        QImage surface = plan;
        surface.detach();
        state.ResumeTiming();
        benchmark::DoNotOptimize(directMeasure(surface, outline));
    }
}

void measure(benchmark::State& state, int width, int height) {
    const auto outline = floorOutline(width, height);
    const QImage plan = tracedPlan(outline, QSize(width + 100, height + 100));
    // The window lets the event loop run between scan lines; here before every line.
    auto progress = [](int, int) {
        QCoreApplication::processEvents();
        return true;
    };
    for (auto _ : state) {
        const CentroidOutcome out = AreaCentroid::compute(plan, outline, progress);
        if (out.status != CentroidOutcome::Status::Ok)
            state.SkipWithError("measurement failed");
        benchmark::DoNotOptimize(out.point);
    }
}

void Snapshot_1600x1200(benchmark::State& state) {
    measure(state, 1600, 1200);
}
void Snapshot_4000x3000(benchmark::State& state) {
    measure(state, 4000, 3000);
}

BENCHMARK(Direct_1600x1200)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Snapshot_1600x1200)->Unit(benchmark::kMillisecond);
BENCHMARK(Snapshot_4000x3000)->Unit(benchmark::kMillisecond);

// The ratio of the two ways at 1600 x 1200, below the table.
void printRatio(const BenchMain::Times& seconds) {
    const auto direct = seconds.find("Direct_1600x1200/iterations:1");
    const auto fast = seconds.find("Snapshot_1600x1200");
    if (direct != seconds.end() && fast != seconds.end() && fast->second > 0)
        std::printf("1600 x 1200: direct %.1f ms, snapshot %.2f ms, %.0f times faster\n",
                    direct->second * 1e3, fast->second * 1e3, direct->second / fast->second);
    const auto big = seconds.find("Snapshot_4000x3000");
    if (big != seconds.end())
        std::printf("4000 x 3000: snapshot %.2f ms\n", big->second * 1e3);
}

} // namespace

int main(int argc, char** argv) {
    return BenchMain::run(argc, argv, {.finish = &printRatio});
}
