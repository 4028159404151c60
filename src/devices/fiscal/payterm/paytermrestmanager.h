#pragma once

// The payment-terminal service as the sales documents use it: a finished
// terminal transaction stored for its document. The payment-terminal module
// fills this interface; until then the null manager stores nothing.

#include "devices/fiscal/payterm/paymentconfirmation.h"

#include <functional>
#include <memory>

namespace vask::devices {

class TPayTermRestManager
{
public:
    virtual ~TPayTermRestManager() = default;
    // Stores the confirmation for the document (its ID and table code: 18 a
    // document header, 104 a receipt's transaction header). Failures raise.
    virtual void SavePayTermTr(qint32 DokID, qint32 TableDok, const TPaymentConfirmationPrintout &confirmation,
                               qint32 Workstation, qint32 Worker) = 0;
};

class TPayTermRestManagerNull : public TPayTermRestManager
{
public:
    void SavePayTermTr(qint32, qint32, const TPaymentConfirmationPrintout &, qint32, qint32) override {}
};

using TPayTermRestManagerFactory = std::function<std::unique_ptr<TPayTermRestManager>()>;

} // namespace vask::devices
