#pragma once

#include <QString>

namespace vask::db {

// The statements that create the daily report package created5 in the form of
// its body number 'body': 1 the first (header, fuels, currencies), 2 with the
// fuel held for contractors, 3 with the cash of each till and the seventh
// parameter of createrapd5, 4 leaving out cash documents paid by credit card
// (kind "Z"), 5 counting delivery notes paid in cash instead of the invoices
// made from them (the form of a new database). Empty for other numbers.
QString CreateD5PackageScript(int body);

} // namespace vask::db
