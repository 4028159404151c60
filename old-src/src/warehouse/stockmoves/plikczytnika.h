#pragma once

// The inventory reader's file: one counted article a line, fields split by
// one separator character (Windows-1250 text). The barcode, quantity and
// price fields are chosen by their numbers, counted from 1; other fields are
// ignored. A quantity or price that is no number counts as 0; the price is in
// grosze and comes back in złoty rounded to 2 decimals.

#include "core/util/currency.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace vask::warehouse {

struct TUstawieniaCzytnika
{
    QChar Separator = QLatin1Char(',');
    int NrPolaKoduKresk = 2, NrPolaIlosc = 3, NrPolaCena = 4;
    // Section Inwentaryzator of the settings, its defaults written back when
    // missing; the defaults without a store.
    static TUstawieniaCzytnika Wczytaj();
};

struct TLiniaPlikuKorekty
{
    int NrLinii = 0;      // in the file, from 1
    QString Tekst;        // the line trimmed
    QString KodKresk;
    Currency Ilosc;
    Currency Cena;        // złoty
};

struct TPlikCzytnika
{
    QList<TLiniaPlikuKorekty> Linie;  // the lines before a broken one
    int BlednaLinia = 0;          // a line without a barcode, 0 none
};

TPlikCzytnika CzytajPlikCzytnika(const QByteArray &dane, const TUstawieniaCzytnika &u);

} // namespace vask::warehouse
