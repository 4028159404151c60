#pragma once

// What the device service and the payment-terminal client exchange: the
// enumerations with their texts, the command envelope and its data records,
// and the answers. Every record is described for the service's JSON
// (devices/fiscal/devicejson.h); explicit members: TPayTermFleetProduct's
// MeasureUnit "unit"; TPayTermTransactionResp's TransactionType "type",
// ApplicationIdentifier "aid", TerminalIdentifier "tid",
// PointOfSaleIdentifier "mid"; TPayTermDailyReportResp's
// PaymentTerminalReportResp "records". Enumerations travel as their numbers;
// a number outside the names is kept as it came. Amounts are złoty.

#include "core/util/currency.h"
#include "devices/fiscal/devicejson.h"
#include "devices/fiscal/devicetask.h"
#include "devices/fiscal/payterm/paymentconfirmation.h"

#include <QList>
#include <QString>

#include <optional>

namespace vask::devices {

// The device service's task status and envelopes, in the terminal client's names.
using TPayTermRestTaskStatus = TDeviceTaskStatus;
struct TPayTermEnvelopeNames
{
    static QString command() { return QStringLiteral("TPayTermReqCommand"); }
    static QString task() { return QStringLiteral("TPayTermResp"); }
};
template <class T = json::NoData>
using TPayTermReqCommand = TDeviceReqCommand<T, TPayTermEnvelopeNames>;
template <class T>
using TPayTermResp = TDeviceResp<T, TPayTermEnvelopeNames>;

enum class TPayTermTransactionProgress : qint32 {
    NoProgress = 0,
    Idle = 1,
    PackageAnalyze = 2,
    WaitCard = 3,
    WaitPin = 4,
    WaitEmv = 5,
    WaitHost = 6,
    Finished = 7,
    WaitSign = 8,
    AuthorizationUser = 9,
    Printing = 10,
    WaitTransactionEnd = 11,
    WaitRemoveCard = 12,
    CardAuthorization = 13,
    WaitAuthCode = 14,
    Busy = 15,
    InProgress = 16,
    WaitCopy = 17,
    WaitAction = 18,
    WaitAdditionalData = 19,
    DailyReportCompleted = 20,
    SelectCurrency = 21,
    WaitCashBackAmount = 22,
    WaitAmount = 23,
    VoiceAuthorization = 24,
    WaitForOrders = 25,
    ProgressTimeout = 26,
    ChooseOperatorAndAmount = 27,
};

enum class TPayTermTransactionResult : qint32 {
    NoneTransactionResult = 0,
    Accepted = 1,
    Rejected = 2,
    RejectedByHost = 3,
    Aborted = 4,
    InterruptedByUser = 5,
    WrongPin = 6,
    DailyReportHasNotBeenDownloaded = 7,
    CardIsBlackListed = 8,
    RejectedOtherReason = 9,
    ProductIsNotRegisterInTheTerminal = 10,
    UnsettledPreAuthorizationTransactionsInTheApplicationLog = 11,
    TheCardIsNotSupported = 12,
    IncorrectMessageFromCheckoutSystem = 13,
    ProblemWhenReadingACard = 14,
    ResultTimeout = 15,
    TheLastTransactionHasNotBeenEndedCorrectly = 16,
    SomethingWentWrong = 17,
    RejectedByHostNoProduct = 18,
    AbortedDueToUserInsertionOfMemoryCard = 19,
    RejectedDueToUsedFleetCardInSale = 20,
    RejectedDueToWrongCardHolderAuthPart = 21,
    RejectedDueToLackOfHandlingSalesWithCashForAGivenCard = 22,
    CardStolen = 23,
    DailyReportNotDownloadedInFull = 24,
    DayHasNotBeenClosed = 25,
    WrongRequest = 26,
    ServiceNotPaid = 27,
    FunctionNotSupported = 28,
    AcceptedWithoutCashback = 29,
    WrongData = 30,
};

// "Nieznany" for 0 and any value outside the names.
QString PayTermTaskStatusToStr(TPayTermRestTaskStatus aStatus);
// "Nieznany <number>" for a value outside the names.
QString PayTermTransactionProgressToStr(TPayTermTransactionProgress aProgress);

// ---- Requests

struct TPayTermReqStartPaymentTransaction
{
    Currency Amount;
    Currency Cashback;
    QString TransactionNumber;
};

struct TPayTermReqCancellation
{
    Currency Amount;
    QString TransactionNumber;
    QString AuthorizationCode;
};

struct TPayTermReqRefund
{
    Currency Amount;
};

struct TPayTermReqPhoneTopUp
{
    qint32 PaymentMethod = 0;
};

struct TPayTermFleetProduct
{
    QString ProductCode;
    Currency Quantity;
    qint32 MeasureUnit = 0;   // member "unit"
    Currency PricePerUnit;
    QString TaxCode;
    QString AdditionalProductCode;
};

struct TPayTermReqFleetTransaction
{
    Currency Amount;
    QString RegistrationNumber;
    qint32 Odometer = 0;
    QList<TPayTermFleetProduct> Products;
};

// ---- Answers

// An accepted command: the task's GUID.
struct TPayTermRespGuid
{
    QString Guid;
    QString Message;
};

// The body of a refused command or read.
struct TPayTermRespMessage
{
    QString Message;
};

// The command result of a transaction.
struct TPaymentTransactionResponse
{
    QString Date;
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
};

// One transaction of a terminal's daily report.
struct TPayTermTransactionResp
{
    QString Date;   // ISO 8601
    qint32 TransactionType = 0;   // member "type"
    Currency Amount;
    Currency CashbackAmount;
    QString Number;
    QString ApplicationIdentifier;   // member "aid"
    QString AuthorizationCode;
    QString TerminalIdentifier;   // member "tid"
    QString MaskedCardNumber;
    QString CardName;
    QString PointOfSaleIdentifier;   // member "mid"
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
    QList<TPayTermTransactionResp> PaymentTerminalReportResp;   // member "records"
};

// The result of a transaction task. The nested records are present from
// creation; an answer's null removes them.
struct TPayTermResultDataObject
{
    TPayTermTransactionProgress TransactionProgressStatus = TPayTermTransactionProgress::NoProgress;
    TPayTermTransactionResult TransactionResultStatus = TPayTermTransactionResult::NoneTransactionResult;
    std::optional<TPaymentTransactionResponse> CommandResult{std::in_place};
    std::optional<TPaymentConfirmationPrintout> PaymentConfirmationPrintout{std::in_place};
    qint32 MajorError = 0;
    QString Message;
};

// The result of the day-close task.
struct TPayTermDailyReportResultDataObject
{
    TPayTermTransactionProgress TransactionProgressStatus = TPayTermTransactionProgress::NoProgress;
    TPayTermTransactionResult TransactionResultStatus = TPayTermTransactionResult::NoneTransactionResult;
    std::optional<TPayTermDailyReportResp> CommandResult{std::in_place};
    qint32 MajorError = 0;
    QString Message;
};

// The log line of a record: its class name, then ", <field>: <value>" for
// each field; BlikCode and ApplicationCryptogram show "***".
template <json::Described R>
QString PayTermObjectToText(const R &aObject)
{
    return json::objectText(aObject);
}

// ---- JSON descriptions

const json::Description<TPayTermReqStartPaymentTransaction> &jsonDescription(
    const TPayTermReqStartPaymentTransaction *);
const json::Description<TPayTermReqCancellation> &jsonDescription(const TPayTermReqCancellation *);
const json::Description<TPayTermReqRefund> &jsonDescription(const TPayTermReqRefund *);
const json::Description<TPayTermReqPhoneTopUp> &jsonDescription(const TPayTermReqPhoneTopUp *);
const json::Description<TPayTermFleetProduct> &jsonDescription(const TPayTermFleetProduct *);
const json::Description<TPayTermReqFleetTransaction> &jsonDescription(const TPayTermReqFleetTransaction *);
const json::Description<TPayTermRespGuid> &jsonDescription(const TPayTermRespGuid *);
const json::Description<TPayTermRespMessage> &jsonDescription(const TPayTermRespMessage *);
const json::Description<TPaymentTransactionResponse> &jsonDescription(const TPaymentTransactionResponse *);
const json::Description<TPayTermTransactionResp> &jsonDescription(const TPayTermTransactionResp *);
const json::Description<TPayTermDailyReportResp> &jsonDescription(const TPayTermDailyReportResp *);
const json::Description<TPayTermResultDataObject> &jsonDescription(const TPayTermResultDataObject *);
const json::Description<TPayTermDailyReportResultDataObject> &jsonDescription(
    const TPayTermDailyReportResultDataObject *);

} // namespace vask::devices
