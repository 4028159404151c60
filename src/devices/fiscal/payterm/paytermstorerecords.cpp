#include "devices/fiscal/payterm/paytermstorerecords.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

namespace vask::devices::storerecords {

namespace {

QString storeJsonText(const QString &text)
{
    // A one-element array gives the string with JSON's escapes: ["..."].
    const QByteArray a = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(a.mid(1, a.size() - 2));
}

QString storeJsonAmount(Currency c)
{
    QString s = c.toDecimalString(4);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    return s;
}

} // namespace

QString PayTermTransactionRespJson(const TPayTermTransactionResp &r)
{
    QStringList m;
    const auto text = [&](const char *name, const QString &v) {
        m << QLatin1Char('"') + QLatin1String(name) + QStringLiteral("\":") + storeJsonText(v);
    };
    const auto number = [&](const char *name, const QString &v) {
        m << QLatin1Char('"') + QLatin1String(name) + QStringLiteral("\":") + v;
    };
    text("date", r.Date);
    number("type", QString::number(r.TransactionType));
    number("amount", storeJsonAmount(r.Amount));
    number("cashbackAmount", storeJsonAmount(r.CashbackAmount));
    text("number", r.Number);
    text("aid", r.ApplicationIdentifier);
    text("authorizationCode", r.AuthorizationCode);
    text("tid", r.TerminalIdentifier);
    text("maskedCardNumber", r.MaskedCardNumber);
    text("cardName", r.CardName);
    text("mid", r.PointOfSaleIdentifier);
    text("licensePlate", r.LicensePlate);
    number("odometer", QString::number(r.Odometer));
    number("leetOperator", QString::number(r.FleetOperator));
    number("amountInForeignCurrency", storeJsonAmount(r.AmountInForeignCurrency));
    number("rateExchangeCurrency", storeJsonAmount(r.RateExchangeCurrency));
    text("cardHolderVerificationMethod", r.CardHolderVerificationMethod);
    number("authorizationMethod", QString::number(r.AuthorizationMethod));
    number("dCC", r.DCC ? QStringLiteral("true") : QStringLiteral("false"));
    number("leet", r.Fleet ? QStringLiteral("true") : QStringLiteral("false"));
    return QLatin1Char('{') + m.join(QLatin1Char(',')) + QLatin1Char('}');
}

} // namespace vask::devices::storerecords
