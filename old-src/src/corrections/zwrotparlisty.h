#pragma once

// The lists of the receipt-return windows: the receipts that can still be
// returned with their payment forms and positions, and the collective
// invoices that can be cancelled. Read on demand, one query each; database
// errors raise db::DbException.

#include "core/util/currency.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace vask::corrections {

// One receipt of the list (quNagl).
struct TParagonListy
{
    qint32 DokID = 0;        // its NAGLTR header
    QString Numer;           // the transaction number, or the printed number with FromNaglTr
    qint32 NumerSys = 0;     // the transaction number
    QDateTime Data;
    Currency Wart;           // gross, złoty
    QString Nazwa;           // at most two payment forms: the next one first, ", " between
    qint32 KasaID = 0;
    QString NrParZewn;
};

// Receipts dated od <= Data <= do (and from 'dostep' when given) whose sale
// lines are still kind 12 and not on an invoice, having payment rows, newest
// first.
QList<TParagonListy> ParagonyDoZwrotu(const QSqlDatabase &db, const QDateTime &od, const QDateTime &doDaty,
                                      bool FromNaglTr, const std::optional<QDateTime> &dostep = {});

// The field the receipt list's search looks in.
enum class TPoleSzukaniaParagonu { Numer, NrParZewn };
// The first receipt whose field starts with 'tekst' (case ignored), in the
// list's order; -1 for none or an empty text.
int SzukajWLiscieParagonow(const QList<TParagonListy> &lista, TPoleSzukaniaParagonu pole, const QString &tekst);

// One position of a receipt (quPoz); fuel quantities in litres.
struct TPozycjaParagonu
{
    qint32 Lp = 0;
    QString Nazwa;
    Currency Ilosc, Cena, Wart;
    qint32 TypPozTow = 0;
};
QList<TPozycjaParagonu> PozycjeParagonu(const QSqlDatabase &db, qint32 NumerSys, qint32 Wlasciciel);

// One invoice of the cancel list (squDokRozch).
struct TDokumentDoAnulowania
{
    qint32 ID = 0;
    QString NrDok;
    QDateTime Data;
    QString KontrahNazwa;
};
// Documents of kind 'typ' not cancelled, not grouped, numbered, made from
// delivery notes or receipts, od <= Data < do, newest first.
QList<TDokumentDoAnulowania> DokumentyDoAnulowania(const QSqlDatabase &db, qint32 Wlasciciel, qint32 typ,
                                                   const QDateTime &od, const QDateTime &doDaty);

} // namespace vask::corrections

namespace vask::corrections {

// The receipt printed with that number on that day (still kind 12 and not on
// an invoice): its transaction number and time; none when not found.
struct TZnalezionyParagon
{
    qint32 Numer = 0;
    QDateTime Data;
};
std::optional<TZnalezionyParagon> SzukajParagonuWgNumeru(const QSqlDatabase &db, qint32 NrParagonu, const QDate &dzien);

} // namespace vask::corrections
