#pragma once

#include <QString>
#include <QStringList>

// A save killed between writing and renaming leaves its full-size temporary beside the
// target, named "<target>.XXXXXX". These are swept at start, but only those of the
// program's own files, only when they are older than a minute (a save of another running
// instance may still be writing one) and only when no process has them open. Exports name
// theirs "<target>.zenov2-export-XXXXXX" and sweep a folder as they write into it.
namespace StaleTemporaries {

// Removes the stale temporaries beside the given targets; a target's file name may hold
// wildcards ("*.sen"). The paths of the files removed.
QStringList remove(const QStringList& targets, qint64 minimumAgeSeconds = 60);

// Removes the stale temporaries that exports left in the folder (ExportFile), under the
// same conditions. The paths of the files removed.
QStringList removeExportLeftovers(const QString& folder, qint64 minimumAgeSeconds = 60);
// What stands between an export's target name and the six letters or digits of its temporary.
QString exportMark();

// The program's own files: the settings file, Henkaku.dat and the SEN files of the
// data folder.
QStringList ownTargets();

// True when some process (that this user may look at) has the file open.
bool isHeldOpen(const QString& path);

} // namespace StaleTemporaries
