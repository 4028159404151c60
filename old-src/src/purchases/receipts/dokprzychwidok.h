#pragma once

// The contents of the read-only document view "Dokument Przychodu" of a
// receipt object: the caption, the header fields, the totals and one row of
// texts per position, formatted as the view shows them. Fuel quantities
// (goods kind 1) are held in hundredths of a litre and shown in litres.

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <vector>

namespace vask::sales {
class TeDostawa;
}

namespace vask::purchases {

// Columns of the positions grid, in their order.
enum TKolumnaDokPrzych { kdpNazwa, kdpIlosc, kdpCena, kdpJednMiary, kdpVAT, kdpWartosc, kdpWartSprzBrutto, kdpLiczba };

struct TWierszDokPrzych
{
    QString Kolumny[kdpLiczba];
};

struct TDaneDokPrzych
{
    QString Tytul;       // the kind's name, at station kind 0 with " - " and the transaction kind
    QString Dostawca;
    QString NrDok;
    QDateTime DataZakupu;
    QString Dotyczy;     // the supplier's document number
    QString RazemNetto;  // the lines' values, four decimals
    QString RazemVAT;    // in złoty
    QString RazemRabat;  // always empty
    std::vector<TWierszDokPrzych> Pozycje;
};

// The receipt 'dok' (header and loaded positions) with the supplier's,
// the goods' and the units' names read from 'db'. 'rodzajStacji' is the
// station's network kind.
TDaneDokPrzych DaneDokPrzych(const sales::TeDostawa &dok, const QSqlDatabase &db, int rodzajStacji);

// A text of the view by key, with its built-in Polish default.
QString TekstDokPrzych(const char *klucz, const QString &domyslny);
// The grid's column titles in the column order.
QString NaglowekKolumnyDokPrzych(int kolumna);

} // namespace vask::purchases
