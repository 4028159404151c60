#pragma once

// What the raw-material delivery window and its line editor read and work
// out, apart from the widgets: the raw materials offered, a raw material's
// data, the purchase units of a sale unit, the supplier's heading, the
// payment forms, and the line editor's arithmetic and checks.

#include "core/util/currency.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace vask::warehouse {

inline constexpr qint16 kTypPozTowSurowiec = 64;

struct TSurowiec
{
    qint32 PozTowID = 0;
    QString Nazwa{};
    QString IndTow{};
};

// Active raw materials; dzial and grupa 0 take all, kontrahent 0 every
// supplier's, else only those on that supplier's goods list. Sort 0 by
// name, 1 by index; 'szukaj' a start of the sort column (any case).
struct TFiltrSurowcow
{
    qint32 DzialID = 0;
    qint32 GrupaID = 0;
    qint32 KontrahentID = 0;
    int Sortowanie = 0;
    QString Szukaj{};
};
QList<TSurowiec> ListaSurowcow(const QSqlDatabase &db, const TFiltrSurowcow &f);

struct TDaneSurowca
{
    qint32 PozTowID = 0;
    QString Nazwa{};
    qint32 JednZakupuID = 0;
    qint32 JednSprzedID = 0;
    qint32 VATID = 0;
    qint32 VATSymbol = 0;
    Currency VATProcent{};
};
// Nothing found gives a record with PozTowID 0.
TDaneSurowca DaneSurowca(const QSqlDatabase &db, qint32 pozTowID);

// A purchase unit of a sale unit; Wsp sale units make one of it.
struct TJednostkaZakupu
{
    qint32 ID = 0;
    QString NazwaSkr{};
    qint32 Wsp = 1;
};
// The active units related to the sale unit and the sale unit itself (factor
// 1), by short name.
QList<TJednostkaZakupu> JednostkiZakupu(const QSqlDatabase &db, qint32 jmsID);

// Name, a line break, postal code, town, street and number, then three blanks and the NIP.
QString NaglowekDostawcy(const QSqlDatabase &db, qint32 kontrahentID);

struct TFormaPlatnosci
{
    qint32 ID = 0;
    QString Nazwa{};
};
// "Nieustalona" (0) first, then the active payment forms by name.
QList<TFormaPlatnosci> FormyPlatnosci(const QSqlDatabase &db);

// The three entries of the line editor. A change typed into quantity or
// price sets the value; a value typed sets the price when the quantity is
// not 0. Only the field recomputed changes; it is left alone when equal.
struct TWartosciPozSur
{
    Currency Ilosc{}, Cena{}, Wartosc{};
};
enum class TPolePozSur { Ilosc, Cena, Wartosc, Jednostka };
TWartosciPozSur PoZmianie(TWartosciPozSur w, TPolePozSur zmienione);
// The refusal of the editor's OK and the field at fault; empty when taken.
QString SprawdzPozSur(const TWartosciPozSur &w, qint32 jmzID, TPolePozSur *pole = nullptr);

} // namespace vask::warehouse
