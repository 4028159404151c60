#pragma once

// The orders to suppliers and the station's demand (an order without a
// supplier) as the order module drives them: today's demand, the browser's
// rows and the cancelling of an order.

#include "core/util/clock.h"
#include "core/util/currency.h"
#include "core/util/oldobject.h"
#include "sales/zamowienie.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <vector>

namespace vask::db {
class TDokNrGen;
class TStorageAccess;
} // namespace vask::db

namespace vask::purchases {

// What the demand needs: the record layer, its session, "now" and the
// numbering of kind 23.
struct TSrodowiskoZamowien
{
    db::TStorageAccess *Pool = nullptr;
    QSqlDatabase Sesja;
    const Clock *Zegar = &systemClock();
    db::TDokNrGen *NrGen = nullptr;
};

// The open demand issued today when it was issued after the last daily
// report ended; otherwise that one is closed (4, issued now, nothing booked)
// and a new one is issued at once, numbered, in the same transaction.
OldObjectPtr<sales::TeZamowienie> ZapotrzebowanieDnia(const TSrodowiskoZamowien &s);

// Issues the demand with its lines and stamps the issue with the time of day.
void WystawZapotrzebowanie(const TSrodowiskoZamowien &s, sales::TeZamowienie &z);

// A row of the order browser.
struct TWierszZamowienia
{
    qint32 ID = 0;
    QString NrDok;
    QDateTime DataWyst;
    QDateTime DataReal; // only for a closed order
    qint32 Stan = 0;
    QString StanTekst;
    Currency Wartosc;
    qint32 KontrahentID = 0;
    QString Dostawca;      // the short name
    QString NazwaDostawcy; // the whole name
};

// "Z" closed, "A" cancelled, blank otherwise.
QString LiteraStanu(qint32 stan);
// Numbered headers, newest first; cancelled ones only when asked for.
std::vector<TWierszZamowienia> WierszeZamowien(const QSqlDatabase &db, bool zAnulowanymi);

// A line of the browser's current order, with what the export carries.
struct TWierszPozycjiZamowienia
{
    qint32 PozTowID = 0;
    Currency Ilosc;
    Currency Cena; // net, currency units
    QString JedZak;
    QString Nazwa;
    QString KodDost;
    QString EAN;
    QString Indeks;
    qint32 CentralaID = 0;
    QString SWW;
    Currency Vat;
};
std::vector<TWierszPozycjiZamowienia> PozycjeZamowienia(const QSqlDatabase &db, qint32 zamowienieId);

// False for a closed order, which cannot be cancelled.
bool MoznaAnulowac(qint32 stan);
// The order cancelled in a transaction of its own, a confirmed supplier
// order's booked quantities released with it.
void AnulujZamowienie(const TSrodowiskoZamowien &s, qint32 zamowienieId);

} // namespace vask::purchases
