#pragma once

#include <QString>

namespace vask::invoicing {

// A folder picked by the user for PDF files, starting at 'ADirSource' (a
// setting's path, mapped); empty when cancelled.
QString SelectDirectory(const QString &ADirSource);

} // namespace vask::invoicing
