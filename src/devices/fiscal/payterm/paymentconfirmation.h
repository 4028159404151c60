#pragma once

// The confirmation of a payment-terminal transaction that a sale carries to
// its saving and printout. The payment-terminal module fills this interface;
// until then the null confirmation below holds nothing.

#include <memory>

namespace vask::devices {

class TPaymentConfirmationPrintout
{
public:
    virtual ~TPaymentConfirmationPrintout() = default;
    // A full copy of this confirmation, of the same kind.
    virtual std::unique_ptr<TPaymentConfirmationPrintout> Copy() const = 0;
};

class TPaymentConfirmationPrintoutNull : public TPaymentConfirmationPrintout
{
public:
    std::unique_ptr<TPaymentConfirmationPrintout> Copy() const override
    {
        return std::make_unique<TPaymentConfirmationPrintoutNull>();
    }
};

} // namespace vask::devices
