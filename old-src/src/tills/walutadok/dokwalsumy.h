#pragma once

// The sums of the foreign-currency part of one payment: the PLN value of each
// currency row and what is left to pay or to give back, in the currency value
// and in PLN. Rows are TPozWaluty with Nazwa the currency code.

#include "tills/dmwalutaobca.h"

#include <QList>
#include <QString>

namespace vask::cash {

// Kurs x Ilosc rounded half up to grosze.
Currency WartoscWaluty(Currency aKurs, Currency aIlosc);

struct TDokWalSumy
{
    // The PLN value of all rows, signed like the document amount.
    Currency KwotaWaluty;
    // Document amount less KwotaWaluty.
    Currency Pozostalo;
    QString Razem;     // "Razem: 100,00 zł"
    QString Waluta;    // "Do zapłaty waluta: ..." / "Do zwrotu waluta: ..."
    QString PLN;       // "Do zapłaty PLN: ..." / "Do zwrotu PLN: ..."
};

// aKwota is the amount due in PLN, negative for a refund.
TDokWalSumy PoliczDokWal(Currency aKwota, const QList<TPozWaluty> &aWaluty);

// Writes one amount into the row of that currency, or appends a row when
// none has it; Wartosc is recomputed. Returns the row's index.
int ZapiszWaluteDok(QList<TPozWaluty> &aWaluty, qint32 aWalutaID, const QString &aSkrot, Currency aIlosc,
                    Currency aKurs);

} // namespace vask::cash
