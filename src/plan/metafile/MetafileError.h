#pragma once

#include <QString>

// Thrown while a metafile is played when the file cannot be trusted any further; the
// message is what the user sees.
class MetafileError {
public:
    explicit MetafileError(QString message) : message_(std::move(message)) {}
    const QString& message() const { return message_; }

    static QString truncated() { return QStringLiteral("メタファイルが途中で切れています。"); }
    static QString corrupt() { return QStringLiteral("メタファイルのレコードが壊れています。"); }
    static QString badHandle() {
        return QStringLiteral("メタファイルのオブジェクト番号が範囲を超えています。");
    }
    static QString notMetafile() { return QStringLiteral("メタファイルの形式ではありません。"); }
    static QString badSize() { return QStringLiteral("メタファイルの大きさが正しくありません。"); }
    static QString tooManyRecords() {
        return QStringLiteral("メタファイルのレコードが多すぎて表示できません。");
    }
    static QString outOfMemory() {
        return QStringLiteral("メタファイルを描くためのメモリが足りません。");
    }
    static QString tooMuchWork() {
        return QStringLiteral("メタファイルの描画量が多すぎて表示できません。");
    }

private:
    QString message_;
};
