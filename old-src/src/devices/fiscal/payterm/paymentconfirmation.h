#pragma once

// The confirmation of one payment-terminal transaction, as the terminal
// reports it: the terminal client fills it from a task's result and stores
// it, a sale carries it to its saving and the fiscal printer prints it. It
// travels in the device service's JSON (devices/fiscal/devicejson.h):
// FleetOperator is the member "leetOperator", ID "iD". Amounts are złoty.

#include "core/util/currency.h"
#include "devices/fiscal/devicejson.h"

#include <QList>
#include <QString>

#include <optional>

namespace vask::devices {

// The currency-conversion (DCC) part of a confirmation.
struct TPaymentConfirmationPrintoutDccInfo
{
    qint32 ID = 0;
    Currency AmountInForeignCurrency;
    Currency CurrencyExchangeRate;
    QString TerminalCurrencySymbol;
    QString TransactionCurrencySymbol;
    QString Text1;
    QString Text2;
    Currency MarkUpValue;
    QString MarkUpText;
    QString MarkUpInfo;
    QString SaleRateText;
};

// A fleet product line of a confirmation.
struct TPayTermFleetProductResp
{
    QString Name;
    Currency Quantity;
    Currency PricePerUnit;
    Currency TotalAmount;
};

// Copying the value copies everything, ID included; Copy is the transfer
// into an existing record that the terminal client and a sale use.
class TPaymentConfirmationPrintout
{
public:
    qint32 ID = 0;
    bool TransactionSucceed = false;
    bool Authorization = false;
    bool PinCorrect = false;
    qint32 TransactionType = 0;   // PayTermTransactionTypeToStr
    QString TransactionNumber;
    Currency Amount;
    Currency CashbackAmount;
    qint32 CardType = 0;
    QString CardName;
    QString MaskedCardNumber;
    QString AuthorizationCode;
    QString ApplicationCryptogram;   // secret in logs
    qint32 TerminalType = 0;
    QString Tid;
    QString Mid;
    QString Aid;
    QString Cashier;
    QString Date;   // ISO 8601 text, as the terminal sent it
    QString DocInfo;
    QString OperatorCode;
    QString Batch;
    QString Rrn;
    QString AuthorizationProvider;
    QString CardReader;
    QString BlikCode;   // secret in logs
    QString BlikReference;
    QString CryptogramType;
    // Present from creation; an answer's null removes it.
    std::optional<TPaymentConfirmationPrintoutDccInfo> DccInfo{std::in_place};
    QString DriverCode;
    QString ExternalTransactionId;
    QString DriverNumber;
    qint32 Odometer = 0;
    QString LicensePlate;
    qint32 FleetOperator = 0;
    bool AcceptedWithoutCashback = false;
    QList<TPayTermFleetProductResp> Products;

    // Copies this record into aTarget (nothing when it is null): every field
    // but the IDs, the product lines as copies replacing the target's. The
    // DCC part is copied field by field, the target's made first when it has
    // none; a source without one leaves the target's as it is.
    void Copy(TPaymentConfirmationPrintout *aTarget) const;
};

// The Polish name of a transaction type: 1 "Sprzedaż" ... 12 "Doładowanie
// telefonu"; any other value "Nieznany".
QString PayTermTransactionTypeToStr(qint32 aTransactionType);

const json::Description<TPaymentConfirmationPrintoutDccInfo> &jsonDescription(
    const TPaymentConfirmationPrintoutDccInfo *);
const json::Description<TPayTermFleetProductResp> &jsonDescription(const TPayTermFleetProductResp *);
const json::Description<TPaymentConfirmationPrintout> &jsonDescription(const TPaymentConfirmationPrintout *);

} // namespace vask::devices
