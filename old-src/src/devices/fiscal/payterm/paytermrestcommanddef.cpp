/*
 * Gives the terminal's task and progress numbers their Polish texts and describes, record by
 * record, how the payment terminal's requests and answers map to JSON. The REST client serialises
 * its commands and reads the service's answers through these descriptions, and writes the status
 * texts into its log. Each description is picked by overload on a pointer type, built on first use
 * and then shared for the rest of the run. A member added to a record takes part in the JSON only
 * once it is listed here, and a changed name here changes what is exchanged with the service.
 */
#include "devices/fiscal/payterm/paytermrestcommanddef.h"

namespace vask::devices {

// Switches on the number rather than the enumerators, because the value comes from the service and
// may be one the enum does not name. Such a value, say 14, gets the same text as 0, so the log
// does not tell the two apart.
QString PayTermTaskStatusToStr(TPayTermRestTaskStatus aStatus)
{
    switch (static_cast<qint32>(aStatus)) {
    case 0: return QStringLiteral("Nieznany");
    case 1: return QStringLiteral("Brak Workera");
    case 2: return QStringLiteral("Do zwolnienia");
    case 3: return QStringLiteral("Anulowano");
    case 4: return QStringLiteral("Nieprawidłowe polecenie dla Workera");
    case 5: return QStringLiteral("Brak możliwości deserializacji danych");
    case 6: return QStringLiteral("Oczekiwanie na przydział Workera");
    case 7: return QStringLiteral("Osiągnięto maksymalną ilość uruchomionych Workerów");
    case 8: return QStringLiteral("Przypisanie do Workera");
    case 9: return QStringLiteral("Worker w trakcie wykonywania zadania");
    case 10: return QStringLiteral("Zakończono pomyślnie");
    case 11: return QStringLiteral("Błąd");
    case 12: return QStringLiteral("Problem z Workerem");
    case 13: return QStringLiteral("Oczekiwanie na dodatkowe dane");
    default: return QStringLiteral("Nieznany");
    }
}

// Unlike the task status, an unlisted value keeps its number: 40 gives "Nieznany 40", while 0 has
// a text of its own.
QString PayTermTransactionProgressToStr(TPayTermTransactionProgress aProgress)
{
    const qint32 v = static_cast<qint32>(aProgress);
    switch (v) {
    case 0: return QStringLiteral("Progres nieznany");
    case 1: return QStringLiteral("Czekam");
    case 2: return QStringLiteral("Analizuję pakiet");
    case 3: return QStringLiteral("Czekam na kartę");
    case 4: return QStringLiteral("Czekam na PIN");
    case 5: return QStringLiteral("Czekam na EMV");
    case 6: return QStringLiteral("Czekam na hosta");
    case 7: return QStringLiteral("Zakończony");
    case 8: return QStringLiteral("Czekam na podpis");
    case 9: return QStringLiteral("Autoryzacja użytkownika");
    case 10: return QStringLiteral("Wydruk");
    case 11: return QStringLiteral("Czekam na koniec transakcji");
    case 12: return QStringLiteral("Czekam na usunięcie karty");
    case 13: return QStringLiteral("Autoryzacja karty");
    case 14: return QStringLiteral("Czekam na kod autoryzacyjny");
    case 15: return QStringLiteral("Zajęty");
    case 16: return QStringLiteral("W toku");
    case 17: return QStringLiteral("Czekam na kopię");
    case 18: return QStringLiteral("Czekam na akcję");
    case 19: return QStringLiteral("Czekam na dodatkowe dane");
    case 20: return QStringLiteral("Dzienny raport zakończony");
    case 21: return QStringLiteral("Wybierz walutę");
    case 22: return QStringLiteral("Czekam na kwotę cashbacku");
    case 23: return QStringLiteral("Czekam na kwotę");
    case 24: return QStringLiteral("Autoryzacja głosowa");
    case 25: return QStringLiteral("Czekam na zamówienie");
    case 26: return QStringLiteral("Minął czas oczekiwania");
    case 27: return QStringLiteral("Wybierz operatora i kwotę");
    default: return QStringLiteral("Nieznany %1").arg(v);
    }
}

// Pattern of all the descriptions below: the pointer parameter has no name because it is never
// read, it only selects the overload, and a null pointer of the right type would do.
const json::Description<TPayTermReqStartPaymentTransaction> &jsonDescription(const TPayTermReqStartPaymentTransaction *)
{
    using R = TPayTermReqStartPaymentTransaction;
    // A function-local static is initialised once, even if several threads arrive together, and
    // the reference returned stays valid until the program ends.
    static const json::Description<R> d(QStringLiteral("TPayTermReqStartPaymentTransaction"), {
        VASK_JSON_FIELD(R, Amount),
        VASK_JSON_FIELD(R, Cashback),
        VASK_JSON_FIELD(R, TransactionNumber),
    });
    return d;
}

// Data of CancelTransaction. All three values identify the earlier payment, and they are sent as
// the caller gave them.
const json::Description<TPayTermReqCancellation> &jsonDescription(const TPayTermReqCancellation *)
{
    using R = TPayTermReqCancellation;
    static const json::Description<R> d(QStringLiteral("TPayTermReqCancellation"), {
        VASK_JSON_FIELD(R, Amount),
        VASK_JSON_FIELD(R, TransactionNumber),
        VASK_JSON_FIELD(R, AuthorizationCode),
    });
    return d;
}

// Data of RefundTransaction. It carries the amount alone, so nothing in the request ties the
// refund to an earlier transaction.
const json::Description<TPayTermReqRefund> &jsonDescription(const TPayTermReqRefund *)
{
    using R = TPayTermReqRefund;
    static const json::Description<R> d(QStringLiteral("TPayTermReqRefund"), {
        VASK_JSON_FIELD(R, Amount),
    });
    return d;
}

// PaymentMethod is the number already converted by PaymentTypeToPayTermMethodType, not the
// program's own payment type.
const json::Description<TPayTermReqPhoneTopUp> &jsonDescription(const TPayTermReqPhoneTopUp *)
{
    using R = TPayTermReqPhoneTopUp;
    static const json::Description<R> d(QStringLiteral("TPayTermReqPhoneTopUp"), {
        VASK_JSON_FIELD(R, PaymentMethod),
    });
    return d;
}

const json::Description<TPayTermFleetProduct> &jsonDescription(const TPayTermFleetProduct *)
{
    using R = TPayTermFleetProduct;
    // MeasureUnit is the one member here with an explicit JSON name, "unit"; renaming the C++
    // member would not alter that name.
    static const json::Description<R> d(QStringLiteral("TPayTermFleetProduct"), {
        VASK_JSON_FIELD(R, ProductCode),
        VASK_JSON_FIELD(R, Quantity),
        VASK_JSON_FIELD(R, MeasureUnit, "unit"),
        VASK_JSON_FIELD(R, PricePerUnit),
        VASK_JSON_FIELD(R, TaxCode),
        VASK_JSON_FIELD(R, AdditionalProductCode),
    });
    return d;
}

// Data of StartFleetTransaction, filled by that method's caller. The registration number sent here
// comes back under another name, LicensePlate, in the command's result.
const json::Description<TPayTermReqFleetTransaction> &jsonDescription(const TPayTermReqFleetTransaction *)
{
    using R = TPayTermReqFleetTransaction;
    static const json::Description<R> d(QStringLiteral("TPayTermReqFleetTransaction"), {
        VASK_JSON_FIELD(R, Amount),
        VASK_JSON_FIELD(R, RegistrationNumber),
        VASK_JSON_FIELD(R, Odometer),
        VASK_JSON_FIELD(R, Products),
    });
    return d;
}

// Answer to an accepted command. sendCommand uses only Guid, which later reads of the task need;
// Message is described but not looked at there.
const json::Description<TPayTermRespGuid> &jsonDescription(const TPayTermRespGuid *)
{
    using R = TPayTermRespGuid;
    static const json::Description<R> d(QStringLiteral("TPayTermRespGuid"), {
        VASK_JSON_FIELD(R, Guid),
        VASK_JSON_FIELD(R, Message),
    });
    return d;
}

// Read by refusalText from answers other than 200. Message has to be text, otherwise the reading
// throws and the general error is shown instead.
const json::Description<TPayTermRespMessage> &jsonDescription(const TPayTermRespMessage *)
{
    using R = TPayTermRespMessage;
    static const json::Description<R> d(QStringLiteral("TPayTermRespMessage"), {
        VASK_JSON_FIELD(R, Message),
    });
    return d;
}

// The command result from which CheckStatus takes the odometer, licence plate and fleet operator;
// the rest of TransactionData comes from the confirmation printout.
const json::Description<TPaymentTransactionResponse> &jsonDescription(const TPaymentTransactionResponse *)
{
    using R = TPaymentTransactionResponse;
    static const json::Description<R> d(QStringLiteral("TPaymentTransactionResponse"), {
        VASK_JSON_FIELD(R, Date),
        VASK_JSON_FIELD(R, TransactionType),
        VASK_JSON_FIELD(R, Amount),
        VASK_JSON_FIELD(R, CashbackAmount),
        VASK_JSON_FIELD(R, Number),
        VASK_JSON_FIELD(R, ApplicationIdentifier),
        VASK_JSON_FIELD(R, AuthorizationCode),
        VASK_JSON_FIELD(R, TerminalIdentifier),
        VASK_JSON_FIELD(R, MaskedCardNumber),
        VASK_JSON_FIELD(R, CardName),
        VASK_JSON_FIELD(R, PointOfSaleIdentifier),
        VASK_JSON_FIELD(R, LicensePlate),
        VASK_JSON_FIELD(R, Odometer),
        VASK_JSON_FIELD(R, FleetOperator),
    });
    return d;
}

// Starts with the same fourteen members as TPaymentTransactionResponse and adds six, but four of
// the shared ones have other JSON names: "type", "aid", "tid" and "mid". The two descriptions
// therefore cannot stand in for each other, and a name changed in one must not be copied blindly
// to the other.
const json::Description<TPayTermTransactionResp> &jsonDescription(const TPayTermTransactionResp *)
{
    using R = TPayTermTransactionResp;
    static const json::Description<R> d(QStringLiteral("TPayTermTransactionResp"), {
        VASK_JSON_FIELD(R, Date),
        VASK_JSON_FIELD(R, TransactionType, "type"),
        VASK_JSON_FIELD(R, Amount),
        VASK_JSON_FIELD(R, CashbackAmount),
        VASK_JSON_FIELD(R, Number),
        VASK_JSON_FIELD(R, ApplicationIdentifier, "aid"),
        VASK_JSON_FIELD(R, AuthorizationCode),
        VASK_JSON_FIELD(R, TerminalIdentifier, "tid"),
        VASK_JSON_FIELD(R, MaskedCardNumber),
        VASK_JSON_FIELD(R, CardName),
        VASK_JSON_FIELD(R, PointOfSaleIdentifier, "mid"),
        VASK_JSON_FIELD(R, LicensePlate),
        VASK_JSON_FIELD(R, Odometer),
        VASK_JSON_FIELD(R, FleetOperator),
        VASK_JSON_FIELD(R, AmountInForeignCurrency),
        VASK_JSON_FIELD(R, RateExchangeCurrency),
        VASK_JSON_FIELD(R, CardHolderVerificationMethod),
        VASK_JSON_FIELD(R, AuthorizationMethod),
        VASK_JSON_FIELD(R, DCC),
        VASK_JSON_FIELD(R, Fleet),
    });
    return d;
}

// The report handed to SaveDailyReport. Its single member is found under "records", a name quite
// unlike that of the member.
const json::Description<TPayTermDailyReportResp> &jsonDescription(const TPayTermDailyReportResp *)
{
    using R = TPayTermDailyReportResp;
    static const json::Description<R> d(QStringLiteral("TPayTermDailyReportResp"), {
        VASK_JSON_FIELD(R, PaymentTerminalReportResp, "records"),
    });
    return d;
}

// Result part of a payment task. CheckStatus copes with a missing CommandResult or
// PaymentConfirmationPrintout, so an answer from a task still under way may leave them out.
const json::Description<TPayTermResultDataObject> &jsonDescription(const TPayTermResultDataObject *)
{
    using R = TPayTermResultDataObject;
    static const json::Description<R> d(QStringLiteral("TPayTermResultDataObject"), {
        VASK_JSON_FIELD(R, TransactionProgressStatus),
        VASK_JSON_FIELD(R, TransactionResultStatus),
        VASK_JSON_FIELD(R, CommandResult),
        VASK_JSON_FIELD(R, PaymentConfirmationPrintout),
        VASK_JSON_FIELD(R, MajorError),
        VASK_JSON_FIELD(R, Message),
    });
    return d;
}

// Counterpart for the daily report: the same members without the confirmation printout, and with a
// CommandResult that holds the report. Which of the two is used depends on the type given to
// pollTask, not on anything in the answer.
const json::Description<TPayTermDailyReportResultDataObject> &jsonDescription(const TPayTermDailyReportResultDataObject *)
{
    using R = TPayTermDailyReportResultDataObject;
    static const json::Description<R> d(QStringLiteral("TPayTermDailyReportResultDataObject"), {
        VASK_JSON_FIELD(R, TransactionProgressStatus),
        VASK_JSON_FIELD(R, TransactionResultStatus),
        VASK_JSON_FIELD(R, CommandResult),
        VASK_JSON_FIELD(R, MajorError),
        VASK_JSON_FIELD(R, Message),
    });
    return d;
}

} // namespace vask::devices
