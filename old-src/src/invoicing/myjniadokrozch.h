#pragma once

// The car-wash review of sales documents and receipts of a period: one row per
// document with its halls, goods, amount after corrections and the car-wash
// voucher issued with it, the filters of the window (every typed text is a
// bound value), the totals, and the data of the report "RapSprzMyjnia"
// (template 192) and of its CSV form (template 196).

#include "core/util/currency.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace vask::invoicing {

inline constexpr quint16 WydrukMyjnia = 192;
inline constexpr quint16 WydrukMyjniaCSV = 196;

struct TFiltrMyjni
{
    QDateTime Od, Do;        // the period, both ends included
    QString NumerDok;        // contained in the number
    QString Kontrahent;      // contained in the buyer name, NIP or registration
    QString Hala;            // the end of the list of halls
    bool TylkoZBonami = false;
    bool TylkoFVZParagonow = false; // only with TylkoZBonami
};

struct TWierszMyjni
{
    QDateTime Data;
    QString HalaNr;          // halls joined with ","
    qint32 TypDok = 0;
    QString NrDok;
    qint64 StanDokumentu = 0;
    QString KontrahNazwa, NIP, NumerRej;
    QString Pozycja;         // goods names joined with ","
    QString ZParagonu;       // "TAK" for an invoice made from receipts
    qint32 DotyczyTypDok = 0;
    Currency Kwota;          // after corrections, in zloty
    Currency KwotaBonu;      // 0 for a corrected document
    QString NrBonu;
    QString RepNIP;
};

// "A " for state bit 1, then "K " for bit 2 or 4.
QString StanMyjni(qint64 stan);
// " Nr dok:" + number, " Kontrahent: " + text, " Hala: " + hall, each when
// given (texts without trailing blanks), trailing blanks removed.
QString OpisFiltruMyjni(const TFiltrMyjni &f);
// The statement and its bound values of a filter (texts trailing-trimmed).
QString ZapytanieMyjni(const TFiltrMyjni &f, QVariantMap &binds);

struct TSumyMyjni
{
    int Ilosc = 0;
    Currency Kwota, KwotaBonow;
};

// The rows of a filter, ordered by date. Database errors raise db::DbException.
QList<TWierszMyjni> CzytajMyjnie(const QSqlDatabase &db, const TFiltrMyjni &f);
TSumyMyjni SumujMyjnie(const QList<TWierszMyjni> &rows);

// The print parameters of templates 192 and 196.
struct TPSDokRozchM
{
    const QList<TWierszMyjni> *OQ = nullptr;
    QDateTime dOD, dDO;
    QString opis;
    bool ZestBonow = false;
};

// Registers templates 192 and 196 (built-in "DokRozchMyjnia" and
// "DokRozchMyjniaCSV" pairs; a station's own copies win). Once.
void RegisterMyjniaWydruki();

} // namespace vask::invoicing
