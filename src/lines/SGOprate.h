#pragma once

#include <QString>
#include <QStringList>

class QWidget;
class StringGrid;

// Operations on the direction-line table and its SEN file. A SEN file is code page 932
// text with CR LF after every line: the magic line, then one line per grid row (header row
// first), each cell followed by a comma. SEN files live in the program folder; only the
// file-name part of a path given to LoadSenFile / SaveSenFile is used.

inline const QString SenMagicLine = QStringLiteral("**********SEN_DAtTA FILE");
// The column names SetGridHeader writes at start.
inline const QString SenHeaderNames = QStringLiteral("No,角度,文字１,文字２,色");

// The file-name part of a path ("/" and "\" both separate folders).
QString SenFileName(const QString& path);
// The program folder followed by the file-name part of the path.
QString SenFilePath(const QString& path);

enum class SenReadStatus { Loaded, Missing, WrongFirstLine, Unreadable, Empty };
struct SenReadResult {
    SenReadStatus status = SenReadStatus::Missing;
    QString error; // a plain message for Unreadable and Empty
};

// Reads the SEN file at filePath exactly as given into the grid, showing nothing. Only a
// Loaded file touches the grid: the rows the file holds are overwritten, the others keep
// their contents.
SenReadResult ReadSenFile(StringGrid& grid, const QString& filePath);
// Reads the file of that name from the program folder. A missing file gives the question
// beep and path (as given) + " が見つかりません。"; a wrong first line does nothing; an
// empty or unreadable file is reported as an error. True when the grid was filled.
bool LoadSenFile(StringGrid& grid, const QString& path, QWidget* parent = nullptr);

// The lines of the file for the grid, magic line first.
QStringList SenFileLines(const StringGrid& grid);
// Writes the grid to filePath exactly as given, replacing the file atomically: on failure
// the old file is left as it was.
bool WriteSenFile(const StringGrid& grid, const QString& filePath, QString* error = nullptr);
// Writes the grid to the program folder under the file-name part of the path; a failure is
// reported as an error. The table is not checked here.
bool SaveSenFile(const StringGrid& grid, const QString& path, QWidget* parent = nullptr);

// Opens an empty row at row (a data row) and renumbers; the last row's contents are lost.
void InsertGridRow(StringGrid& grid, int row);
// Removes row (a data row), empties the last row and renumbers.
void DeleteGridRow(StringGrid& grid, int row);
// Writes 1, 2, ... into column 0 of the data rows.
void NumberGridRows(StringGrid& grid);
// Fills row 0 from the comma-separated names; missing names leave empty cells.
void SetGridHeader(StringGrid& grid, const QString& names);
