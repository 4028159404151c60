#pragma once

#include <QString>

class QCoreApplication;

namespace vask {

// Gives Qt's own texts (the standard buttons of message boxes and button
// boxes, the context menus of edit boxes, the file and print dialogs) in
// Polish: loads Qt's Polish catalogue from 'folder', by default the folder of
// Qt's translations (Debian's qt6-translations-l10n), into 'app' for its life.
// False, with a warning in the log, when the catalogue is missing: the texts
// then stay English. The default locale is Polish either way, so that date
// edits, calendars and file dialogs write dates and numbers as Poles do.
bool installQtPolish(QCoreApplication &app, const QString &folder = QString());

} // namespace vask
