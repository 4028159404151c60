#pragma once

// What the markdown documents browser shows: the headers, newest first, with
// their issuer (also one no longer among the users), and the lines of one
// header; and the printout of one document. It changes nothing.

#include "core/util/currency.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace vask::goods {

struct TNaglowekPrzeceny
{
    qint32 ID = 0;
    QString NrDok;
    QDateTime Data;
    QString Wystawiajacy; // NAZWISKO + " " + IMIE; empty without a user
};

struct TPozycjaPrzeceny
{
    QString Nazwa;
    qint32 TypPozTow = 0;
    Currency Ilosc;      // as stored: hundredths of a litre for fuels
    QString Jednostka;   // the unit's NAZWA
    qint32 CenaOld = 0;  // hundredths
    qint32 CenaNew = 0;
};

// The quantity as the list shows it: a fuel's (kind 1) stored hundredths as
// litres with two decimals, any other without trailing zeros; decimal comma.
QString IloscPrzecenyTekst(qint32 TypPozTow, Currency Ilosc);

class TPrzecenyLista
{
public:
    explicit TPrzecenyLista(QSqlDatabase session) : m_db(std::move(session)) {}

    // Database errors raise db::DbException.
    QList<TNaglowekPrzeceny> Naglowki() const;
    QList<TPozycjaPrzeceny> Pozycje(qint32 NaglID) const;

private:
    QSqlDatabase m_db;
};

// Prints the document through template 64 (parameter: its ID) on the report
// printer, one copy, titled "Przec"; answers the print's code (-2 when the
// print engine is not running).
int DrukujPrzecene(qint32 ID);

} // namespace vask::goods
