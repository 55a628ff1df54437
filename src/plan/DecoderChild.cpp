#include "plan/DecoderChild.h"

#include "plan/PdfPageRenderer.h"
#include "plan/PdfReaderLibrary.h"
#include "plan/RasterDecoder.h"
#include "plan/SvgPicture.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <linux/landlock.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define ZENOV2_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZENOV2_ADDRESS_SANITIZER 1
#endif
#endif

namespace {

// What this process may do, set before anything of the file is read.
void limitProcess() {
    prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0);
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
#ifndef ZENOV2_ADDRESS_SANITIZER
    // The sanitizer's shadow memory reserves far more address space than any cap allows.
    const rlimit memory{rlim_t(DecoderChild::MemoryCap), rlim_t(DecoderChild::MemoryCap)};
    setrlimit(RLIMIT_AS, &memory);
#endif
    // A network namespace of its own has no interface but an unconfigured loopback. Only
    // possible while the process has one thread, that is before Qt starts.
    unshare(CLONE_NEWUSER | CLONE_NEWNET);
    // Never outlive the program that waits for the answer. Set after the new namespace,
    // whose change of credentials clears it.
    const pid_t parent = getppid();
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent)
        _exit(1);
}

// Landlock: every access to files refused but reading the few paths allowed, and TCP
// refused, as far as the running kernel knows these rights. Does nothing on a kernel
// without it.
class Landlock {
public:
    Landlock() {
        abi_ =
            int(syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION));
        if (abi_ < 1)
            return;
        // The kernel's layout, which grew after the headers this is built with.
        struct {
            quint64 handledAccessFs;
            quint64 handledAccessNet;
            quint64 scoped;
        } attr{};
        attr.handledAccessFs = (quint64(1) << 13) - 1; // execute .. make symlink
        if (abi_ >= 2)
            attr.handledAccessFs |= quint64(1) << 13; // refer
        if (abi_ >= 3)
            attr.handledAccessFs |= quint64(1) << 14; // truncate
        if (abi_ >= 5)
            attr.handledAccessFs |= quint64(1) << 15; // ioctl on devices
        size_t size = sizeof(quint64);
        if (abi_ >= 4) {
            attr.handledAccessNet = 3; // bind and connect over TCP
            size = 2 * sizeof(quint64);
        }
        if (abi_ >= 6) {
            attr.scoped = 3; // abstract unix sockets and signals outside the process
            size = 3 * sizeof(quint64);
        }
        ruleset_ = int(syscall(SYS_landlock_create_ruleset, &attr, size, 0));
    }
    ~Landlock() {
        if (ruleset_ >= 0)
            close(ruleset_);
    }
    Landlock(const Landlock&) = delete;
    Landlock& operator=(const Landlock&) = delete;

    // Reading what lies at or beneath path; nothing when it does not exist.
    void allowReading(const QByteArray& path) {
        if (ruleset_ < 0)
            return;
        const int fd = open(path.constData(), O_PATH | O_CLOEXEC);
        if (fd < 0)
            return;
        struct stat info {};
        const bool folder = fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
        landlock_path_beneath_attr rule{};
        rule.allowed_access = LANDLOCK_ACCESS_FS_READ_FILE;
        if (folder)
            rule.allowed_access |= LANDLOCK_ACCESS_FS_READ_DIR;
        rule.parent_fd = fd;
        syscall(SYS_landlock_add_rule, ruleset_, LANDLOCK_RULE_PATH_BENEATH, &rule, 0);
        close(fd);
    }

    bool enforce() {
#ifdef ZENOV2_ADDRESS_SANITIZER
        // The sanitizer reads the process's own maps when it reports.
        allowReading("/proc/self");
#endif
        return ruleset_ >= 0 && syscall(SYS_landlock_restrict_self, ruleset_, 0) == 0;
    }

private:
    int abi_ = 0;
    int ruleset_ = -1;
};

// Drawing text needs the fonts, which are opened as they are first used.
void allowFonts(Landlock& landlock) {
    for (const char* folder : {"/usr/share/fonts", "/usr/local/share/fonts", "/etc/fonts",
                               "/var/cache/fontconfig", "/usr/share/fontconfig"})
        landlock.allowReading(folder);
    const QByteArray home = QFile::encodeName(QDir::homePath());
    for (const char* folder : {"/.fonts", "/.local/share/fonts", "/.cache/fontconfig"})
        landlock.allowReading(home + folder);
}

QByteArray readAll(int fd) {
    QByteArray bytes;
    char chunk[65536];
    for (;;) {
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return bytes;
        bytes.append(chunk, got);
    }
}

bool readExactly(int fd, char* data, qint64 size) {
    while (size > 0) {
        const ssize_t got = read(fd, data, size_t(size));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        data += got;
        size -= got;
    }
    return true;
}

// Waits for the job: its name and arguments. Empty when the program went away or sent
// something else.
QList<QByteArray> readJob() {
    quint32 length = 0;
    if (!readExactly(DecoderChild::JobDescriptor, reinterpret_cast<char*>(&length),
                     sizeof length) ||
        length == 0 || length > DecoderChild::MaxJobBytes)
        return {};
    QByteArray fields(qsizetype(length), '\0');
    if (!readExactly(DecoderChild::JobDescriptor, fields.data(), length) || !fields.endsWith('\0'))
        return {};
    fields.chop(1);
    return fields.split('\0');
}

void tell(DecoderChild::Note::Kind kind, qint64 value = 0) {
    DecoderChild::Note note;
    note.kind = kind;
    note.value = value;
    send(DecoderChild::JobDescriptor, &note, sizeof note, MSG_NOSIGNAL);
}

// The pixels' place in the reply, where the decoder writes them straight away.
struct ReplyPixels {
    uchar* address = nullptr;
    size_t length = 0;
};

// The start of that place while an image still holds it.
const uchar* pixelsInReply = nullptr;

void unmapPixels(void* info) {
    auto* pixels = static_cast<ReplyPixels*>(info);
    if (pixelsInReply == pixels->address)
        pixelsInReply = nullptr;
    munmap(pixels->address, pixels->length);
    delete pixels;
}

// An image over the reply's pixel area, sized for size and format; null when that cannot be
// had, and the decoder then allocates its own.
QImage imageInReply(QSize size, QImage::Format format) {
    const qint64 rowBits = qint64(size.width()) * QImage::toPixelFormat(format).bitsPerPixel();
    const qint64 bytesPerLine = (rowBits + 31) / 32 * 4; // QImage's own row alignment
    const qint64 length = bytesPerLine * size.height();
    if (length <= 0 ||
        ftruncate(DecoderChild::ReplyDescriptor, DecoderChild::HeaderBytes + length) != 0)
        return {};
    // The program maps the same pages now. Both sides make all their page tables at once,
    // side by side, which costs far less than a fault for each page as the rows are filled.
    tell(DecoderChild::Note::Sized, length);
    void* address = mmap(nullptr, size_t(length), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE,
                         DecoderChild::ReplyDescriptor, DecoderChild::HeaderBytes);
    if (address == MAP_FAILED)
        return {};
    auto* pixels = new ReplyPixels{static_cast<uchar*>(address), size_t(length)};
    QImage image(pixels->address, size.width(), size.height(), qsizetype(bytesPerLine), format,
                 unmapPixels, pixels);
    if (image.isNull())
        unmapPixels(pixels);
    else
        pixelsInReply = pixels->address;
    return image;
}

bool reply(int status, QSize size, int count, const QImage& image, bool inPlace = false,
           const QByteArray& data = {}) {
    auto header = std::make_unique<DecoderChild::Header>();
    header->dataBytes = data.size();
    header->status = status;
    header->width = size.width();
    header->height = size.height();
    header->count = count;
    if (!image.isNull()) {
        header->imageWidth = image.width();
        header->imageHeight = image.height();
        header->imageFormat = int(image.format());
        header->bytesPerLine = image.bytesPerLine();
        const QList<QRgb> colors = image.colorTable();
        header->colorCount = int(std::min<qsizetype>(colors.size(), 256));
        std::copy_n(colors.constBegin(), header->colorCount, header->colors);
        header->dotsPerMeterX = image.dotsPerMeterX();
        header->dotsPerMeterY = image.dotsPerMeterY();
    }
    QByteArray page(DecoderChild::HeaderBytes, '\0');
    std::memcpy(page.data(), header.get(), sizeof(DecoderChild::Header));
    const int fd = DecoderChild::ReplyDescriptor;
    // Pixels decoded in place are already where the parent looks for them.
    return DecoderChild::writeAll(fd, page.constData(), page.size()) &&
           DecoderChild::writeAll(fd, data.constData(), data.size()) &&
           (image.isNull() || inPlace ||
            DecoderChild::writeAll(fd, reinterpret_cast<const char*>(image.constBits()),
                                   image.sizeInBytes()));
}

// Qt's JPEG reader fills data that ends early with grey and only warns.
bool endedEarly = false;

void noteEarlyEnd(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtWarningMsg &&
        message.contains(QLatin1String("premature end"), Qt::CaseInsensitive))
        endedEarly = true;
    // In its own user namespace the helper runs as nobody, whose runtime folder Qt misses
    // and says so: nothing the user needs to see.
    if (message.startsWith(QLatin1String("QStandardPaths:")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

int decodeRaster(const QByteArray& format, Landlock& landlock) {
    // The format's plugin and the libraries it brings are loaded before the files close.
    // Strictly this format, as the decode below asks for it: a guess from the content would
    // load every plugin there is.
    {
        QBuffer probe;
        probe.open(QIODevice::ReadOnly);
        QImageReader reader(&probe, format);
        reader.setDecideFormatFromContent(false);
        reader.setAutoDetectImageFormat(false);
        reader.canRead();
    }
    landlock.enforce();
    const QByteArray bytes = readAll(DecoderChild::InputDescriptor);
    endedEarly = false;
    QSize tooLarge;
    // Decoded straight into the reply where the reader allows it, which spares a copy of the
    // pixels and the memory for it.
    const QImage image = RasterDecoder::decode(bytes, format.constData(), &tooLarge, imageInReply);
    using Status = DecoderChild::RasterStatus;
    if (tooLarge.isValid())
        return reply(int(Status::TooLarge), tooLarge, 0, {}) ? 0 : 1;
    if (image.isNull() || endedEarly)
        return reply(int(Status::Damaged), {}, 0, {}) ? 0 : 1;
    // The reader may have made an image of its own instead, and freed the one given: then
    // the pixels are copied after all.
    const bool inPlace = pixelsInReply && image.constBits() == pixelsInReply;
    return reply(int(Status::Decoded), image.size(), 0, image, inPlace) ? 0 : 1;
}

// Runs the job; 0 when it answered. Every image is gone, and with it the mapping of the
// reply, when it returns.
int runJob(const QList<QByteArray>& job, int argc, char** argv,
           std::span<const DecoderChild::OwnJob> ownJobs) {
    Landlock landlock;
    if (job.front() == "raster" && job.size() == 2) {
        QCoreApplication app(argc, argv);
        return decodeRaster(job.at(1), landlock);
    }
    // Drawing needs the fonts, without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const auto ownJob = std::find_if(ownJobs.begin(), ownJobs.end(), [&](const auto& own) {
        return job.front() == own.name && job.size() == 1 + own.argumentCount;
    });
    if (ownJob != ownJobs.end()) {
        QGuiApplication app(argc, argv);
        QFontDatabase::families();
        allowFonts(landlock);
        for (const QByteArray& folder : ownJob->readable)
            landlock.allowReading(folder);
        landlock.enforce();
        const QByteArray bytes = readAll(DecoderChild::InputDescriptor);
        const DecoderChild::OwnJob::Answer answer = ownJob->run(bytes, job.mid(1));
        return reply(answer.status, {}, 0, {}, false, answer.data) ? 0 : 1;
    }
    if (job.front() == "svg" && job.size() == 1) {
        QGuiApplication app(argc, argv);
        QFontDatabase::families();
        allowFonts(landlock);
        landlock.enforce();
        const QByteArray bytes = readAll(DecoderChild::InputDescriptor);
        const SvgPicture::Result svg = SvgPicture::render(bytes);
        return reply(int(svg.status), svg.size, 0, svg.image) ? 0 : 1;
    }
    if ((job.front() == "pdf-pages" && job.size() == 2) ||
        (job.front() == "pdf-page" && job.size() == 4)) {
        QGuiApplication app(argc, argv);
        const QString fileName = QFile::decodeName(job.at(1));
        // The module beside this program, loaded while it can be.
        if (!PdfReaderLibrary::create()) {
            return reply(int(PdfPageRenderer::Status::NoReader), {}, 0, {}) ? 0 : 1;
        }
        QFontDatabase::families();
        allowFonts(landlock);
        landlock.allowReading(job.at(1));
        landlock.enforce();
        if (job.front() == "pdf-pages") {
            const PdfPageRenderer::Pages pages = PdfPageRenderer::pages(fileName);
            return reply(int(pages.status), {}, pages.count, {}) ? 0 : 1;
        }
        const PdfPageRenderer::Page page =
            PdfPageRenderer::render(fileName, job.at(2).toInt(), job.at(3).toInt());
        return reply(int(page.status), page.size, 0, page.image) ? 0 : 1;
    }
    return 2;
}

} // namespace

bool DecoderChild::writeAll(int fd, const char* data, qint64 size) {
    while (size > 0) {
        const ssize_t put = write(fd, data, size_t(std::min<qint64>(size, 1 << 30)));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        data += put;
        size -= put;
    }
    return true;
}

int DecoderChild::main(int argc, char** argv, std::span<const OwnJob> ownJobs) {
    limitProcess();
    qInstallMessageHandler(noteEarlyEnd);
    // A helper may be started ahead of its job and wait here, its libraries loaded.
    const QList<QByteArray> job = readJob();
    if (!job.isEmpty())
        tell(Note::Taken);
    const int code = job.isEmpty() ? 2 : runJob(job, argc, argv, ownJobs);
    if (code == 0)
        tell(Note::Done);
    // Nothing is left to tidy: the program takes the reply from here.
    std::fflush(nullptr);
    _exit(code);
}
