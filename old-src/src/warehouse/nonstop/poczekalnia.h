#pragma once

// The waiting room of reader files: a file read into a header and its lines,
// and a file moved into the open stocktaking as count entries.
//
// A reader file is text in Windows-1250, one count a line in fixed columns:
// the name (N characters), one separator, the barcode (E), one separator,
// the quantity (Q), one separator, the price (P, read and not kept). Blank
// lines are skipped. A line that ends before its quantity field does is
// refused with the file and line named (a file cut short); the price may be
// missing. A quantity is read with its blanks removed, with a comma or a
// point before its decimals; one that is no number counts as 0.

#include "core/log/stacktrace.h"
#include "core/util/currency.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vask {
class Clock;
}

namespace vask::warehouse {

class TRem;

struct TSzerokosciPoczekalni
{
    int Nazwa = 16, EAN = 13, Ilosc = 5, Cena = 5;
};

struct TLiniaPoczekalni
{
    int Nr = 0; // the line's number in the file, from 1
    QString Nazwa, EAN;
    Currency Ilosc;
    QString Cena; // dots removed
};

// Raises Exception "Plik <nazwa>, wiersz <n>: ..." for a line cut short.
QList<TLiniaPoczekalni> CzytajPlikCzytnika(const QByteArray &bytes, const TSzerokosciPoczekalni &s,
                                         const QString &nazwa);
// The quantity field as the reader writes it; 0 when it is no number.
Currency IloscCzytnika(const QString &pole);

struct TPoczekalniaSrodowisko
{
    qint32 UzytkownikID = 0;
    qint32 WorkstationID = 0;
    QString WorkstationName;
    TSzerokosciPoczekalni Szerokosci;
    const Clock *Zegar = nullptr; // the system's when null
};

struct TWynikEksportu
{
    int Dodane = 0;
    QStringList Pominiete; // items the stocktaking does not cover
};

class TPoczekalnia
{
public:
    TPoczekalnia(TRem &rem, TPoczekalniaSrodowisko env);

    // Reads the file and writes its header (state 1) and lines in one
    // transaction; 0 and nothing written for a file without lines. Raises
    // Exception for a file that cannot be read or is refused.
    qint32 Importuj(const QString &sciezka);
    qint32 ImportujDane(const QString &nazwa, const QByteArray &bytes);

    // The file the next export moves: the newest new one, else the newest
    // used one; nullopt without files. 'uzyty' says which.
    std::optional<qint32> NastepnyPlik(bool *uzyty = nullptr);
    // The file's known lines as count entries of the stocktaking with the
    // items' own kinds, zone "<workstation>|<file>", and the file marked
    // used, all or nothing. Lines of items the stocktaking does not cover
    // are skipped and named.
    TWynikEksportu Eksportuj(qint32 PlikID, qint32 RemanentID);
    static QString Komunikat(const TWynikEksportu &w);

private:
    TRem &m_rem;
    TPoczekalniaSrodowisko m_env;
};

} // namespace vask::warehouse
