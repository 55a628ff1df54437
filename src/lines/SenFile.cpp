#include "lines/SenFile.h"

#include "lines/MessageTexts.h"
#include "lines/StringGrid.h"
#include "platform/DataFolder.h"
#include "platform/Feedback.h"
#include "platform/TextFile.h"
#include "platform/Texts.h"

#include <QFileInfo>

namespace {

// One row line into its cells. There is no quoting: a comma inside a label splits it.
void fillRow(StringGrid& grid, int row, const QString& line) {
    QString rest = line + QStringLiteral(",,,");
    for (int c = 0; c < grid.columnCount(); ++c) {
        const qsizetype comma = rest.indexOf(u',');
        if (comma < 0) {
            grid.setCell(row, c, QString());
            continue;
        }
        grid.setCell(row, c, rest.left(comma));
        rest.remove(0, comma + 1);
    }
}

} // namespace

namespace SenFile {

namespace {

// The file's lines when it is a SEN file, else why it is not.
ReadResult readLines(const QString& filePath, QStringList* lines) {
    const QFileInfo info(filePath);
    if (!info.exists() || info.isDir())
        return {ReadStatus::Missing, {}};
    const TextFile::ReadResult text = TextFile::readLines(filePath);
    if (!text.ok)
        return {ReadStatus::Unreadable, text.error};
    if (text.lines.isEmpty())
        return {ReadStatus::Empty,
                QStringLiteral("ファイル %1 は空です。表は読み込まれませんでした。").arg(filePath)};
    // Bytes that are not code page 932 would come into the table as replacement
    // characters, and a save would write those back over the user's file.
    for (const QString& line : text.lines) {
        if (line.contains(QChar::ReplacementCharacter))
            return {ReadStatus::Unreadable,
                    QStringLiteral("ファイル %1 には文字として読めないバイトがあります。"
                                   "表は読み込まれませんでした。")
                        .arg(filePath)};
    }
    if (text.lines.first() != magicLine)
        return {ReadStatus::WrongFirstLine, {}};
    if (lines)
        *lines = text.lines;
    return {ReadStatus::Loaded, {}};
}

} // namespace

QString fileName(const QString& path) {
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(cut + 1);
}

QString pathInDataFolder(const QString& path) {
    return DataFolder::current() + fileName(path);
}

ReadResult read(StringGrid& grid, const QString& filePath) {
    QStringList lines;
    const ReadResult result = readLines(filePath, &lines);
    if (result.status != ReadStatus::Loaded)
        return result;
    const int rows = std::min(int(lines.size()) - 1, grid.rowCount());
    for (int row = 0; row < rows; ++row)
        fillRow(grid, row, lines.at(row + 1));
    return result;
}

ReadStatus status(const QString& filePath) {
    return readLines(filePath, nullptr).status;
}

bool report(const ReadResult& result, const QString& path, QWidget* parent) {
    switch (result.status) {
    case ReadStatus::Loaded:
        return true;
    case ReadStatus::Missing:
        Feedback::instance().beep(Feedback::Beep::Question);
        Feedback::instance().message(parent, path + MessageTexts[1]);
        return false;
    case ReadStatus::WrongFirstLine:
        return false;
    case ReadStatus::Unreadable:
    case ReadStatus::Empty:
        Feedback::instance().error(parent, result.error);
        return false;
    }
    return false;
}

bool load(StringGrid& grid, const QString& path, QWidget* parent) {
    return report(read(grid, pathInDataFolder(path)), path, parent);
}

bool open(StringGrid& grid, const QString& path, QWidget* parent) {
    return report(read(grid, openedPath(path)), path, parent);
}

QString openedPath(const QString& path) {
    return QFileInfo(path).isFile() ? path : pathInDataFolder(path);
}

QStringList lines(const StringGrid& grid) {
    QStringList out{magicLine};
    for (int row = 0; row < grid.rowCount(); ++row) {
        QString line;
        for (int c = 0; c < grid.columnCount(); ++c) {
            QString text = grid.cell(row, c);
            // A line break inside a cell would split the row and shift every row after it.
            text.replace(u'\r', u' ').replace(u'\n', u' ');
            line += text + u',';
        }
        out << line;
    }
    return out;
}

bool write(const StringGrid& grid, const QString& filePath, QString* error) {
    const QStringList fileLines = lines(grid);
    // The magic line comes first, so file line i holds grid row i - 1.
    const TextFile::Unencodable bad = TextFile::firstUnencodable(fileLines);
    if (bad.line >= 0) {
        if (error)
            *error = QStringLiteral("表の %1 行目の").arg(bad.line - 1) +
                     Texts::unsavableCharacter(bad.character) +
                     QStringLiteral("ファイル %1 は保存されませんでした。").arg(filePath);
        return false;
    }
    return TextFile::writeLines(filePath, fileLines, error);
}

bool save(const StringGrid& grid, const QString& path, QWidget* parent) {
    QString error;
    if (write(grid, pathInDataFolder(path), &error))
        return true;
    Feedback::instance().error(parent, error);
    return false;
}

} // namespace SenFile
