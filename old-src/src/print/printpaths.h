#pragma once

// The folders of the print engine: the template folder (PTPath) and the
// temporary folder of print files, and file names unique in time.

#include <QString>

namespace vask {

class Clock;

// The template folder on this machine, with one trailing '/'. Set at start
// from the workstation's Siec\PTPath (already mapped from its Windows form).
QString PTPath();
void SetPTPath(const QString &folder);

// The template folder as the settings write it (Siec\PTPath): trimmed, with
// exactly one trailing delimiter, a backslash unless the path is written
// with forward slashes only. Its case is kept.
QString FolderWzorcowZUstawienia(const QString &setting);

// The program's temporary folder, with one trailing '/'.
QString PrintTempDir();
void SetPrintTempDir(const QString &folder);

// The path of template file 'name' inside PTPath: the name's letters are
// matched without regard to case. 'name' must be a plain file name: one
// with a folder part, "..", or a drive gives PTPath + its bare file name,
// so nothing outside the folder is read. When no file matches, the path
// of the name as given (whose opening then fails naming it).
QString PTFile(const QString &name);

// A template the program ships built in as a resource under 'builtInPrefix'
// (":/vask/templates/"): the template folder's file of that name when there
// is one, so a station may replace it, else the built-in one.
QString PTFileOrBuiltIn(const QString &name, const QString &builtInPrefix);

// A name in 'folder' unique in time: yyyyMMdd_hhmmsszzz of the clock's now,
// a counter when that name is taken, and 'extension' (given with its dot).
// The folder is made when missing.
QString UniqueFileName(const QString &folder, const QString &extension);
// The same in the temporary folder.
QString UniqueFileName(const QString &extension);

// The clock of UniqueFileName (the system's when null).
void SetPrintClock(const Clock *clock);

} // namespace vask
