#include "app/PdfReaderLibrary.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <dlfcn.h>

namespace {

using Factory = PdfReader* (*)(int);

constexpr const char* moduleName = "libzenov2-pdf.so";

void* openModule() {
    if (QCoreApplication::instance()) {
        // Beside the program in the build folder; in ../lib/zenov2 when installed.
        const QString programFolder = QCoreApplication::applicationDirPath();
        for (const QString& folder :
             {programFolder, programFolder + QStringLiteral("/../lib/zenov2")}) {
            const QFileInfo module(folder + u'/' + QLatin1String(moduleName));
            if (module.isFile())
                return dlopen(QFile::encodeName(module.absoluteFilePath()).constData(),
                              RTLD_NOW | RTLD_LOCAL);
        }
    }
    // Tests and benchmarks: called from the program itself, so the loader searches the
    // program's run path, which names the build folder.
    return dlopen(moduleName, RTLD_NOW | RTLD_LOCAL);
}

Factory findFactory() {
    // Never closed: readers made by the module may outlive any one caller.
    void* module = openModule();
    if (!module)
        return nullptr;
    return reinterpret_cast<Factory>(dlsym(module, PdfReader::FactorySymbol));
}

} // namespace

std::unique_ptr<PdfReader> PdfReaderLibrary::create() {
    // Once, and safe across threads: pages are read on worker threads.
    static const Factory factory = findFactory();
    if (!factory)
        return nullptr;
    return std::unique_ptr<PdfReader>(factory(PdfReader::InterfaceVersion));
}
