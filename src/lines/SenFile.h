#pragma once

#include <QString>
#include <QStringList>

class QWidget;
class StringGrid;

// The SEN file, which holds a direction-line table: code page 932 text with CR LF after
// every line, the magic line first, then one line per grid row (header row first), each
// cell followed by a comma. SEN files live in the data folder (DataFolder); only the file-name part
// of a path given to load / save is used.
namespace SenFile {

inline const QString magicLine = QStringLiteral("**********SEN_DAtTA FILE");

// The file-name part of a path ("/" and "\" both separate folders).
QString fileName(const QString& path);
// The data folder (DataFolder) followed by the file-name part of the path.
QString pathInDataFolder(const QString& path);

enum class ReadStatus { Loaded, Missing, WrongFirstLine, Unreadable, Empty };
struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    QString error; // a plain message for Unreadable and Empty
};

// Reads the SEN file at filePath exactly as given into the grid, showing nothing. Only a
// Loaded file touches the grid: the rows the file holds are overwritten, the others keep
// their contents. A file that is not valid code page 932 text is Unreadable.
ReadResult read(StringGrid& grid, const QString& filePath);
// What read would find at filePath, leaving every grid alone.
ReadStatus status(const QString& filePath);
// Reads the file of that name from the data folder. A missing file gives the question
// beep and path (as given) + " が見つかりません。"; a wrong first line does nothing; an
// empty or unreadable file is reported as an error. True when the grid was filled.
bool load(StringGrid& grid, const QString& path, QWidget* parent = nullptr);
// Reads a file the user chose to open: the file at path when there is one (a line set
// received from elsewhere loads where it lies), else the file of that name in the data
// folder, and reports as load does. True when the grid was filled.
bool open(StringGrid& grid, const QString& path, QWidget* parent = nullptr);
// Where open reads the file the user named.
QString openedPath(const QString& path);
// Tells the user what load and open tell about a read of the file named path (as the user
// named it): nothing for a file that loaded or has a wrong first line. True when it loaded.
bool report(const ReadResult& result, const QString& path, QWidget* parent = nullptr);

// The lines of the file for the grid, magic line first.
QStringList lines(const StringGrid& grid);
// Writes the grid to filePath exactly as given, replacing the file atomically: on failure
// the old file is left as it was. A cell with a character that code page 932 cannot hold
// writes nothing, and error names its row and the character.
bool write(const StringGrid& grid, const QString& filePath, QString* error = nullptr);
// Writes the grid to the data folder under the file-name part of the path; a failure is
// reported as an error. The table is not checked here.
bool save(const StringGrid& grid, const QString& path, QWidget* parent = nullptr);

} // namespace SenFile
