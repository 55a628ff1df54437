#include "platform/TextFile.h"

#include "platform/Cp932.h"
#include "platform/Texts.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace TextFile {

// Reads and writes code page 932 text by lines. Writing refuses lines it cannot encode, ends each
// line with CR LF and replaces the file through `QSaveFile`, so a failure leaves the old file as
// it was.
QStringList splitLines(const QString& text) {
    QStringList lines;
    QString current;
    const int n = int(text.size());
    for (int i = 0; i < n; ++i) {
        QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            lines << current;
            current.clear();
            // A CR followed by LF is one break: `"a\r\nb\n"` gives `["a", "b"]`, while `"a\n\nb"`
            // gives `["a", "", "b"]`.
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
        } else {
            current += c;
        }
    }
    // A last line without a line end is still kept.
    if (!current.isEmpty())
        lines << current;
    return lines;
}

ReadResult readLines(const QString& path) {
    ReadResult result;
    QFile file(path);
    // Recorded before opening, so a caller can tell a missing file from one that exists but cannot
    // be read.
    result.exists = file.exists();
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("ファイル %1 は開けません").arg(path);
        return result;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.error = QStringLiteral("ファイル %1 を読み込めません").arg(path);
        return result;
    }
    result.lines = splitLines(Cp932::decode(bytes));
    result.ok = true;
    return result;
}

Unencodable firstUnencodable(const QStringList& lines) {
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString character = Cp932::firstUnencodable(lines.at(i));
        if (!character.isEmpty())
            return {i, character};
    }
    return {};
}

bool writeLines(const QString& path, const QStringList& lines, QString* error) {
    const Unencodable bad = firstUnencodable(lines);
    // Checked before any encoding, so a bad character writes nothing; the reported line number is
    // one-based.
    if (bad.line >= 0) {
        if (error)
            *error = QStringLiteral("%1 行目の").arg(bad.line + 1) +
                     Texts::unsavableCharacter(bad.character) +
                     QStringLiteral("ファイル %1 は書き換えていません。").arg(path);
        return false;
    }
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += Cp932::encode(line);
        // The last line gets its CR LF too.
        bytes += "\r\n";
    }
    return writeAtomic(path, bytes, error);
}

bool writeAtomic(const QString& path, const QByteArray& bytes, QString* error) {
    QSaveFile file(path);
    // Unbuffered, so that a short write (a full disk, a size limit) shows in write()'s
    // count; through the buffer it is lost and the torn file would still be committed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = QStringLiteral("ファイル %1 を作成できません").arg(path);
        // Discards the temporary so the target keeps its old contents.
        file.cancelWriting();
        return false;
    }
    return true;
}

} // namespace TextFile
