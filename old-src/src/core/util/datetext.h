#pragma once

// Date and time masks as the reports' templates and layouts write them
// ("YYYY.MM.DD HH:NN", "dd.mm.yyyy hh:nn", "ddddd", "c"): letters in either
// case, "mm" the month unless it follows an hour (then the minutes), "nn"
// the minutes, "zzz" the milliseconds; text in quotes and every other
// character as it stands. "ddddd" is the short date ("yyyy-mm-dd"), "c" the
// short date and the long time ("yyyy-mm-dd hh:nn:ss").

#include <QDateTime>
#include <QString>

namespace vask {

QString FormatDateTimeMask(const QDateTime &value, const QString &mask);

} // namespace vask
