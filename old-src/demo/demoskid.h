#pragma once

// A station that hands its fuel sales to the outside fuelling register
// (SKID\SKIDOn on): each fuel sale of the run goes into the export queue as
// the sales save puts it there, once its document stands committed. With the
// setting off (as a new station has it) nothing is queued.

#include <QSqlDatabase>

namespace vask::demo {

// The number of sales queued.
int DemoSKIDQueue(const QSqlDatabase &db);

} // namespace vask::demo
