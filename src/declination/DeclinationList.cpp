/*
 * Splits and joins "place/angle" entries, and reads and writes the list of them as code page 932
 * lines. load() records whether an existing file could not be read; mayWrite() and save() then
 * refuse to overwrite that file for as long as it exists.
 */
#include "declination/DeclinationList.h"

#include "platform/Cp932.h"
#include "platform/TextFile.h"
#include "platform/Texts.h"

#include <QFile>
#include <QFileInfo>

DeclinationList::Parts DeclinationList::split(const QString& entry) {
    // Splits at the first slash: "a/b/c" gives place "a" and angle "b/c".
    const qsizetype slash = entry.indexOf(u'/');
    if (slash < 0)
        return {QString(), entry};
    return {entry.left(slash), entry.mid(slash + 1)};
}

QString DeclinationList::join(const QString& place, const QString& angle) {
    return place + u'/' + angle;
}

DeclinationList::LoadStatus DeclinationList::load(const QString& path, QString* error) {
    // Cleared first, so every failure below leaves the entries empty.
    entries.clear();
    unreadable_ = false;
    const QFileInfo info(path);
    if (!info.exists()) {
        if (error)
            *error = QStringLiteral("偏角ファイル %1 が見つかりません。").arg(path);
        // A missing file does not set unreadable_, so a later save may create it.
        return LoadStatus::Missing;
    }
    QFile file(path);
    QByteArray bytes;
    // A directory at the path exists but is not a file, so it counts as unreadable.
    bool ok = info.isFile() && file.open(QIODevice::ReadOnly);
    if (ok) {
        bytes = file.readAll();
        ok = file.error() == QFileDevice::NoError;
    }
    if (!ok || !Cp932::isValid(bytes)) {
        unreadable_ = true;
        if (error)
            *error =
                ok ? QStringLiteral("偏角ファイル %1 の文字コードが正しくないため読み込めません。"
                                    "このファイルは上書きしません。")
                         .arg(path)
                   : QStringLiteral("偏角ファイル %1 を読み込めません。"
                                    "このファイルは上書きしません。")
                         .arg(path);
        return LoadStatus::Unreadable;
    }
    entries = TextFile::splitLines(Cp932::decode(bytes));
    return LoadStatus::Ok;
}

bool DeclinationList::mayWrite(const QString& path) const {
    // Writing is allowed again once the unreadable file has been removed.
    return !unreadable_ || !QFileInfo::exists(path);
}

bool DeclinationList::save(const QString& path, QString* error) {
    if (!mayWrite(path)) {
        if (error)
            *error = QStringLiteral("偏角ファイル %1 は起動時に読み込めなかったため、"
                                    "上書きせずに残しました。偏角の一覧は保存されていません。")
                         .arg(path);
        return false;
    }
    // Checked before writing, so a bad entry leaves the old file untouched.
    const TextFile::Unencodable bad = TextFile::firstUnencodable(entries);
    if (bad.line >= 0) {
        if (error)
            *error = QStringLiteral("偏角の一覧の %1 番目「%2」の")
                         .arg(bad.line + 1)
                         .arg(entries.at(bad.line)) +
                     Texts::unsavableCharacter(bad.character) +
                     QStringLiteral("偏角ファイル %1 は書き換えていません。").arg(path);
        return false;
    }
    QString writeError;
    if (!TextFile::writeLines(path, entries, &writeError)) {
        if (error)
            *error = writeError;
        return false;
    }
    // After a good write the file on disk is the list itself, so it may be written again.
    unreadable_ = false;
    return true;
}
