#pragma once

// The totals of a sales document from its positions as stored: what
// TdmDokRozch::PodliczDokument writes into the header, for writers that know
// the positions they stored without reading them back.

#include "core/util/currency.h"

#include <QList>

namespace vask::sales {

struct TPozycjaPodliczenia
{
    bool Paliwo = false;           // fuel: Ilosc in hundredths of a litre
    Currency Ilosc;                // as stored
    qint32 VatWartProc = 0;
    qint32 Kwota = 0;
    qint32 CenaJednPrzedRabatem = 0;
    qint32 CenaJed = 0;
};

struct TPodliczenie
{
    qint64 RazemWartosc = 0;
    qint64 RazemVat = 0;
    qint64 RazemRabat = 0;
};

// The gross, the VAT of each rate's gross and the discount, in hundredths;
// more than 7 rates raise std::runtime_error.
TPodliczenie PodliczPozycje(const QList<TPozycjaPodliczenia> &pozycje);

} // namespace vask::sales
