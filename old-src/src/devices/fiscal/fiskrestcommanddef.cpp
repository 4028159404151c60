/*
 * Tells the json module how the fiscal service's request and answer types map to JSON, and turns a
 * task status into a name. Each jsonDescription overload is chosen by the type of its pointer
 * argument, whose value it does not read, and returns a table pairing members with JSON fields.
 * TFiskRest::Submit passes the same command envelope to json::toJson twice, once for sending and
 * once masked for the log, and Poll reads answers back through json::fromJson. A renamed or
 * dropped field therefore changes what is exchanged with the service, without any change in the
 * calling code.
 */
#include "devices/fiscal/fiskrestcommanddef.h"

namespace vask::devices {

// Turns a status into its English name by number: 10 gives "FinishSuccessful", while 0, 14 or any
// other value outside 1 to 13 gives "Unknown". A number added to the service's statuses therefore
// reads as "Unknown" until it gets a case here.
QString FiskTaskStatusName(TFiskRestTaskStatus aStatus)
{
    // The switch works on the plain number, so a value without a matching enumerator still lands
    // in the default branch.
    switch (static_cast<qint32>(aStatus)) {
    case 1: return QStringLiteral("NoWorkerFound");
    case 2: return QStringLiteral("ToRelease");
    case 3: return QStringLiteral("Canceled");
    case 4: return QStringLiteral("WrongDataForWorkerCommand");
    case 5: return QStringLiteral("CouldNotDeserializeData");
    case 6: return QStringLiteral("IdleWaitForAssignToWorker");
    case 7: return QStringLiteral("ReachedMaxTasksRunningByWorker");
    case 8: return QStringLiteral("AssignedToWorker");
    case 9: return QStringLiteral("InProgressExecutingByWorker");
    case 10: return QStringLiteral("FinishSuccessful");
    case 11: return QStringLiteral("Error");
    case 12: return QStringLiteral("ProblemWithWorker");
    case 13: return QStringLiteral("WaitingForAdditionalData");
    default: return QStringLiteral("Unknown");
    }
}

// LoginCashier and LogoutCashier take only the cashier's name, so PosName has to be filled from
// elsewhere before the data is serialised.
const json::Description<TLoginLogoutCashierData> &jsonDescription(const TLoginLogoutCashierData *)
{
    using R = TLoginLogoutCashierData;
    // The static local is built on the first call, once even when threads race for it, and lives
    // until the program ends. That is why a reference to it can be returned and kept; the other
    // overloads rely on the same rule.
    static const json::Description<R> d(QStringLiteral("TLoginLogoutCashierData"), {
        VASK_JSON_FIELD(R, CashierName),
        VASK_JSON_FIELD(R, PosName),
    });
    return d;
}

const json::Description<TFiskCommandGetSetDateResult> &jsonDescription(const TFiskCommandGetSetDateResult *)
{
    using R = TFiskCommandGetSetDateResult;
    static const json::Description<R> d(QStringLiteral("TFiskCommandGetSetDateResult"), {
        VASK_JSON_FIELD(R, DateTime),
    });
    return d;
}

// The same type serves both directions: CheckGetVATRates hands it out and SetVatRates takes it in.
// A field changed here has to suit the answer as well as the request.
const json::Description<TFiskCommandResultGetSetVatRates> &jsonDescription(const TFiskCommandResultGetSetVatRates *)
{
    using R = TFiskCommandResultGetSetVatRates;
    static const json::Description<R> d(QStringLiteral("TFiskCommandResultGetSetVatRates"), {
        VASK_JSON_FIELD(R, VatA),
        VASK_JSON_FIELD(R, VatB),
        VASK_JSON_FIELD(R, VatC),
        VASK_JSON_FIELD(R, VatD),
        VASK_JSON_FIELD(R, VatE),
        VASK_JSON_FIELD(R, VatF),
        VASK_JSON_FIELD(R, VatG),
    });
    return d;
}

const json::Description<TFiskCommandResultGetVatTotalizers> &jsonDescription(const TFiskCommandResultGetVatTotalizers *)
{
    using R = TFiskCommandResultGetVatTotalizers;
    // The members are called VatA to VatG as in the rates type, but the JSON names are given
    // explicitly: VatC goes with "totalizatorC". The letters must stay paired, since a swapped
    // pair would still compile and put one rate's total under another.
    static const json::Description<R> d(QStringLiteral("TFiskCommandResultGetVatTotalizers"), {
        VASK_JSON_FIELD(R, VatA, "totalizatorA"),
        VASK_JSON_FIELD(R, VatB, "totalizatorB"),
        VASK_JSON_FIELD(R, VatC, "totalizatorC"),
        VASK_JSON_FIELD(R, VatD, "totalizatorD"),
        VASK_JSON_FIELD(R, VatE, "totalizatorE"),
        VASK_JSON_FIELD(R, VatF, "totalizatorF"),
        VASK_JSON_FIELD(R, VatG, "totalizatorG"),
    });
    return d;
}

// CheckGetPrinterUniqueNumber gives its caller a plain string, so this object is only the wrapper
// the number arrives in.
const json::Description<TFiskCommandGetUniqueNumberResult> &jsonDescription(const TFiskCommandGetUniqueNumberResult *)
{
    using R = TFiskCommandGetUniqueNumberResult;
    static const json::Description<R> d(QStringLiteral("TFiskCommandGetUniqueNumberResult"), {
        VASK_JSON_FIELD(R, UniqueNumber),
    });
    return d;
}

const json::Description<TPrintoutPeriodData> &jsonDescription(const TPrintoutPeriodData *)
{
    using R = TPrintoutPeriodData;
    static const json::Description<R> d(QStringLiteral("TPrintoutPeriodData"), {
        VASK_JSON_FIELD(R, DateFrom),
        VASK_JSON_FIELD(R, DateTo),
        VASK_JSON_FIELD(R, ReportType),
    });
    return d;
}

const json::Description<TPrintoutShiftReportData> &jsonDescription(const TPrintoutShiftReportData *)
{
    using R = TPrintoutShiftReportData;
    static const json::Description<R> d(QStringLiteral("TPrintoutShiftReportData"), {
        VASK_JSON_FIELD(R, Shift),
        VASK_JSON_FIELD(R, Cashier),
    });
    return d;
}

// Close to TPrintoutPeriodData, but the selector is DocumentType here and ReportType there, so one
// description cannot stand in for the other.
const json::Description<TFiskReqPeriodDocType> &jsonDescription(const TFiskReqPeriodDocType *)
{
    using R = TFiskReqPeriodDocType;
    static const json::Description<R> d(QStringLiteral("TFiskReqPeriodDocType"), {
        VASK_JSON_FIELD(R, DocumentType),
        VASK_JSON_FIELD(R, DateFrom),
        VASK_JSON_FIELD(R, DateTo),
    });
    return d;
}

const json::Description<TFiskReqNoFiscalLine> &jsonDescription(const TFiskReqNoFiscalLine *)
{
    using R = TFiskReqNoFiscalLine;
    static const json::Description<R> d(QStringLiteral("TFiskReqNoFiscalLine"), {
        VASK_JSON_FIELD(R, LineType),
        VASK_JSON_FIELD(R, Value),
    });
    return d;
}

// Lines holds TFiskReqNoFiscalLine entries, so this description depends on the one above for the
// content of each element.
const json::Description<TFiskReqNoFiscal> &jsonDescription(const TFiskReqNoFiscal *)
{
    using R = TFiskReqNoFiscal;
    static const json::Description<R> d(QStringLiteral("TFiskReqNoFiscal"), {
        VASK_JSON_FIELD(R, Lines),
    });
    return d;
}

const json::Description<TFiskReqCurrencyPaymentConfirmationItem> &jsonDescription(const TFiskReqCurrencyPaymentConfirmationItem *)
{
    using R = TFiskReqCurrencyPaymentConfirmationItem;
    static const json::Description<R> d(QStringLiteral("TFiskReqCurrencyPaymentConfirmationItem"), {
        VASK_JSON_FIELD(R, CurrencyShortName),
        VASK_JSON_FIELD(R, CurrencyRate),
        VASK_JSON_FIELD(R, CurrencyUnit),
        VASK_JSON_FIELD(R, CurrencySum),
        VASK_JSON_FIELD(R, CurrencyPaid),
        VASK_JSON_FIELD(R, PlnPaid),
        VASK_JSON_FIELD(R, CurrencyChange),
        VASK_JSON_FIELD(R, PlnChange),
    });
    return d;
}

// Gives the list of payments a named member to sit in: the caller of
// PrintOutCurrencyConfirmationPayment passes a bare list, and the body carries it as
// CurrencyExchanges.
const json::Description<TFiskReqCurrencyPaymentConfirmation> &jsonDescription(const TFiskReqCurrencyPaymentConfirmation *)
{
    using R = TFiskReqCurrencyPaymentConfirmation;
    static const json::Description<R> d(QStringLiteral("TFiskReqCurrencyPaymentConfirmation"), {
        VASK_JSON_FIELD(R, CurrencyExchanges),
    });
    return d;
}

const json::Description<TFiskReqPaymentTerminalDailyReportTransaction> &jsonDescription(const TFiskReqPaymentTerminalDailyReportTransaction *)
{
    using R = TFiskReqPaymentTerminalDailyReportTransaction;
    static const json::Description<R> d(QStringLiteral("TFiskReqPaymentTerminalDailyReportTransaction"), {
        VASK_JSON_FIELD(R, Type),
        VASK_JSON_FIELD(R, Date),
        VASK_JSON_FIELD(R, Amount),
        VASK_JSON_FIELD(R, CashbackAmount),
        VASK_JSON_FIELD(R, Number),
        VASK_JSON_FIELD(R, AuthorizationCode),
        VASK_JSON_FIELD(R, MaskedCardNumber),
        VASK_JSON_FIELD(R, CardName),
        VASK_JSON_FIELD(R, AmountInForeignCurrency),
        VASK_JSON_FIELD(R, ForeignCurrency, "foreignCurrency"),
        VASK_JSON_FIELD(R, RegistrationNumber),
        VASK_JSON_FIELD(R, Odometer),
        VASK_JSON_FIELD(R, FleetOperator, "fleetOperator"),
    });
    return d;
}

// The head of the terminal report, with its transactions in Records, each written through the
// preceding description. PreparePaymentTerminalDailyReportBody fills this object from the database
// before it is sent.
const json::Description<TFiskReqPaymentTerminalDailyReportPrintout> &jsonDescription(const TFiskReqPaymentTerminalDailyReportPrintout *)
{
    using R = TFiskReqPaymentTerminalDailyReportPrintout;
    static const json::Description<R> d(QStringLiteral("TFiskReqPaymentTerminalDailyReportPrintout"), {
        VASK_JSON_FIELD(R, Detailed),
        VASK_JSON_FIELD(R, Date),
        VASK_JSON_FIELD(R, Mid),
        VASK_JSON_FIELD(R, Tid),
        VASK_JSON_FIELD(R, Records),
    });
    return d;
}

const json::Description<TFiskRespGuid> &jsonDescription(const TFiskRespGuid *)
{
    using R = TFiskRespGuid;
    static const json::Description<R> d(QStringLiteral("TFiskRespGuid"), {
        VASK_JSON_FIELD(R, Guid),
        VASK_JSON_FIELD(R, Message),
    });
    return d;
}

const json::Description<TFiskRespMessage> &jsonDescription(const TFiskRespMessage *)
{
    using R = TFiskRespMessage;
    static const json::Description<R> d(QStringLiteral("TFiskRespMessage"), {
        VASK_JSON_FIELD(R, Message),
    });
    return d;
}

// RunningOutOfPaper and LackOfPaper are separate flags and must not be exchanged: the first yields
// no hint in FormatErrorMessage, so a swap would hide the paper hint when it is needed.
const json::Description<TPrinterStatus> &jsonDescription(const TPrinterStatus *)
{
    using R = TPrinterStatus;
    static const json::Description<R> d(QStringLiteral("TPrinterStatus"), {
        VASK_JSON_FIELD(R, TheMenuIsOpen),
        VASK_JSON_FIELD(R, TheCoverIsOpened),
        VASK_JSON_FIELD(R, RunningOutOfPaper),
        VASK_JSON_FIELD(R, WaitForInteraction),
        VASK_JSON_FIELD(R, LackOfPaper),
        VASK_JSON_FIELD(R, MechanismError),
    });
    return d;
}

// The part of a task's result common to all commands. Poll takes Message and Status from it;
// Status carries the printer's flags and may be absent. CommandResult is not listed because it
// belongs to the TFiskResultDataObjectWith variants, where fiskCommandResult raises json::Error if
// it is missing.
const json::Description<TFiskResultDataObject> &jsonDescription(const TFiskResultDataObject *)
{
    using R = TFiskResultDataObject;
    static const json::Description<R> d(QStringLiteral("TFiskResultDataObject"), {
        VASK_JSON_FIELD(R, PrinterStatus),
        VASK_JSON_FIELD(R, MajorError),
        VASK_JSON_FIELD(R, Message),
        VASK_JSON_FIELD(R, Status),
    });
    return d;
}

} // namespace vask::devices
