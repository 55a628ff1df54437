// The program's text files: any bytes read; lines read from valid code page 932 text,
// written and read again, are the same lines, and the written file ends every line with
// CR LF.

#include "FuzzSupport.h"
#include "platform/Cp932.h"
#include "platform/TextFile.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzSupport::startQt(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = FuzzSupport::bytesOf(data, size);
    const QString path = FuzzSupport::scratchFile(QStringLiteral("input.txt"), bytes);
    const QString copy = FuzzSupport::scratchFolder() + QStringLiteral("written.txt");

    const TextFile::ReadResult read = TextFile::readLines(path);
    FuzzSupport::require(read.ok && read.exists);
    FuzzSupport::require(read.lines == TextFile::splitLines(Cp932::decode(bytes)));
    for (const QString& line : read.lines)
        FuzzSupport::require(!line.contains(u'\r') && !line.contains(u'\n'));
    if (!Cp932::isValid(bytes))
        return 0;
    FuzzSupport::require(TextFile::writeLines(copy, read.lines));
    const QByteArray written = FuzzSupport::readFile(copy);
    FuzzSupport::require(written.count("\r\n") == read.lines.size());
    FuzzSupport::require(written.count('\n') == read.lines.size());
    const TextFile::ReadResult again = TextFile::readLines(copy);
    FuzzSupport::require(again.ok && again.lines == read.lines);
    return 0;
}
