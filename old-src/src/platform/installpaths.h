#pragma once

#include <QString>

namespace vask::platform {

// Where the program's own folders live. The Windows programs of the family use
// "c:\vask\" and its sub-folders; here they all sit under one installation root:
// $VASK_ROOT, or $XDG_DATA_HOME/vask (~/.local/share/vask) when it is not set.
QString installRoot();

// The default log folder ("c:\vask\log\" on Windows): <root>/log/.
QString defaultLogDir();

// Maps a folder or file name as the family's Windows programs store it in shared
// settings onto this machine: a name under "c:\vask\" (any case, either slash)
// goes under the installation root, backslashes become slashes, and a name that
// is already a Linux path stays as it is. Folder names keep their case.
// A folder name comes back with a trailing slash when it had one.
QString mapWindowsPath(const QString &windowsPath);

// True when 'name' is a plain file name that stays inside the folder it is
// joined to: not empty, not absolute, no ".." part, no drive letter.
bool isSafeRelativeName(const QString &name);

} // namespace vask::platform
