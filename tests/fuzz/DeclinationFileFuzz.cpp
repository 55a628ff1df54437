// Henkaku.dat through the declination list, and through the program's place list with the
// dialog that saves it when it closes: a file that cannot be read is never written over, and
// a list that was read comes back entry for entry after a save.

#include "FuzzSupport.h"
#include "FuzzWidgets.h"
#include "declination/DeclinationList.h"
#include "declination/PlaceList.h"
#include "platform/AppInfo.h"
#include "settings/DeclinationDialog.h"
#include "work/WorkModel.h"

#include <cstdint>

namespace {

QString programFolder;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzSupport::startWidgets(argc, argv);
    programFolder = FuzzSupport::scratchFolder() + QStringLiteral("program/");
    QDir().mkpath(programFolder);
    AppInfo::setProgramFolder(programFolder);
    qputenv("ZENOV2_REGISTRY",
            (FuzzSupport::scratchFolder() + QStringLiteral("registry.txt")).toLocal8Bit());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = FuzzSupport::bytesOf(data, size);
    const QString path = PlaceList::filePath();
    FuzzSupport::clearFolder(programFolder);
    FuzzSupport::writeFile(path, bytes);

    DeclinationList list;
    const DeclinationList::LoadStatus status = list.load(path);
    FuzzSupport::require(status != DeclinationList::LoadStatus::Missing);
    if (status == DeclinationList::LoadStatus::Unreadable) {
        FuzzSupport::require(list.entries.isEmpty() && !list.mayWrite(path));
        list.entries = {QStringLiteral("東京/-7.0")};
        FuzzSupport::require(!list.save(path));
        FuzzSupport::require(FuzzSupport::readFile(path) == bytes);
    }
    const QStringList entries = list.entries;

    {
        WorkModel work;
        PlaceList places;
        places.load();
        DeclinationDialog dialog(work, places);
        dialog.accept(); // closing saves the list
    }
    if (status == DeclinationList::LoadStatus::Unreadable) {
        FuzzSupport::require(FuzzSupport::readFile(path) == bytes);
        return 0;
    }
    DeclinationList saved;
    FuzzSupport::require(saved.load(path) == DeclinationList::LoadStatus::Ok);
    FuzzSupport::require(saved.entries == entries);
    return 0;
}
