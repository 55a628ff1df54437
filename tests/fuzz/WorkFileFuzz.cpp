// Work files as they come: whatever a file holds, opening it ends with the work read or with a
// message and the work as it was, and never writes the file; a work that opened saves and opens
// again as the same work.

#include "FuzzSupport.h"
#include "FuzzWidgets.h"
#include "work/WorkModel.h"
#include "workfile/WorkFile.h"

#include <QFile>
#include <QSqlDatabase>

#include <cstdint>

namespace {

// The same work, the plans compared by their pixels: a plan read again is another image.
bool sameWork(const WorkState& a, const WorkState& b) {
    if (WorkState::differing(a, b) & ~WorkParts(WorkPart::Plan))
        return false;
    return a.plan.plan == b.plan.plan && a.plan.sourcePlan == b.plan.sourcePlan &&
           a.plan.source == b.plan.source && a.plan.straightening == b.plan.straightening &&
           a.plan.turn == b.plan.turn;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Qt SQL's list of connections is made before the application that outlives the run, so
    // that it is gone only after the application's last clean-up has used it.
    QSqlDatabase::connectionNames();
    FuzzSupport::startWidgets(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = FuzzSupport::bytesOf(data, size);
    const QString path = FuzzSupport::scratchFile(QStringLiteral("input.zenov2"), bytes);

    WorkModel work;
    work.setNorthOffset(7);
    const WorkState before = work.state();
    const QString error = WorkFile::open(work, path);
    FuzzSupport::require(FuzzSupport::readFile(path) == bytes); // reading never writes
    if (!error.isEmpty()) {
        FuzzSupport::require(sameWork(work.state(), before));
        return 0;
    }
    const QString copy = FuzzSupport::scratchFolder() + QStringLiteral("saved.zenov2");
    QFile::remove(copy);
    FuzzSupport::require(WorkFile::save(work, copy).isEmpty());
    WorkModel again;
    FuzzSupport::require(WorkFile::open(again, copy).isEmpty());
    FuzzSupport::require(sameWork(work.state(), again.state()));
    return 0;
}
