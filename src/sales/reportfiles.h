#pragma once

// File chores of the report printouts.

#include <QString>

namespace vask::sales {

// The tidied copy of a semicolon-separated file: every line without its
// leading blanks and without blanks directly before or after a ";",
// written to 'target' with CR LF line ends. File errors raise
// EInOutError naming the file.
void OczyscPlikCSV(const QString &source, const QString &target);

} // namespace vask::sales
