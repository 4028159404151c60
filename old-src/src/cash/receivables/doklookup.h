#pragma once

// The number, kind and value of the document a currency row names by its
// DokID and TypDokID (the number of the document's table). Each table has
// its own fixed statement; an unknown table or a missing row gives an empty
// number, kind 0 and value 0.

#include "core/util/currency.h"

#include <QSqlDatabase>
#include <QString>
#include <QtGlobal>

namespace vask {
class Clock;
}

namespace vask::cash {

struct TDokWalInfo
{
    QString NrDok;
    qint32 TypDok = 0;
    Currency Wartosc;   // złoty
};

// With 'wartosc' off the value is not read.
TDokWalInfo SzukajDokumentu(const QSqlDatabase &db, qint32 dokID, qint32 typDokID, bool wartosc);

// The short codes of the kinds: the exchange-rate report knows fewer of
// them than the list of documents paid in currency. Any other kind is empty.
QString KodTypuDokRozK(qint32 typDok);
QString KodTypuDokWal(qint32 typDok);

// The heads of the currency printouts: the seller's "@"-joined data, the
// place (setting Miasto of Dokumenty, one blank when unset) with ": " and
// today as dd.mm.yyyy, and a user's name.
QString DaneAjentaWal();
QString MiejsceIDataWal(const Clock *clock);
QString NazwaUzytkownikaWal(const QSqlDatabase &db, qint32 userID);

} // namespace vask::cash
