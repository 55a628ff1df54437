// The settings file as a crash or an editor may have left it. Whatever it holds: every
// operation ends, a value written is the value read back, and a file the store could not
// take as it is still lies somewhere on disk, byte for byte, after a write.
//
// The input is the file; its last bytes (up to 24) also give the value that is written.

#include "FuzzSupport.h"
#include "platform/SettingsStore.h"

#include <cstdint>

namespace {

QString storeFolder, probeFolder;

bool someFileHolds(const QString& folder, const QByteArray& bytes) {
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        if (FuzzSupport::readFile(dir.filePath(name)) == bytes)
            return true;
    return false;
}

void useStoreIn(const QString& folder) {
    qputenv("ZENOV2_REGISTRY", (folder + QStringLiteral("registry.txt")).toLocal8Bit());
}

// Whether the store takes the file as it is: a read on a copy of it leaves the copy alone
// and puts nothing beside it.
bool storeTakesAsItIs(const QByteArray& bytes) {
    FuzzSupport::clearFolder(probeFolder);
    useStoreIn(probeFolder);
    FuzzSupport::writeFile(SettingsStore::filePath(), bytes);
    SettingsStore::keyExists(SettingsStore::appKey());
    const QStringList left = QDir(probeFolder).entryList(QDir::Files | QDir::Hidden);
    return left == QStringList{QStringLiteral("registry.txt")} &&
           FuzzSupport::readFile(SettingsStore::filePath()) == bytes;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzSupport::startQt(argc, argv);
    storeFolder = FuzzSupport::scratchFolder() + QStringLiteral("store/");
    probeFolder = FuzzSupport::scratchFolder() + QStringLiteral("probe/");
    QDir().mkpath(storeFolder);
    QDir().mkpath(probeFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = FuzzSupport::bytesOf(data, size);
    const bool asItIs = storeTakesAsItIs(bytes);

    FuzzSupport::clearFolder(storeFolder);
    useStoreIn(storeFolder);
    FuzzSupport::writeFile(SettingsStore::filePath(), bytes);
    const QString key = SettingsStore::sectionKey(QStringLiteral("Fuzz"));
    const QString value = QString::fromUtf8(bytes.right(24));
    SettingsStore::readString(key, QStringLiteral("Value"));
    if (SettingsStore::writeString(key, QStringLiteral("Value"), value)) {
        FuzzSupport::require(SettingsStore::readString(key, QStringLiteral("Value")) == value);
        FuzzSupport::require(
            SettingsStore::valueNames(key).contains(QStringLiteral("Value"), Qt::CaseInsensitive));
    }
    if (!asItIs)
        FuzzSupport::require(someFileHolds(storeFolder, bytes));
    return 0;
}
