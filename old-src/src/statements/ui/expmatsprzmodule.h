#pragma once

// The sales export's menu action and its progress window.

#include "statements/cmatsprz.h"

#include <memory>

class QWidget;

namespace vask::statements {

// The progress window ("Eksport sprzedży"), made when first shown and only
// where there is a screen.
std::unique_ptr<TPostepEksportu> UtworzOknoPostepuEksportu(QWidget *parent);

} // namespace vask::statements
