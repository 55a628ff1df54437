// The program's text files: any bytes read; lines read from valid code page 932 text,
// written and read again, are the same lines, and the written file ends every line with
// CR LF. Lines holding bytes that are no code page 932 text are never written.

#include "FuzzSupport.h"
#include "platform/Cp932.h"
#include "platform/TextFile.h"

#include <QFile>
#include <QFileInfo>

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
    QFile::remove(copy);
    if (!Cp932::isValid(bytes)) {
        // A stray byte reads as U+FFFD, which has no code: writing it would put the
        // converter's substitute in the file in its place.
        QString error;
        FuzzSupport::require(!TextFile::writeLines(copy, read.lines, &error));
        FuzzSupport::require(!error.isEmpty() && !QFileInfo::exists(copy));
        return 0;
    }
    FuzzSupport::require(TextFile::writeLines(copy, read.lines));
    const QByteArray written = FuzzSupport::readFile(copy);
    FuzzSupport::require(written.count("\r\n") == read.lines.size());
    FuzzSupport::require(written.count('\n') == read.lines.size());
    const TextFile::ReadResult again = TextFile::readLines(copy);
    FuzzSupport::require(again.ok && again.lines == read.lines);
    return 0;
}
