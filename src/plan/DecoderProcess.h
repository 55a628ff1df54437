#pragma once

#include "plan/DecoderChild.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include <memory>

// Runs the decoders that are not the program's own (Qt's image plugins, the SVG renderer and
// the PDF module) in a helper process, zenov2-decode, so that a file made to hang them, crash
// them or eat all memory costs the helper and never the program. The helper gets the bytes
// (or, for a PDF, the file), a deadline and a memory cap; the picture comes back through
// shared memory. Called on a worker thread; the caller waits until the helper ends.
//
// Starting a helper costs the loading of its libraries. A program that will decode soon asks
// for a spare: one helper started ahead, which waits for a job. Each helper takes one job
// only, so a hostile file never meets a second one; the spare taken is replaced by another
// at once.
class DecoderProcess {
public:
    // PdfDrawing and PdfUnderlay run in a helper of their own, zenov2-draw-pdf, whose PDF
    // libraries the other jobs need not load.
    enum class Job { Raster, Svg, PdfPages, PdfPage, PdfDrawing, PdfUnderlay };

    struct Request {
        Job job = Job::Raster;
        QByteArray format; // the image reader's format of a raster job ("png", "webp" ...)
        QByteArray bytes;  // the file's content for raster, SVG and drawing jobs
        QString fileName;  // the PDF file of a PDF job
        int page = 0;
        int dpi = 0;
        QList<QByteArray> arguments; // an underlay job's own
    };

    // How the helper ended: Done with its answer, or why there is none.
    enum class Outcome { Done, TimedOut, Failed, Missing, Cancelled };

    struct Reply {
        Outcome outcome = Outcome::Failed;
        // The job's own answer, as the in-process readers give it: a status of that job
        // (RasterStatus, SvgPicture::Status or PdfPageRenderer::Status), a size (also of a
        // picture too large) and a page count.
        int status = 0;
        QSize size;
        int count = 0;
        QImage image;
        QByteArray data; // the answer of a drawing job
    };

    using RasterStatus = DecoderChild::RasterStatus;

    static Reply run(const Request& request);

    // Seconds a helper may take: 30, or ZENOV2_DECODE_SECONDS.
    static double deadlineSeconds();
    static constexpr qint64 MemoryCap = DecoderChild::MemoryCap;

    // Stops the helpers started on the threads that carry it. A worker that is given up
    // (Esc) stops its helper at once, so that nothing goes on decoding unseen.
    class StopSwitch {
    public:
        StopSwitch();
        ~StopSwitch();
        StopSwitch(const StopSwitch&) = delete;
        StopSwitch& operator=(const StopSwitch&) = delete;
        // Kills the helper running now and refuses to start another.
        void stop();

    private:
        friend class DecoderProcess;
        struct State;
        std::unique_ptr<State> state_;
    };

    // Helpers started on this thread while it lives obey that switch.
    class StopScope {
    public:
        explicit StopScope(const std::shared_ptr<StopSwitch>& stopSwitch);
        ~StopScope();
        StopScope(const StopScope&) = delete;
        StopScope& operator=(const StopScope&) = delete;

    private:
        std::shared_ptr<StopSwitch> previous_;
    };

    // Keeps a spare helper from now on; called on the main thread, whose event loop starts
    // each replacement. A spare that died, or one of another program, is replaced silently.
    static void startSpare();
    // Kills and reaps the spare, and keeps none any more. Called when the program quits.
    static void endSpare();
    // The spare's process, 0 when there is none.
    static qint64 spareProcess();

    // Where the helper program is: the folder a test names, beside the program, or in
    // ../lib/zenov2 when installed. Empty when it is in none of them.
    static QString programPath(const QString& name = QStringLiteral("zenov2-decode"));
};
