#include "lines/SenFile.h"

#include "lines/MessageTexts.h"
#include "lines/StringGrid.h"
#include "platform/AppInfo.h"
#include "platform/Feedback.h"
#include "platform/TextFile.h"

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

QString fileName(const QString& path) {
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(cut + 1);
}

QString pathInProgramFolder(const QString& path) {
    return AppInfo::programFolder() + fileName(path);
}

ReadResult read(StringGrid& grid, const QString& filePath) {
    const QFileInfo info(filePath);
    if (!info.exists() || info.isDir())
        return {ReadStatus::Missing, {}};
    const TextFile::ReadResult text = TextFile::readLines(filePath);
    if (!text.ok)
        return {ReadStatus::Unreadable, text.error};
    if (text.lines.isEmpty())
        return {ReadStatus::Empty,
                QStringLiteral("ファイル %1 は空です。表は読み込まれませんでした。").arg(filePath)};
    if (text.lines.first() != magicLine)
        return {ReadStatus::WrongFirstLine, {}};
    const int rows = std::min(int(text.lines.size()) - 1, grid.rowCount());
    for (int row = 0; row < rows; ++row)
        fillRow(grid, row, text.lines.at(row + 1));
    return {ReadStatus::Loaded, {}};
}

bool load(StringGrid& grid, const QString& path, QWidget* parent) {
    const ReadResult result = read(grid, pathInProgramFolder(path));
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
    return TextFile::writeLines(filePath, lines(grid), error);
}

bool save(const StringGrid& grid, const QString& path, QWidget* parent) {
    QString error;
    if (write(grid, pathInProgramFolder(path), &error))
        return true;
    Feedback::instance().error(parent, error);
    return false;
}

} // namespace SenFile
