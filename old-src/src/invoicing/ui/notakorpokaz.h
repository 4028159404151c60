#pragma once

namespace vask::invoicing {

// Lets the sales-document browser show correction notes (kind 13) in the
// note viewer, read-only. Called once at program start.
void ZainstalujPodgladNotKor();

} // namespace vask::invoicing
