#pragma once

#include <QString>
#include <QStringList>

#include <array>

// The external tools: ten rows of title, program, file and folder. A row with a title is a
// tool; the tools fill the rows from 0 without gaps. Stored as the 40 cells in row order,
// each followed by ",", so no cell may hold a comma.
class ToolTable {
public:
    static constexpr int Rows = 10;
    static constexpr int Columns = 4;
    enum Column { Title = 0, Program = 1, File = 2, Directory = 3 };

    // The table of a first run.
    static QString defaultText();

    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    bool isTool(int row) const { return !cell(row, Title).isEmpty(); }

    // Cells are taken up to each comma; missing cells stay empty, text after the last comma
    // is ignored.
    void parse(const QString& text);
    QString text() const;

    // Titles of the rows from 0 up to the first row without one.
    QStringList menuTitles() const;

    // Writes the four fields into the first row without a title; false when the title is
    // empty or all rows are taken.
    bool add(const QStringList& fields);
    // Removes a row: the following rows up to and including the first one without a title
    // move up, and the last row moved from is cleared.
    void remove(int row);

    // Program cell, a blank, file cell: as typed, without added quotes.
    QString commandLine(int row) const;

    static bool holdsComma(const QString& text) { return text.contains(u','); }

private:
    std::array<std::array<QString, Columns>, Rows> cells_;
};
