#pragma once

namespace vask::sales {

// Offers the sales documents' report functions to report layouts:
// KwotaSlownieVariant(amount, currency code), the amount in words.
void RegisterSalesReportFunctions();

} // namespace vask::sales
