#pragma once

#include "BenchMain.h"
#include "lines/LineTableModel.h"
#include "lines/SenFile.h"
#include "platform/Fonts.h"
#include "render/SceneComposer.h"

#include <QImage>
#include <QPainter>
#include <QSize>
#include <QString>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

// What the benchmarks draw on: a white plan ruled like a scanned drawing, and the cost of a
// plain copy of an image onto a fresh one, the yardstick a repaint is measured against.
namespace BenchPlans {

inline void drawGrid(QPainter& p, QSize size) {
    p.setPen(Qt::black);
    for (int x = 0; x < size.width(); x += 97)
        p.drawLine(x, 0, x, size.height() - 1);
    for (int y = 0; y < size.height(); y += 89)
        p.drawLine(0, y, size.width() - 1, y);
}

inline QImage gridPlan(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    drawGrid(p, size);
    return image;
}

inline void copyOnto(benchmark::State& state, const QImage& source, QSize area) {
    for (auto _ : state) {
        QImage image(area, QImage::Format_RGB32);
        QPainter p(&image);
        p.drawImage(0, 0, source);
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

// The shipped twenty-four-direction table, the fullest the program ships: read once.
inline LineTableModel& twentyFourDirections() {
    static LineTableModel grid;
    static bool loaded = false;
    if (!loaded) {
        loaded = true;
        const QString shipped = QStringLiteral(ZENOV2_DATA_DIR) + QStringLiteral("/二十四山.sen");
        if (SenFile::read(grid, shipped).status != SenFile::ReadStatus::Loaded) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(shipped));
            std::exit(1);
        }
    }
    return grid;
}

// The lines, labels and rose of a consultation: twenty-four directions at a declination of
// -7.0 and the rose at its first place.
inline void drawTwentyFourDirections(SceneState& s) {
    const LineTableModel& grid = twentyFourDirections();
    s.overlay.rowCount = grid.rowCount();
    s.overlay.cell = [&grid](int r, int c) { return grid.cell(r, c); };
    s.overlay.labelFont = Fonts::pixelFont(Fonts::PGothic, 15, true, true);
    s.overlay.declinationText = QStringLiteral("-7.0");
    s.showCompass = true;
    s.compassTopLeft = QPoint(32, 12);
    s.compassSize = 80;
}

// The main of a benchmark that draws: the shared main, with the program's fonts.
inline int runDrawingBenchmarks(int argc, char** argv) {
    return BenchMain::run(argc, argv, {.setUp = &Fonts::installSubstitutions});
}

} // namespace BenchPlans
