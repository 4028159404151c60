#pragma once

// The fields of the terminal's confirmation and daily-report records that the
// payment-terminal store writes, in the records' field order, until the
// records of the terminal's protocol carry them; then those take their place.

#include "core/util/currency.h"

#include <QList>
#include <QString>

#include <memory>

namespace vask::devices::storerecords {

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

struct TPaymentConfirmationPrintout
{
    qint32 ID = 0;
    bool TransactionSucceed = false;
    bool Authorization = false;
    bool PinCorrect = false;
    qint32 TransactionType = 0;
    QString TransactionNumber;
    Currency Amount;
    Currency CashbackAmount;
    qint32 CardType = 0;
    QString CardName;
    QString MaskedCardNumber;
    QString AuthorizationCode;
    QString ApplicationCryptogram;
    qint32 TerminalType = 0;
    QString Tid;
    QString Mid;
    QString Aid;
    QString Cashier;
    QString Date; // ISO 8601 with the offset
    QString DocInfo;
    QString OperatorCode;
    QString Batch;
    QString Rrn;
    QString AuthorizationProvider;
    QString CardReader;
    QString BlikCode;
    QString BlikReference;
    QString CryptogramType;
    std::unique_ptr<TPaymentConfirmationPrintoutDccInfo> DccInfo = std::make_unique<TPaymentConfirmationPrintoutDccInfo>();
    QString DriverCode;
    QString ExternalTransactionId;
    QString DriverNumber;
    qint32 Odometer = 0;
    QString LicensePlate;
    qint32 FleetOperator = 0;
    bool AcceptedWithoutCashback = false;
};

// One transaction of the terminal's day.
struct TPayTermTransactionResp
{
    QString Date; // ISO 8601 with the offset
    qint32 TransactionType = 0;
    Currency Amount;
    Currency CashbackAmount;
    QString Number;
    QString ApplicationIdentifier;
    QString AuthorizationCode;
    QString TerminalIdentifier;
    QString MaskedCardNumber;
    QString CardName;
    QString PointOfSaleIdentifier;
    QString LicensePlate;
    qint32 Odometer = 0;
    qint32 FleetOperator = 0;
    Currency AmountInForeignCurrency;
    Currency RateExchangeCurrency;
    QString CardHolderVerificationMethod;
    qint32 AuthorizationMethod = 0;
    bool DCC = false;
    bool Fleet = false;
};

struct TPayTermDailyReportResp
{
    QList<TPayTermTransactionResp> PaymentTerminalReportResp;
};

// The record as the log shows it: JSON members in field order by the
// protocol's naming ("type", "aid", "tid", "mid" explicit).
QString PayTermTransactionRespJson(const TPayTermTransactionResp &r);

} // namespace vask::devices::storerecords
