/*
 * Moves the direction-line table between a StringGrid and a SEN text file and edits its rows in
 * place. A SEN file is the magic line followed by one comma-terminated line per grid row, header
 * row included; reading checks the magic line and refills rows from row 0, writing rebuilds all
 * lines. Load and save keep only the file name of the given path, placed in the program folder.
 * Row insertion and deletion shift whole rows and then renumber column 0.
 */
#include "lines/SGOprate.h"

#include "lines/MessageTexts.h"
#include "lines/StringGrid.h"
#include "platform/AppInfo.h"
#include "platform/Feedback.h"
#include "platform/TextFile.h"

#include <QFileInfo>

namespace {

void copyRow(StringGrid& grid, int from, int to) {
    for (int c = 0; c < grid.columnCount(); ++c)
        grid.setCell(to, c, grid.cell(from, c));
}

void clearRow(StringGrid& grid, int row) {
    for (int c = 0; c < grid.columnCount(); ++c)
        grid.setCell(row, c, QString());
}

bool isDataRow(const StringGrid& grid, int row) {
    return row >= 1 && row < grid.rowCount();
}

// One row line into its cells. There is no quoting: a comma inside a label splits it.
void fillRow(StringGrid& grid, int row, const QString& line) {
    // Trailing commas keep short lines from running out of fields: "3,45,N" becomes "3,45,N,,,"
    // and gives cells 3, 45, N, empty, empty for five columns; text after the last used comma is
    // dropped.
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

QString SenFileName(const QString& path) {
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    // With no separator both searches give -1, so the whole path is kept; "C:\a\b.sen" gives
    // "b.sen".
    return path.mid(cut + 1);
}

QString SenFilePath(const QString& path) {
    return AppInfo::programFolder() + SenFileName(path);
}

SenReadResult ReadSenFile(StringGrid& grid, const QString& filePath) {
    const QFileInfo info(filePath);
    if (!info.exists() || info.isDir())
        return {SenReadStatus::Missing, {}};
    const TextFile::ReadResult read = TextFile::readLines(filePath);
    if (!read.ok)
        return {SenReadStatus::Unreadable, read.error};
    if (read.lines.isEmpty())
        return {SenReadStatus::Empty,
                QStringLiteral("ファイル %1 は空です。表は読み込まれませんでした。").arg(filePath)};
    if (read.lines.first() != SenMagicLine)
        return {SenReadStatus::WrongFirstLine, {}};
    // Rows past the end of the file keep their previous contents.
    const int rows = std::min(int(read.lines.size()) - 1, grid.rowCount());
    for (int row = 0; row < rows; ++row)
        fillRow(grid, row, read.lines.at(row + 1));
    return {SenReadStatus::Loaded, {}};
}

bool LoadSenFile(StringGrid& grid, const QString& path, QWidget* parent) {
    const SenReadResult result = ReadSenFile(grid, SenFilePath(path));
    switch (result.status) {
    case SenReadStatus::Loaded:
        return true;
    case SenReadStatus::Missing:
        Feedback::instance().beep(Feedback::Beep::Question);
        Feedback::instance().message(parent, path + MessageTexts[1]);
        return false;
    case SenReadStatus::WrongFirstLine:
        // A wrong first line returns false without a beep or message.
        return false;
    case SenReadStatus::Unreadable:
    case SenReadStatus::Empty:
        Feedback::instance().error(parent, result.error);
        return false;
    }
    return false;
}

QStringList SenFileLines(const StringGrid& grid) {
    QStringList lines{SenMagicLine};
    for (int row = 0; row < grid.rowCount(); ++row) {
        QString line;
        for (int c = 0; c < grid.columnCount(); ++c) {
            QString text = grid.cell(row, c);
            // A line break inside a cell would split the row and shift every row after it.
            text.replace(u'\r', u' ').replace(u'\n', u' ');
            line += text + u',';
        }
        lines << line;
    }
    return lines;
}

bool WriteSenFile(const StringGrid& grid, const QString& filePath, QString* error) {
    return TextFile::writeLines(filePath, SenFileLines(grid), error);
}

bool SaveSenFile(const StringGrid& grid, const QString& path, QWidget* parent) {
    QString error;
    if (WriteSenFile(grid, SenFilePath(path), &error))
        return true;
    Feedback::instance().error(parent, error);
    return false;
}

void InsertGridRow(StringGrid& grid, int row) {
    // Row 0, the header, and rows outside the grid are never inserted at or deleted.
    if (!isDataRow(grid, row))
        return;
    // Copies run bottom-up so each row is read before it is overwritten, and the last row's
    // contents are lost. Inserting at 3 moves rows 3..98 to 4..99 and clears row 3.
    for (int i = grid.rowCount() - 1; i > row; --i)
        copyRow(grid, i - 1, i);
    clearRow(grid, row);
    NumberGridRows(grid);
}

void DeleteGridRow(StringGrid& grid, int row) {
    if (!isDataRow(grid, row))
        return;
    const int last = grid.rowCount() - 1;
    for (int i = row; i < last; ++i)
        copyRow(grid, i + 1, i);
    clearRow(grid, last);
    NumberGridRows(grid);
}

void NumberGridRows(StringGrid& grid) {
    for (int row = 1; row < grid.rowCount(); ++row)
        grid.setCell(row, 0, QString::number(row));
}

void SetGridHeader(StringGrid& grid, const QString& names) {
    const QStringList items = names.split(u',');
    for (int c = 0; c < grid.columnCount(); ++c)
        grid.setCell(0, c, c < items.size() ? items.at(c) : QString());
}
