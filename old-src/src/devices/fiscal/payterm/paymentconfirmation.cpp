#include "devices/fiscal/payterm/paymentconfirmation.h"

namespace vask::devices {

void TPaymentConfirmationPrintout::Copy(TPaymentConfirmationPrintout *aTarget) const
{
    if (!aTarget || aTarget == this)
        return;
    const qint32 targetId = aTarget->ID;
    std::optional<TPaymentConfirmationPrintoutDccInfo> targetDcc = std::move(aTarget->DccInfo);
    *aTarget = *this;
    aTarget->ID = targetId;
    if (!DccInfo) {
        aTarget->DccInfo = std::move(targetDcc);
    } else {
        aTarget->DccInfo->ID = targetDcc ? targetDcc->ID : 0;
    }
}

QString PayTermTransactionTypeToStr(qint32 aTransactionType)
{
    switch (aTransactionType) {
    case 1: return QStringLiteral("Sprzedaż");
    case 2: return QStringLiteral("Unieważnienie");
    case 3: return QStringLiteral("Zwrot");
    case 4: return QStringLiteral("Preautoryzacja");
    case 5: return QStringLiteral("Dopełnienie");
    case 6: return QStringLiteral("Wypłata gotówki");
    case 7: return QStringLiteral("Odczyt danych");
    case 8: return QStringLiteral("Zamknięcie dnia");
    case 9: return QStringLiteral("Raport dnia");
    case 10: return QStringLiteral("Raport transakcji");
    case 11: return QStringLiteral("Ostatnia transakcja");
    case 12: return QStringLiteral("Doładowanie telefonu");
    default: return QStringLiteral("Nieznany");
    }
}

const json::Description<TPaymentConfirmationPrintoutDccInfo> &jsonDescription(
    const TPaymentConfirmationPrintoutDccInfo *)
{
    using R = TPaymentConfirmationPrintoutDccInfo;
    static const json::Description<R> d(QStringLiteral("TPaymentConfirmationPrintoutDccInfo"), {
        VASK_JSON_FIELD(R, ID),
        VASK_JSON_FIELD(R, AmountInForeignCurrency),
        VASK_JSON_FIELD(R, CurrencyExchangeRate),
        VASK_JSON_FIELD(R, TerminalCurrencySymbol),
        VASK_JSON_FIELD(R, TransactionCurrencySymbol),
        VASK_JSON_FIELD(R, Text1),
        VASK_JSON_FIELD(R, Text2),
        VASK_JSON_FIELD(R, MarkUpValue),
        VASK_JSON_FIELD(R, MarkUpText),
        VASK_JSON_FIELD(R, MarkUpInfo),
        VASK_JSON_FIELD(R, SaleRateText),
    });
    return d;
}

const json::Description<TPayTermFleetProductResp> &jsonDescription(const TPayTermFleetProductResp *)
{
    using R = TPayTermFleetProductResp;
    static const json::Description<R> d(QStringLiteral("TPayTermFleetProductResp"), {
        VASK_JSON_FIELD(R, Name),
        VASK_JSON_FIELD(R, Quantity),
        VASK_JSON_FIELD(R, PricePerUnit),
        VASK_JSON_FIELD(R, TotalAmount),
    });
    return d;
}

const json::Description<TPaymentConfirmationPrintout> &jsonDescription(const TPaymentConfirmationPrintout *)
{
    using R = TPaymentConfirmationPrintout;
    static const json::Description<R> d(QStringLiteral("TPaymentConfirmationPrintout"), {
        VASK_JSON_FIELD(R, ID),
        VASK_JSON_FIELD(R, TransactionSucceed),
        VASK_JSON_FIELD(R, Authorization),
        VASK_JSON_FIELD(R, PinCorrect),
        VASK_JSON_FIELD(R, TransactionType),
        VASK_JSON_FIELD(R, TransactionNumber),
        VASK_JSON_FIELD(R, Amount),
        VASK_JSON_FIELD(R, CashbackAmount),
        VASK_JSON_FIELD(R, CardType),
        VASK_JSON_FIELD(R, CardName),
        VASK_JSON_FIELD(R, MaskedCardNumber),
        VASK_JSON_FIELD(R, AuthorizationCode),
        VASK_JSON_FIELD(R, ApplicationCryptogram).secret(),
        VASK_JSON_FIELD(R, TerminalType),
        VASK_JSON_FIELD(R, Tid),
        VASK_JSON_FIELD(R, Mid),
        VASK_JSON_FIELD(R, Aid),
        VASK_JSON_FIELD(R, Cashier),
        VASK_JSON_FIELD(R, Date),
        VASK_JSON_FIELD(R, DocInfo),
        VASK_JSON_FIELD(R, OperatorCode),
        VASK_JSON_FIELD(R, Batch),
        VASK_JSON_FIELD(R, Rrn),
        VASK_JSON_FIELD(R, AuthorizationProvider),
        VASK_JSON_FIELD(R, CardReader),
        VASK_JSON_FIELD(R, BlikCode).secret(),
        VASK_JSON_FIELD(R, BlikReference),
        VASK_JSON_FIELD(R, CryptogramType),
        VASK_JSON_FIELD(R, DccInfo),
        VASK_JSON_FIELD(R, DriverCode),
        VASK_JSON_FIELD(R, ExternalTransactionId),
        VASK_JSON_FIELD(R, DriverNumber),
        VASK_JSON_FIELD(R, Odometer),
        VASK_JSON_FIELD(R, LicensePlate),
        VASK_JSON_FIELD(R, FleetOperator),
        VASK_JSON_FIELD(R, AcceptedWithoutCashback),
        VASK_JSON_FIELD(R, Products),
    });
    return d;
}

} // namespace vask::devices
