#include "plan/DecoderProcess.h"

#include "plan/DecoderChild.h"
#include "plan/PdfReaderLibrary.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <mutex>

#include <poll.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

struct DecoderProcess::StopSwitch::State {
    std::mutex mutex;
    bool stopped = false;
    pid_t running = 0; // the helper started under this switch and not yet reaped
};

namespace {

thread_local std::shared_ptr<DecoderProcess::StopSwitch> currentSwitch;

// A descriptor closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

private:
    int fd_;
};

struct Mapping {
    void* address;
    size_t length;
};

void unmap(void* info) {
    auto* mapping = static_cast<Mapping*>(info);
    munmap(mapping->address, mapping->length);
    delete mapping;
}

// The pixels after the header, mapped rather than copied.
QImage imageOf(int fd, const DecoderChild::Header& header) {
    if (header.imageWidth <= 0 || header.imageHeight <= 0)
        return {};
    const auto format = QImage::Format(header.imageFormat);
    if (header.imageFormat <= int(QImage::Format_Invalid) ||
        header.imageFormat >= int(QImage::NImageFormats))
        return {};
    const qint64 rowBits = qint64(header.imageWidth) * QImage::toPixelFormat(format).bitsPerPixel();
    if (header.bytesPerLine < (rowBits + 7) / 8 || header.bytesPerLine > (qint64(1) << 31))
        return {};
    const qint64 pixels = header.bytesPerLine * header.imageHeight;
    struct stat info {};
    if (fstat(fd, &info) != 0 || info.st_size < DecoderChild::HeaderBytes + pixels)
        return {};
    // Mapped privately: the pages are the helper's until the program writes to one of them.
    // Filled in at once while only readable, which maps the helper's pages as they are; a
    // writable mapping would copy every page, and faulting them in one by one costs more.
    void* address = mmap(nullptr, size_t(pixels), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd,
                         DecoderChild::HeaderBytes);
    if (address == MAP_FAILED)
        return {};
    if (mprotect(address, size_t(pixels), PROT_READ | PROT_WRITE) != 0) {
        munmap(address, size_t(pixels));
        return {};
    }
    auto* mapping = new Mapping{address, size_t(pixels)};
    QImage image(static_cast<uchar*>(address), header.imageWidth, header.imageHeight,
                 qsizetype(header.bytesPerLine), format, unmap, mapping);
    if (image.isNull()) {
        unmap(mapping);
        return {};
    }
    if (header.colorCount > 0 && header.colorCount <= 256)
        image.setColorTable(QList<QRgb>(header.colors, header.colors + header.colorCount));
    // The stated resolution prints a plan at its own size.
    if (header.dotsPerMeterX > 0 && header.dotsPerMeterY > 0) {
        image.setDotsPerMeterX(header.dotsPerMeterX);
        image.setDotsPerMeterY(header.dotsPerMeterY);
    }
    return image;
}

QByteArray jobName(DecoderProcess::Job job) {
    switch (job) {
    case DecoderProcess::Job::Raster:
        return "raster";
    case DecoderProcess::Job::Svg:
        return "svg";
    case DecoderProcess::Job::PdfPages:
        return "pdf-pages";
    case DecoderProcess::Job::PdfPage:
        return "pdf-page";
    }
    return {};
}

int pidfdOpen(pid_t pid) {
    return int(syscall(SYS_pidfd_open, pid, 0));
}

// Waits until the process ends or the deadline passes; true when it ended.
bool waitForEnd(pid_t pid, int pidfd, const QDeadlineTimer& deadline) {
    if (pidfd >= 0) {
        for (;;) {
            pollfd watch{pidfd, POLLIN, 0};
            const qint64 left = deadline.remainingTime();
            const int ready = poll(&watch, 1, int(std::min<qint64>(left, 1 << 30)));
            if (ready > 0)
                return true;
            if (ready == 0 || (ready < 0 && errno != EINTR))
                return false;
        }
    }
    // Without descriptors for processes: look now and then.
    while (!deadline.hasExpired()) {
        siginfo_t info{};
        if (waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid)
            return true;
        usleep(2000);
    }
    return false;
}

} // namespace

DecoderProcess::StopSwitch::StopSwitch() : state_(std::make_unique<State>()) {}

DecoderProcess::StopSwitch::~StopSwitch() = default;

void DecoderProcess::StopSwitch::stop() {
    const std::lock_guard<std::mutex> lock(state_->mutex);
    state_->stopped = true;
    // Not yet reaped, so the number is still this helper's.
    if (state_->running > 0)
        kill(state_->running, SIGKILL);
}

DecoderProcess::StopScope::StopScope(const std::shared_ptr<StopSwitch>& stopSwitch)
    : previous_(currentSwitch) {
    currentSwitch = stopSwitch;
}

DecoderProcess::StopScope::~StopScope() {
    currentSwitch = previous_;
}

double DecoderProcess::deadlineSeconds() {
    bool ok = false;
    const double seconds = qEnvironmentVariable("ZENOV2_DECODE_SECONDS").toDouble(&ok);
    return ok && seconds > 0 && std::isfinite(seconds) ? seconds : 30.0;
}

QString DecoderProcess::programPath() {
    QStringList folders;
    if (!PdfReaderLibrary::moduleFolder().isEmpty())
        folders << PdfReaderLibrary::moduleFolder();
    if (QCoreApplication::instance()) {
        const QString programFolder = QCoreApplication::applicationDirPath();
        folders << programFolder << programFolder + QStringLiteral("/../lib/zenov2");
    }
    for (const QString& folder : folders) {
        const QFileInfo program(folder + QStringLiteral("/zenov2-decode"));
        if (program.isFile() && program.isExecutable())
            return program.absoluteFilePath();
    }
    return {};
}

DecoderProcess::Reply DecoderProcess::run(const Request& request) {
    Reply reply;
    const QDeadlineTimer deadline(qint64(deadlineSeconds() * 1000));
    const std::shared_ptr<StopSwitch> stopSwitch = currentSwitch;
    const auto stopped = [&stopSwitch] {
        if (!stopSwitch)
            return false;
        const std::lock_guard<std::mutex> lock(stopSwitch->state_->mutex);
        return stopSwitch->state_->stopped;
    };
    if (stopped()) {
        reply.outcome = Outcome::Cancelled;
        return reply;
    }
    const QString program = programPath();
    if (program.isEmpty()) {
        reply.outcome = Outcome::Missing;
        return reply;
    }

    // The bytes go in and the answer comes back through memory files, so that neither
    // side waits on the other while the helper works.
    const Descriptor input(memfd_create("zenov2-decode-in", MFD_CLOEXEC));
    const Descriptor output(memfd_create("zenov2-decode-out", MFD_CLOEXEC));
    if (!input.valid() || !output.valid() ||
        !DecoderChild::writeAll(input.get(), request.bytes.constData(), request.bytes.size()) ||
        lseek(input.get(), 0, SEEK_SET) != 0)
        return reply;

    QList<QByteArray> arguments{QFile::encodeName(program), jobName(request.job)};
    if (request.job == Job::Raster)
        arguments << request.format;
    if (request.job == Job::PdfPages || request.job == Job::PdfPage)
        arguments << QFile::encodeName(request.fileName);
    if (request.job == Job::PdfPage)
        arguments << QByteArray::number(request.page) << QByteArray::number(request.dpi);
    std::vector<char*> argv;
    for (QByteArray& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, input.get(), STDIN_FILENO);
    // Whatever a library prints goes where the program's own messages go.
    posix_spawn_file_actions_adddup2(&files, STDERR_FILENO, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&files, output.get(), DecoderChild::ReplyDescriptor);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t all;
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = 0;
    {
        // Started and registered at once, so that a stop never misses it.
        std::unique_lock<std::mutex> lock;
        if (stopSwitch) {
            lock = std::unique_lock<std::mutex>(stopSwitch->state_->mutex);
            if (stopSwitch->state_->stopped) {
                posix_spawn_file_actions_destroy(&files);
                posix_spawnattr_destroy(&attributes);
                reply.outcome = Outcome::Cancelled;
                return reply;
            }
        }
        const int spawned =
            posix_spawn(&pid, argv.front(), &files, &attributes, argv.data(), environ);
        posix_spawn_file_actions_destroy(&files);
        posix_spawnattr_destroy(&attributes);
        if (spawned != 0)
            return reply;
        if (stopSwitch)
            stopSwitch->state_->running = pid;
    }

    const Descriptor pidfd(pidfdOpen(pid));
    const bool ended = waitForEnd(pid, pidfd.get(), deadline);
    {
        std::unique_lock<std::mutex> lock;
        if (stopSwitch)
            lock = std::unique_lock<std::mutex>(stopSwitch->state_->mutex);
        if (!ended)
            kill(pid, SIGKILL);
        if (stopSwitch)
            stopSwitch->state_->running = 0;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (stopped()) {
        reply.outcome = Outcome::Cancelled;
        return reply;
    }
    if (!ended) {
        reply.outcome = Outcome::TimedOut;
        return reply;
    }
    DecoderChild::Header header;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        pread(output.get(), &header, sizeof header, 0) != ssize_t(sizeof header) ||
        header.magic != DecoderChild::Header::Magic)
        return reply; // crashed, killed for its memory, or said nothing
    reply.status = header.status;
    reply.size = QSize(header.width, header.height);
    reply.count = header.count;
    reply.image = imageOf(output.get(), header);
    if (header.imageWidth > 0 && reply.image.isNull())
        return reply;
    reply.outcome = Outcome::Done;
    return reply;
}
