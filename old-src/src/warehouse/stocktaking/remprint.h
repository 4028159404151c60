#pragma once

// The stocktaking's printouts through the text-template engine: 163 the
// register ("RemSpis"), 164 the counting sheet ("RemArkSpis"), 175 the
// surplus and shortage statement ("RemPrzychRozch") and 181 the register as
// CSV ("RemSpisCSV"). The templates are built in; a station's files of the
// same names replace them.
//
// The source walks the sheet's rows (block 1; in two-column mode block 1
// the surpluses, block 2 the shortages). For a closed stocktaking on screen
// a shortage prints one line per stock batch its issue took, the name on the
// first only ("batch mode"); on paper and in CSV one line per row.

#include "core/util/currency.h"
#include "warehouse/stocktaking/dmremanent.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace vask {
class TRegAccess;
}

namespace vask::warehouse {

inline constexpr quint16 kSzablonRemSpis = 163;
inline constexpr quint16 kSzablonRemArkSpis = 164;
inline constexpr quint16 kSzablonRemPrzychRozch = 175;
inline constexpr quint16 kSzablonRemSpisCSV = 181;

// The parameters of one printout.
struct TPTSRem
{
    qint32 NaglRemID = 0;
    qint32 NrFiltra = 0;                // the sheet's filter 0..7
    bool DrukIloscEWID = false;         // print book quantities
    QString Wyszukiwany{};              // the sheet's search text
    qint32 RodzajWyszukiwania = 1;      // 0 Indeks, 1 Nazwa, 2 EAN, 3 Grupa
    bool PR = false;                    // surpluses and shortages in two columns
    bool Zamkniety = false;             // shortages from the issued batches
    QSqlDatabase Sesja{};
    // The operator's block, the place of issue and the user's name (the
    // program's when empty).
    std::function<QString()> DaneAjenta{};
    std::function<QString()> MiastoWystawienia{};
    std::function<QString()> Uzytkownik{};
    std::function<QDate()> Dzisiaj{};
};

// One stock batch the shortage issue took. Prices in hundredths.
struct TPartiaRem
{
    qint32 PozTowID = 0;
    Currency Ilosc;
    Currency CenaSprz;
    Currency CenaZak;
};

// The printout's data: the two lists, the header and the issued batches.
class TRejRemanent
{
public:
    explicit TRejRemanent(const TPTSRem &p);

    QList<TWierszRem> Glowna, Druga;
    TNaglRem Naglowek;
    QList<TPartiaRem> Partie;   // ordered by goods
};

// Registers the four printouts with the template engine (once).
void RegisterRemanentPrint();

// The CSV file's proposed name: "RemNr" + the stocktaking's ID.
QString NazwaPlikuCSV(qint32 NaglRemID);

// The folder of "Drukuj do CSV": Dokumenty\CSVSciezka of 'globalne' (its
// default "C:\Vask\tmp" written when missing), mapped to this machine.
// ZapamietajFolderCSV stores the folder of the file written as it.
QString FolderCSV(TRegAccess &globalne);
void ZapamietajFolderCSV(TRegAccess &globalne, const QString &plik);

} // namespace vask::warehouse
