// SEN files: whatever a file holds, reading it ends; a table read from valid code page 932
// text, saved and read again, is the same table; a table holding a byte that is no code page
// 932 text is never saved.

#include "FuzzSupport.h"
#include "lines/LineTableModel.h"
#include "lines/SenFile.h"
#include "platform/Cp932.h"

#include <QFile>
#include <QFileInfo>

#include <cstdint>

namespace {

bool sameTable(const LineTableModel& a, const LineTableModel& b) {
    for (int row = 0; row < a.rowCount(); ++row)
        for (int col = 0; col < a.columnCount(); ++col)
            if (a.cell(row, col) != b.cell(row, col))
                return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzSupport::startQt(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = FuzzSupport::bytesOf(data, size);
    const QString path = FuzzSupport::scratchFile(QStringLiteral("input.sen"), bytes);
    const QString copy = FuzzSupport::scratchFolder() + QStringLiteral("saved.sen");

    LineTableModel table;
    const SenFile::ReadResult first = SenFile::read(table, path);
    FuzzSupport::require(FuzzSupport::readFile(path) == bytes); // reading never writes
    if (first.status != SenFile::ReadStatus::Loaded)
        return 0;
    // Bytes that are no code page 932 text read as U+FFFD, which has no code to go back to:
    // a save of such a table must fail whole rather than write the converter's substitute.
    QFile::remove(copy);
    bool stray = false;
    for (int row = 0; row < table.rowCount() && !stray; ++row)
        for (int col = 0; col < table.columnCount() && !stray; ++col)
            stray = table.cell(row, col).contains(QChar::ReplacementCharacter);
    if (stray) {
        FuzzSupport::require(!SenFile::write(table, copy));
        FuzzSupport::require(!QFileInfo::exists(copy));
        return 0;
    }
    FuzzSupport::require(SenFile::write(table, copy));
    LineTableModel again;
    FuzzSupport::require(SenFile::read(again, copy).status == SenFile::ReadStatus::Loaded);
    FuzzSupport::require(sameTable(table, again));
    return 0;
}
