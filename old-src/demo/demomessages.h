#pragma once

// The head office's messages on the demo station: three of the run's last
// days, the newest not read yet. A message already there (by subject) is
// not written again.

#include <QDate>
#include <QSqlDatabase>

namespace vask::demo {

// The number of messages written.
int DemoMessages(const QSqlDatabase &db, const QDate &lastDay);

} // namespace vask::demo
