#pragma once

#include <QString>

// Application-wide values: the title, the program folder and the help file.
namespace AppInfo {

QString title(); // "ゼノラ Ver2.10"
// The version the title shows: "2.10".
QString version();
// The program file's folder with a trailing separator. Tests may point it elsewhere.
QString programFolder();
void setProgramFolder(const QString& folder);
// The credit line of the banner and the about box.
QString creditLine();

} // namespace AppInfo
