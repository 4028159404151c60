#pragma once

// The terminal's transactions for the browser of fuellings: the sales and
// fleet transactions of a period with their filters, and for one of them the
// money put in, the vouchers it issued and took, and its documents. Only
// reads; amounts in currency units.

#include "core/util/currency.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace vask::forecourt {

// The radio items of the three filter groups; 0 "Wszystkie" everywhere.
struct TFiltryTankTr
{
    int FormaPlatnosci = 0; // 1 cash paid in, 2 voucher paid in, 3 card
    int Dokumenty = 0;      // 1 a voucher issued, 2 an invoice issued
    int Tankowania = 0;     // 1 nothing fuelled, 2 fuelled for less than paid
};

struct TTankTrWiersz
{
    qint32 TRID = 0, STANOWISKOID = 0;
    QDateTime DATA_START;
    qint32 TYPTRANSAKCJI = 0, FORMPLAT = 0;
    Currency KWOTA_WPLACONA, KWOTA_WPLACONAPLN, KWOTA_WPLACONAEUR, WALUTACENAZAK, KWOTA_WPLACONABON;
    Currency KWOTAWYDANYCHBONOW, KWOTA_PROGRAMOWANIADYSTR;
    qint32 Flgwydruki = 0, TANK_TANKID = 0, TANK_NRDYSTR = 0;
    Currency TANK_ILOSC, TANK_CENA;
    qint32 DOK_NRTRANS = 0;
    QString DOK_NRPARAGON;
    qint32 DOK_KPID = 0, Dok_nagldokrozchid = 0;
    bool AKTYWNA = false;
    Currency WPLACONA_KWOTA_W_PLN, KWOTA_TANKOWANIA, ROZNICA;
    QString POZTOW_NAZWA;
};

struct TTankTrWplata
{
    Currency Wartosc;
    QString Symbol;
    QDateTime Czas;
};

struct TTankTrBon
{
    qint32 Numer = 0;
    Currency Kwota;
    QString Status;
    Currency WykorzystaneSrodki;
};

struct TTankTrDokument
{
    qint32 ID = 0;
    QString Dok;
    QString Numer;
    Currency Kwota;
    QString Opis;
};

// "Sprzedaż", "Flota", "Flota karta" of TYPTRANSAKCJI; the number otherwise.
QString NazwaTypuTankTr(qint32 typ);
// The voucher status' name; empty for an unknown value.
QString NazwaStatusuBonu(qint32 status);
// The default period of a day: from the first day of the month in which
// the day 31 days earlier falls, to the day's end.
void DomyslnyOkresTankTr(const QDate &dzis, QDateTime &od, QDateTime &do_);

// The five queries of the browser; each raises on a database error.
QList<TTankTrWiersz> sqTankTr(const QSqlDatabase &session, const QDateTime &DOD, const QDateTime &DDO,
                              const TFiltryTankTr &filtry);
QList<TTankTrWplata> sqWplatyTankTr(const QSqlDatabase &session, qint32 trid);
QList<TTankTrBon> sqBonyWydane(const QSqlDatabase &session, qint32 trid);
QList<TTankTrBon> sqBonyWplacone(const QSqlDatabase &session, qint32 trid);
QList<TTankTrDokument> sqDokumentyTankTr(const QSqlDatabase &session, const TTankTrWiersz &tr);

} // namespace vask::forecourt
