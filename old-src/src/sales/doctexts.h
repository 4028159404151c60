#pragma once

// The documents' shared texts: kinds, transaction kinds and goods kinds, the
// amount in words and small look-ups of names by record ID (the seller and
// supplier blocks are the contractors' sellerblocks.h). Look-ups never raise: a missing record, a missing
// record-access manager or a failed read gives the fallback text.

#include "core/util/currency.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace vask::db {
class TOraDBManager;
}

namespace vask::sales {

// Abbreviation printed and exported ("FV", "PA", ...); "**" without one.
QString SkrotTypuDokumentu(quint16 kind);
// Printed title; kind 1 reads "FAKTURA VAT" for a date before 2013 (a null
// date among them) and "FAKTURA" from 2013 on; "NIE ZDEFINIOWANY" without one.
QString TytulDokumentu(quint16 kind, const QDateTime &date);
// "<code> - <name>", or the code alone when it has no name (codes compared
// exactly, case-sensitive).
QString NazwaTypuTransakcji(const QString &code, const QString &subKind);
// Name of one goods-kind bit ("Paliwo", ...); empty for any other value.
QString NazwaTypuTowaru(quint16 bit);

// The amount in grosze in words, unflected: "sto dwadzieścia trzy zł
// czterdzieści pięć gr". "EUR" speaks EUR and c, any other non-empty code
// zł and gr, an empty code the złoty words alone (each word ends with a
// blank, so that text ends with one). Below zero: "minus " and the words of
// the absolute value. Ranks: "tys. ", "mln ", "mld ", then "bln " and "bld "
// for the largest 64-bit amounts.
QString KwotaSlownie(qint64 grosze, const QString &currencyCode);
// A money value rounded to whole grosze (a half to the even grosz) in "PLN".
QString KwotaSlowniePLN(Currency value);
// A value taken as money (0 when it is not numeric), rounded as above.
QString KwotaSlownieVariant(const QVariant &value, const QString &currencyCode);

// Names by record ID through the record-access layer (the program's manager
// when none is given).
QString NazwaMiary(qint32 id, db::TOraDBManager *manager = nullptr);      // "Szt." when missing
QString NazwaFormyPl(qint32 id, db::TOraDBManager *manager = nullptr);
QString NazwaUzytkownika(qint32 id, db::TOraDBManager *manager = nullptr); // "<first name> <surname>"
QString NrRejAuta(qint32 id, db::TOraDBManager *manager = nullptr);
QString NrInwAuta(qint32 id, db::TOraDBManager *manager = nullptr);

} // namespace vask::sales
