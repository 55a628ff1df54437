#include "plan/DecoderProcess.h"

#include "plan/DecoderChild.h"
#include "plan/PdfReaderLibrary.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QThread>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <mutex>
#include <utility>

#include <fcntl.h>

#include <poll.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/socket.h>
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
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    void reset(int fd = -1) {
        if (fd_ >= 0)
            close(fd_);
        fd_ = fd;
    }

private:
    int fd_;
};

// The descriptor moved above the ones the helper is given, so that putting one in its place
// never overwrites another.
int aboveStandard(int fd) {
    if (fd < 0)
        return fd;
    const int moved = fcntl(fd, F_DUPFD_CLOEXEC, 10);
    close(fd);
    return moved;
}

struct Mapping {
    void* address;
    size_t length;
};

void unmap(void* info) {
    auto* mapping = static_cast<Mapping*>(info);
    munmap(mapping->address, mapping->length);
    delete mapping;
}

// Reading the pixels and making the page tables for them costs the program about a tenth of
// the helper's decode for a large picture. Done as soon as the helper has sized the reply,
// it overlaps the decode. Mapped privately and only readable: these are the very pages the
// helper fills, and the program's own copy of one is made only when it writes to it.
class EarlyPixels {
public:
    EarlyPixels() = default;
    ~EarlyPixels() {
        if (address_)
            munmap(address_, length_);
    }
    EarlyPixels(const EarlyPixels&) = delete;
    EarlyPixels& operator=(const EarlyPixels&) = delete;

    void map(int fd, qint64 length) {
        if (address_ || length <= 0 || length > DecoderProcess::MemoryCap)
            return;
        void* address = mmap(nullptr, size_t(length), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd,
                             DecoderChild::HeaderBytes);
        if (address == MAP_FAILED)
            return;
        address_ = address;
        length_ = size_t(length);
    }
    // The mapping when it has that length; the caller owns it then.
    void* take(qint64 length) {
        if (!address_ || qint64(length_) != length)
            return nullptr;
        return std::exchange(address_, nullptr);
    }

private:
    void* address_ = nullptr;
    size_t length_ = 0;
};

// The pixels after the header, mapped rather than copied. The reply is sealed by now: its
// size can no longer change under the mapping, and no one writes to it any more.
QImage imageOf(int fd, const DecoderChild::Header& header, EarlyPixels& early) {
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
    void* address = early.take(pixels);
    if (!address)
        address = mmap(nullptr, size_t(pixels), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd,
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
    case DecoderProcess::Job::PdfDrawing:
        return "pdf-drawing";
    case DecoderProcess::Job::PdfUnderlay:
        return "pdf-underlay";
    }
    return {};
}

// The job as the helper reads it: a length, then the fields, each ended by a zero byte.
QByteArray jobMessage(const DecoderProcess::Request& request) {
    using Job = DecoderProcess::Job;
    QList<QByteArray> fields{jobName(request.job)};
    if (request.job == Job::Raster)
        fields << request.format;
    if (request.job == Job::PdfPages || request.job == Job::PdfPage)
        fields << QFile::encodeName(request.fileName);
    if (request.job == Job::PdfPage)
        fields << QByteArray::number(request.page) << QByteArray::number(request.dpi);
    if (request.job == Job::PdfDrawing)
        fields << QByteArray::number(request.page);
    if (request.job == Job::PdfUnderlay)
        fields << request.arguments;
    QByteArray body;
    for (const QByteArray& field : fields)
        body += field + '\0';
    const quint32 length = quint32(body.size());
    return QByteArray(reinterpret_cast<const char*>(&length), sizeof length) + body;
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

// A helper started, and what it was given: the socket for its job and notes, the memory
// file of the bytes and that of the reply.
struct Helper {
    pid_t pid = 0;
    Descriptor pidfd;
    Descriptor socket;
    Descriptor input;
    Descriptor output;
    QString program;

    bool alive() const {
        if (pidfd.valid()) {
            pollfd watch{pidfd.get(), POLLIN, 0};
            return poll(&watch, 1, 0) == 0;
        }
        siginfo_t info{};
        return !(waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
                 info.si_pid == pid);
    }
    // Waits for its end; its wait status.
    int reap() {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        return status;
    }
    // Kills and reaps a helper the program no longer needs.
    void discard() {
        kill(pid, SIGKILL);
        reap();
    }
};

std::unique_ptr<Helper> startHelper(const QString& program) {
    auto helper = std::make_unique<Helper>();
    helper->program = program;
    int pair[2] = {-1, -1};
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0)
        return {};
    helper->socket.reset(pair[0]);
    const Descriptor helperEnd(aboveStandard(pair[1]));
    // The bytes go in and the answer comes back through memory files, so that neither side
    // waits on the other while the helper works. The program seals the reply's size once
    // the helper is done with it.
    helper->input.reset(aboveStandard(memfd_create("zenov2-decode-in", MFD_CLOEXEC)));
    helper->output.reset(
        aboveStandard(memfd_create("zenov2-decode-out", MFD_CLOEXEC | MFD_ALLOW_SEALING)));
    if (!helperEnd.valid() || !helper->input.valid() || !helper->output.valid())
        return {};

    QByteArray path = QFile::encodeName(program);
    char* argv[] = {path.data(), nullptr};
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, helperEnd.get(), DecoderChild::JobDescriptor);
    // Whatever a library prints goes where the program's own messages go.
    posix_spawn_file_actions_adddup2(&files, STDERR_FILENO, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&files, helper->output.get(), DecoderChild::ReplyDescriptor);
    posix_spawn_file_actions_adddup2(&files, helper->input.get(), DecoderChild::InputDescriptor);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t all;
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    const int spawned = posix_spawn(&helper->pid, argv[0], &files, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0)
        return {};
    helper->pidfd.reset(pidfdOpen(helper->pid));
    return helper;
}

// The spare helper, kept while the program wants one.
struct Spares {
    std::mutex mutex;
    std::unique_ptr<Helper> spare;
    bool wanted = false;
    bool startQueued = false;
    bool endAtQuit = false;
};

Spares& spares() {
    static Spares instance;
    return instance;
}

// The spare, when it is alive and of that program; else none, and the one there was is gone.
std::unique_ptr<Helper> takeSpare(const QString& program) {
    std::unique_ptr<Helper> helper;
    {
        const std::lock_guard<std::mutex> lock(spares().mutex);
        helper = std::move(spares().spare);
    }
    if (helper && (helper->program != program || !helper->alive())) {
        helper->discard();
        helper.reset();
    }
    return helper;
}

// Starts the spare the program wants, when there is none or it died. On the main thread: a
// helper dies with the thread that started it, and the workers' threads come and go.
void keepSpare() {
    Spares& s = spares();
    std::unique_ptr<Helper> old;
    {
        const std::lock_guard<std::mutex> lock(s.mutex);
        s.startQueued = false;
        if (!s.wanted)
            return;
        const QString program = DecoderProcess::programPath();
        if (s.spare && s.spare->program == program && s.spare->alive())
            return;
        old = std::move(s.spare);
        if (!program.isEmpty())
            s.spare = startHelper(program);
    }
    if (old)
        old->discard();
}

// Has the main thread start a new spare when the program wants one.
void replaceSpare() {
    Spares& s = spares();
    const std::lock_guard<std::mutex> lock(s.mutex);
    QCoreApplication* app = QCoreApplication::instance();
    if (!s.wanted || s.spare || s.startQueued || !app)
        return;
    s.startQueued = true;
    QMetaObject::invokeMethod(app, &keepSpare, Qt::QueuedConnection);
}

bool sendAll(int fd, const QByteArray& data) {
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t sent = send(fd, data.constData() + done, size_t(data.size() - done),
                                  MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        done += sent;
    }
    return true;
}

// How the wait for a helper ended.
enum class End { Exited, Done, TimedOut };

// Waits for the helper's end, its note that it is done, or the deadline; notes whether it
// took the job, and maps the pixels as soon as it has sized them.
End watch(const Helper& helper, const QDeadlineTimer& deadline, EarlyPixels& early, bool& taken) {
    if (!helper.pidfd.valid())
        return waitForEnd(helper.pid, -1, deadline) ? End::Exited : End::TimedOut;
    pollfd watched[2] = {{helper.pidfd.get(), POLLIN, 0}, {helper.socket.get(), POLLIN, 0}};
    QByteArray notes;
    for (;;) {
        const qint64 left = deadline.remainingTime();
        const int ready = poll(watched, 2, int(std::min<qint64>(left, 1 << 30)));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return End::TimedOut;
        if (watched[1].revents != 0) {
            char chunk[256];
            const ssize_t got = recv(watched[1].fd, chunk, sizeof chunk, MSG_DONTWAIT);
            if (got > 0) {
                notes.append(chunk, got);
                DecoderChild::Note note;
                while (notes.size() >= qsizetype(sizeof note)) {
                    std::memcpy(&note, notes.constData(), sizeof note);
                    notes.remove(0, sizeof note);
                    if (note.kind == DecoderChild::Note::Taken)
                        taken = true;
                    else if (note.kind == DecoderChild::Note::Sized)
                        early.map(helper.output.get(), note.value);
                    else if (note.kind == DecoderChild::Note::Done)
                        return End::Done;
                }
            } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
                watched[1].fd = -1; // the helper closed it: only its end is left to see
            }
        }
        if (watched[0].revents != 0)
            return End::Exited;
    }
}

// Fixes the reply as it is: its size, and its content against any writer. Refused while
// some process still maps it for writing.
bool seal(int fd) {
    return fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE) == 0;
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

QString DecoderProcess::programPath(const QString& name) {
    QStringList folders;
    if (!PdfReaderLibrary::moduleFolder().isEmpty())
        folders << PdfReaderLibrary::moduleFolder();
    if (QCoreApplication::instance()) {
        const QString programFolder = QCoreApplication::applicationDirPath();
        folders << programFolder << programFolder + QStringLiteral("/../lib/zenov2");
    }
    for (const QString& folder : folders) {
        const QFileInfo program(folder + u'/' + name);
        if (program.isFile() && program.isExecutable())
            return program.absoluteFilePath();
    }
    return {};
}

void DecoderProcess::startSpare() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    if (QThread::currentThread() != app->thread()) {
        QMetaObject::invokeMethod(app, &DecoderProcess::startSpare, Qt::QueuedConnection);
        return;
    }
    {
        const std::lock_guard<std::mutex> lock(spares().mutex);
        if (!spares().endAtQuit) {
            qAddPostRoutine(&DecoderProcess::endSpare);
            spares().endAtQuit = true;
        }
        spares().wanted = true;
    }
    keepSpare();
}

void DecoderProcess::endSpare() {
    std::unique_ptr<Helper> old;
    {
        const std::lock_guard<std::mutex> lock(spares().mutex);
        spares().wanted = false;
        spares().startQueued = false;
        old = std::move(spares().spare);
    }
    if (old)
        old->discard();
}

qint64 DecoderProcess::spareProcess() {
    const std::lock_guard<std::mutex> lock(spares().mutex);
    return spares().spare ? spares().spare->pid : 0;
}

DecoderProcess::Reply DecoderProcess::run(const Request& request) {
    Reply reply;
    // The deadline counts from the job, not from the start of a spare.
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
    const QString program =
        programPath(request.job == Job::PdfDrawing || request.job == Job::PdfUnderlay
                        ? QStringLiteral("zenov2-draw-pdf")
                        : QStringLiteral("zenov2-decode"));
    if (program.isEmpty()) {
        reply.outcome = Outcome::Missing;
        return reply;
    }

    // A helper taken or started, and registered at once, so that a stop never misses it.
    std::unique_ptr<Helper> helper;
    const auto launch = [&](std::unique_ptr<Helper> spare) {
        std::unique_lock<std::mutex> lock;
        if (stopSwitch) {
            lock = std::unique_lock<std::mutex>(stopSwitch->state_->mutex);
            if (stopSwitch->state_->stopped) {
                if (spare)
                    spare->discard();
                return false;
            }
        }
        helper = spare ? std::move(spare) : startHelper(program);
        if (helper && stopSwitch)
            stopSwitch->state_->running = helper->pid;
        return true;
    };
    // Gives the job to the helper; one that cannot take it ends, and says so by its end.
    const auto give = [&] {
        const int input = helper->input.get();
        if (DecoderChild::writeAll(input, request.bytes.constData(), request.bytes.size()) &&
            lseek(input, 0, SEEK_SET) == 0)
            sendAll(helper->socket.get(), jobMessage(request));
        else
            kill(helper->pid, SIGKILL);
    };
    std::unique_ptr<Helper> spare = takeSpare(program);
    const bool fromSpare = spare != nullptr;
    if (!launch(std::move(spare))) {
        reply.outcome = Outcome::Cancelled;
        return reply;
    }
    if (!helper)
        return reply;
    replaceSpare();
    give();

    EarlyPixels early;
    bool taken = false;
    End end = watch(*helper, deadline, early, taken);
    if (end == End::Exited && fromSpare && !taken) {
        // The spare died before it read the job, killed from outside while it waited: the
        // job goes to a helper of its own, as it would have without a spare.
        {
            std::unique_lock<std::mutex> lock;
            if (stopSwitch)
                lock = std::unique_lock<std::mutex>(stopSwitch->state_->mutex);
            if (stopSwitch)
                stopSwitch->state_->running = 0;
            helper->reap();
        }
        if (!launch(nullptr)) {
            reply.outcome = Outcome::Cancelled;
            return reply;
        }
        if (!helper)
            return reply;
        give();
        end = watch(*helper, deadline, early, taken);
    }
    // A helper done with the reply no longer maps it, so it can be sealed at once; one that
    // still does is waited for.
    if (end == End::Done && !seal(helper->output.get()))
        end = waitForEnd(helper->pid, helper->pidfd.get(), deadline) ? End::Exited : End::TimedOut;
    {
        std::unique_lock<std::mutex> lock;
        if (stopSwitch)
            lock = std::unique_lock<std::mutex>(stopSwitch->state_->mutex);
        // Ends one past its deadline, and one that has answered: it has no second job.
        kill(helper->pid, SIGKILL);
        if (stopSwitch)
            stopSwitch->state_->running = 0;
    }
    const int status = helper->reap();
    if (stopped()) {
        reply.outcome = Outcome::Cancelled;
        return reply;
    }
    if (end == End::TimedOut) {
        reply.outcome = Outcome::TimedOut;
        return reply;
    }
    const int output = helper->output.get();
    if (end == End::Exited && (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !seal(output)))
        return reply; // crashed, killed for its memory, or left a writer behind
    DecoderChild::Header header;
    if (pread(output, &header, sizeof header, 0) != ssize_t(sizeof header) ||
        header.magic != DecoderChild::Header::Magic)
        return reply; // said nothing
    reply.status = header.status;
    reply.size = QSize(header.width, header.height);
    reply.count = header.count;
    reply.image = imageOf(output, header, early);
    if (header.imageWidth > 0 && reply.image.isNull())
        return reply;
    if (header.dataBytes > 0) {
        struct stat info {};
        if (header.imageWidth > 0 || header.dataBytes > MemoryCap || fstat(output, &info) != 0 ||
            info.st_size < DecoderChild::HeaderBytes + header.dataBytes)
            return reply;
        reply.data.resize(qsizetype(header.dataBytes));
        if (pread(output, reply.data.data(), size_t(header.dataBytes), DecoderChild::HeaderBytes) !=
            ssize_t(header.dataBytes))
            return reply;
    }
    reply.outcome = Outcome::Done;
    return reply;
}
