#include "plan/PdfReaderLibrary.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include <dlfcn.h>

namespace {

using Factory = PdfReader* (*)(int);

QString& namedFolder() {
    static QString folder;
    return folder;
}

void* openModule() {
    QStringList folders;
    if (!namedFolder().isEmpty())
        folders << namedFolder();
    if (QCoreApplication::instance()) {
        const QString programFolder = QCoreApplication::applicationDirPath();
        folders << programFolder << programFolder + QStringLiteral("/../lib/zenov2");
    }
    for (const QString& folder : folders) {
        const QFileInfo module(folder + QStringLiteral("/libzenov2-pdf.so"));
        // Always by its full path: never whatever the loader's search path would find.
        if (module.isFile())
            return dlopen(QFile::encodeName(module.absoluteFilePath()).constData(),
                          RTLD_NOW | RTLD_LOCAL);
    }
    return nullptr;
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

void PdfReaderLibrary::setModuleFolder(const QString& folder) {
    namedFolder() = folder;
}

QString PdfReaderLibrary::moduleFolder() {
    return namedFolder();
}
