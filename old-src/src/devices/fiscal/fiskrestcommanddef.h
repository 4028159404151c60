#pragma once

// What the fiscal client and the device service's printer worker exchange:
// the task status, the command envelope, the commands' data and the answers,
// each described for the service's JSON (devices/fiscal/devicejson.h).
// Explicit members: TFiskCommandResultGetVatTotalizers' VatA to VatG are
// "totalizatorA" to "totalizatorG"; the daily-report printout's
// ForeignCurrency and FleetOperator are "foreignCurrency" and "fleetOperator"
// (the naming rule would drop their F). Dates travel as ISO 8601 text fields.
// Amounts are złoty (rates in percent).

#include "core/util/currency.h"
#include "devices/fiscal/devicejson.h"
#include "devices/fiscal/devicetask.h"

#include <QList>
#include <QString>

#include <optional>

namespace vask::devices {

// The device service's task status and envelopes, in the fiscal client's names.
using TFiskRestTaskStatus = TDeviceTaskStatus;
struct TFiskEnvelopeNames
{
    static QString command() { return QStringLiteral("TFiskReqCommand"); }
    static QString task() { return QStringLiteral("TFiskResp"); }
};
template <class T = json::NoData>
using TFiskReqCommand = TDeviceReqCommand<T, TFiskEnvelopeNames>;
template <class T>
using TFiskResp = TDeviceResp<T, TFiskEnvelopeNames>;

// The status's name as the log shows it ("FinishSuccessful"); "Unknown"
// outside 0 to 13.
QString FiskTaskStatusName(TFiskRestTaskStatus aStatus);

// ---- Requests

struct TLoginLogoutCashierData
{
    QString CashierName;
    QString PosName;
};

// The printer's clock, sent by SetDate and read by GetDate.
struct TFiskCommandGetSetDateResult
{
    QString DateTime; // ISO 8601
};

struct TFiskCommandResultGetSetVatRates
{
    Currency VatA, VatB, VatC, VatD, VatE, VatF, VatG; // 101.00: the letter is not in use
};

// Same fields as the rates, other members ("totalizatorA"...).
struct TFiskCommandResultGetVatTotalizers
{
    Currency VatA, VatB, VatC, VatD, VatE, VatF, VatG;
};

struct TFiskCommandGetUniqueNumberResult
{
    QString UniqueNumber;
};

struct TPrintoutPeriodData
{
    QString DateFrom;
    QString DateTo;
    qint32 ReportType = 0;
};

struct TPrintoutShiftReportData
{
    QString Shift;
    QString Cashier;
};

// A descendant of the period writes its own member first.
struct TFiskReqPeriodDocType
{
    qint32 DocumentType = 0;
    QString DateFrom;
    QString DateTo;
};

struct TFiskReqNoFiscalLine
{
    qint32 LineType = 0; // 0 text, 1 barcode
    QString Value;
};

struct TFiskReqNoFiscal
{
    QList<TFiskReqNoFiscalLine> Lines;
};

struct TFiskReqCurrencyPaymentConfirmationItem
{
    QString CurrencyShortName;
    Currency CurrencyRate;
    Currency CurrencyUnit;
    Currency CurrencySum;
    Currency CurrencyPaid;
    Currency PlnPaid;
    Currency CurrencyChange;
    Currency PlnChange;
};

struct TFiskReqCurrencyPaymentConfirmation
{
    QList<TFiskReqCurrencyPaymentConfirmationItem> CurrencyExchanges;
};

struct TFiskReqPaymentTerminalDailyReportTransaction
{
    qint32 Type = 0;
    QString Date; // ISO 8601
    Currency Amount;
    Currency CashbackAmount;
    QString Number;
    QString AuthorizationCode;
    QString MaskedCardNumber;
    QString CardName;
    Currency AmountInForeignCurrency;
    QString ForeignCurrency; // member "foreignCurrency"
    QString RegistrationNumber;
    qint32 Odometer = 0;
    qint32 FleetOperator = 0; // member "fleetOperator"
};

struct TFiskReqPaymentTerminalDailyReportPrintout
{
    bool Detailed = false;
    QString Date;
    QString Mid;
    QString Tid;
    QList<TFiskReqPaymentTerminalDailyReportTransaction> Records;
};

// ---- Answers

struct TFiskRespGuid
{
    QString Guid;
    QString Message;
};

struct TFiskRespMessage
{
    QString Message;
};

struct TPrinterStatus
{
    bool TheMenuIsOpen = false;
    bool TheCoverIsOpened = false;
    bool RunningOutOfPaper = false;
    bool WaitForInteraction = false;
    bool LackOfPaper = false;
    bool MechanismError = false;

    bool operator==(const TPrinterStatus &) const = default;
};

// The result of a task; Status is present from creation, an answer's null
// removes it.
struct TFiskResultDataObject
{
    qint32 PrinterStatus = 0;
    qint32 MajorError = 0;
    QString Message;
    std::optional<TPrinterStatus> Status{std::in_place};
};

// The result of a command that returns values: the same members and
// commandResult, absent until the answer brings it (status 10 without it
// fails the operation).
template <class C>
struct TFiskResultDataObjectWith
{
    qint32 PrinterStatus = 0;
    qint32 MajorError = 0;
    QString Message;
    std::optional<TPrinterStatus> Status{std::in_place};
    std::optional<C> CommandResult;
};

using TFiskResultDataObjectGetDate = TFiskResultDataObjectWith<TFiskCommandGetSetDateResult>;
using TFiskResultDataObjectGetUniqueNumber = TFiskResultDataObjectWith<TFiskCommandGetUniqueNumberResult>;
using TFiskResultDataObjectGetVatRates = TFiskResultDataObjectWith<TFiskCommandResultGetSetVatRates>;
using TFiskResultDataObjectGetVatTotalizers = TFiskResultDataObjectWith<TFiskCommandResultGetVatTotalizers>;

// ---- JSON descriptions

const json::Description<TLoginLogoutCashierData> &jsonDescription(const TLoginLogoutCashierData *);
const json::Description<TFiskCommandGetSetDateResult> &jsonDescription(const TFiskCommandGetSetDateResult *);
const json::Description<TFiskCommandResultGetSetVatRates> &jsonDescription(const TFiskCommandResultGetSetVatRates *);
const json::Description<TFiskCommandResultGetVatTotalizers> &jsonDescription(
    const TFiskCommandResultGetVatTotalizers *);
const json::Description<TFiskCommandGetUniqueNumberResult> &jsonDescription(
    const TFiskCommandGetUniqueNumberResult *);
const json::Description<TPrintoutPeriodData> &jsonDescription(const TPrintoutPeriodData *);
const json::Description<TPrintoutShiftReportData> &jsonDescription(const TPrintoutShiftReportData *);
const json::Description<TFiskReqPeriodDocType> &jsonDescription(const TFiskReqPeriodDocType *);
const json::Description<TFiskReqNoFiscalLine> &jsonDescription(const TFiskReqNoFiscalLine *);
const json::Description<TFiskReqNoFiscal> &jsonDescription(const TFiskReqNoFiscal *);
const json::Description<TFiskReqCurrencyPaymentConfirmationItem> &jsonDescription(
    const TFiskReqCurrencyPaymentConfirmationItem *);
const json::Description<TFiskReqCurrencyPaymentConfirmation> &jsonDescription(
    const TFiskReqCurrencyPaymentConfirmation *);
const json::Description<TFiskReqPaymentTerminalDailyReportTransaction> &jsonDescription(
    const TFiskReqPaymentTerminalDailyReportTransaction *);
const json::Description<TFiskReqPaymentTerminalDailyReportPrintout> &jsonDescription(
    const TFiskReqPaymentTerminalDailyReportPrintout *);
const json::Description<TFiskRespGuid> &jsonDescription(const TFiskRespGuid *);
const json::Description<TFiskRespMessage> &jsonDescription(const TFiskRespMessage *);
const json::Description<TPrinterStatus> &jsonDescription(const TPrinterStatus *);
const json::Description<TFiskResultDataObject> &jsonDescription(const TFiskResultDataObject *);

template <class C>
const json::Description<TFiskResultDataObjectWith<C>> &jsonDescription(const TFiskResultDataObjectWith<C> *)
{
    using R = TFiskResultDataObjectWith<C>;
    static const json::Description<R> d(QStringLiteral("TFiskResultDataObject"), {
        VASK_JSON_FIELD(R, PrinterStatus),
        VASK_JSON_FIELD(R, MajorError),
        VASK_JSON_FIELD(R, Message),
        VASK_JSON_FIELD(R, Status),
        VASK_JSON_FIELD(R, CommandResult),
    });
    return d;
}

} // namespace vask::devices
