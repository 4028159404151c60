/*
 * Values currency rows in PLN and splits a payment into its currency part and the PLN still open.
 * PoliczDokWal adds up the Wartosc that ZapiszWaluteDok stored in the rows, so a changed rate or
 * amount must be revalued first.
 */
#include "tills/walutadok/dokwalsumy.h"

#include "core/ui/numericeditlogic.h"

namespace vask::cash {

namespace {

Currency abs(Currency c)
{
    return c < Currency() ? -c : c;
}

QString zl(Currency c)
{
    return numtext::formatCurrency(abs(c), QStringLiteral(",0.00")) + QStringLiteral(" zł");
}

} // namespace

Currency WartoscWaluty(Currency aKurs, Currency aIlosc)
{
    return aKurs.multipliedBy(aIlosc, 2);
}

TDokWalSumy PoliczDokWal(Currency aKwota, const QList<TPozWaluty> &aWaluty)
{
    TDokWalSumy s;
    for (const TPozWaluty &w : aWaluty)
        s.KwotaWaluty += w.Wartosc;
    // Rows hold unsigned amounts, so a refund turns the sum negative to match aKwota.
    if (aKwota < Currency())
        s.KwotaWaluty = -s.KwotaWaluty;
    s.Razem = QStringLiteral("Razem: ") + zl(aKwota);
    s.Waluta = (s.KwotaWaluty < Currency() ? QStringLiteral("Do zwrotu waluta: ") : QStringLiteral("Do zapłaty waluta: "))
        + zl(s.KwotaWaluty);
    // 100,00 due with 107,50 in currency leaves -7,50, shown as "Do zwrotu PLN: 7,50 zł"; the
    // label carries the sign.
    s.Pozostalo = aKwota - s.KwotaWaluty;
    s.PLN = (s.Pozostalo < Currency() ? QStringLiteral("Do zwrotu PLN: ") : QStringLiteral("Do zapłaty PLN: "))
        + zl(s.Pozostalo);
    return s;
}

int ZapiszWaluteDok(QList<TPozWaluty> &aWaluty, qint32 aWalutaID, const QString &aSkrot, Currency aIlosc,
                    Currency aKurs)
{
    int i = 0;
    while (i < aWaluty.size() && aWaluty[i].WalutaID != aWalutaID)
        ++i;
    if (i == aWaluty.size())
        aWaluty.append(TPozWaluty{});
    TPozWaluty &w = aWaluty[i];
    w.WalutaID = aWalutaID;
    w.Nazwa = aSkrot;
    w.Ilosc = aIlosc;
    w.Kurs = aKurs;
    w.Wartosc = WartoscWaluty(aKurs, aIlosc);
    return i;
}

} // namespace vask::cash
