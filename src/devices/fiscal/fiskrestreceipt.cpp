#include "devices/fiscal/fiskrestreceipt.h"

namespace vask::devices {

bool TFiskRestReceipt::PrintOutReceiptByNDRID(int, bool) { return false; }
bool TFiskRestReceipt::PrintOutReceiptByNrTr(int, bool) { return false; }
bool TFiskRestReceipt::PrintOutInvoiceByNDRID(int) { return false; }
bool TFiskRestReceipt::PrintOutNoFiscalInvoiceByNDRID(int) { return false; }
bool TFiskRestReceipt::PrintOutNoFiscalSaleTransConfirmationByNDRID(int) { return false; }

} // namespace vask::devices
