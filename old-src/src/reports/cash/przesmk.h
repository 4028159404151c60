#pragma once

// The inter-till cash transfers as the office browses and enters them: the
// list of PRZESMK rows of a period (newest first) with its filters, the
// choices of the filters and of the new-transfer dialog, and the checks a
// new transfer passes before TePrzesMK numbers and stores it.
//
// Amounts are złoty with two decimals (PRZESMK.Kwota).

#include "core/util/currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace vask {
class Clock;
} // namespace vask

namespace vask::reports {

// One entry of a lookup: the id (0 the "all" entry) and the text shown.
struct TPozycjaWyboruMK
{
    qint32 ID = 0;
    QString Nazwa;
};

// The active tills by name; with 'zWszystkimi' first "-WSZYSTKIE KASY-" (0).
QList<TPozycjaWyboruMK> KasyPrzesMK(const QSqlDatabase &db, bool zWszystkimi);
// "-WSZYSCY-" (0), then the active users as "Nazwisko Imie", by that text.
QList<TPozycjaWyboruMK> UzytkownicyPrzesMK(const QSqlDatabase &db);

// A value of 0 filters nothing. Both days are whole: from Od 00:00 to the
// midnight after Do.
struct TFiltrPrzesMK
{
    QDate Od;
    QDate Do;
    qint32 KasaIDOd = 0;
    qint32 KasaIDDo = 0;
    qint32 UzytkownikID = 0;
};
// From 30 days before 'dzis' to the day after it, every till and user.
TFiltrPrzesMK DomyslnyFiltrPrzesMK(const QDate &dzis);

// A till or user that no longer exists reads as an empty name.
struct TWierszPrzesMK
{
    qint32 ID = 0;
    QDateTime Data;
    QString NrDok;
    QString KasaZ;
    QString KasaDo;
    QString Wystawil; // "Nazwisko Imie"
    Currency Kwota;
};

// Newest first; errors raise.
QList<TWierszPrzesMK> ListaPrzesMK(const QSqlDatabase &db, const TFiltrPrzesMK &filtr);
// The first row whose number begins with 'poczatek', letter case ignored;
// -1 when none (or for an empty text).
int WierszWgNumeruPrzesMK(const QList<TWierszPrzesMK> &lista, const QString &poczatek);
// The row of that id; -1 when none.
int WierszWgIDPrzesMK(const QList<TWierszPrzesMK> &lista, qint32 id);

// What "&Zatwierdź" refuses, in the order it checks (empty: it may go).
// Equal tills are refused before a missing one or the amount.
QString BladPrzesMK(qint32 kasaIDOd, qint32 kasaIDDo, Currency kwota);

// The transfer numbered and stored with its currency in one transaction,
// dated now by 'clock', entered by 'uzytkownikID'; its id. A failure raises
// after the rollback, leaving no row and no number.
qint32 ZapiszPrzesMK(const QSqlDatabase &db, const Clock &clock, qint32 uzytkownikID, qint32 kasaIDOd,
                     qint32 kasaIDDo, Currency kwota);

} // namespace vask::reports
