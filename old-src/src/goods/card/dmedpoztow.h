#pragma once

// The goods card's queries apart from the item record itself: the rate list,
// the barcode list, the stock and price of an item and the one-column update.
// Database errors raise db::DbException.

#include "core/util/currency.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

namespace vask::goods {

struct TVatPozycja
{
    qint32 ID = 0;
    int Symbol = 0;
    Currency WAR;   // per cent, two decimals
    QString Opis;   // "A - 23,00%", "E -  ZW"
};

struct TKodKreskPozycja
{
    qint32 ID = 0;
    QString KodKresk;
    qint32 Ilosc = 0;
};

// A row of a small lookup list: units, dependencies, groups, classes.
struct TSlownikPozycja
{
    qint32 ID = 0;
    QString Nazwa;
    QString NazwaSkr;  // units: the short name
    qint32 JedZakID = 0; // dependencies: the purchase unit
};

// quPozMag: one stock batch in stock. Quantities in sale units (litres for
// fuel); prices in currency units.
struct TPozMagWiersz
{
    qint32 ID = 0;
    QDateTime DataPowstania;
    QString Magazyn;
    Currency Ilosc;
    Currency IloscPoczatkowa;
    Currency CS;      // gross sale price
    Currency CZ;      // net purchase price per sale unit
    qint32 Wielkosc = 0;
    Currency CSNetto;
    Currency Marza;   // net markup in per cent; 0 when not above the purchase price
};

// quPrzych: one receipt row (a document, a correction of kind 22, a
// raw-material receipt).
struct TPrzychodWiersz
{
    qint32 ID = 0;     // the document (for a correction: the correction's header)
    QString Numer;
    qint32 TypDok = 0;
    QDateTime Data;
    Currency Ilosc;
    Currency Cena;     // net unit price, four decimals
    Currency Netto;
};

// quRozch: one issue row.
struct TRozchodWiersz
{
    qint32 ID = 0;
    QString Numer;
    qint32 TypDok = 0;
    QDateTime Data;
    Currency Ilosc;
    Currency Cena;
    Currency Brutto;
    QString NIP;
    qint32 StanDokumentu = 0;
    QString TypTransakcji;
    qint32 DotyczyTypDok = 0;
};

// The parameter record of the history printouts 34, 84 and 90 (printout 148
// gets the document's qint32 ID alone).
struct TParamWydrukuDok
{
    qint32 ID = 0;
    qint32 Param1 = 0;
    qint32 Param2 = 0;
};

enum class TRozchodySortowanie { rsDataDesc, rsCenaSprzedazyDesc, rsTypDok };

// A weight code row (tables 110 to 112 of KODKRESKOWY).
struct TKodWagowyPozycja
{
    qint32 ID = 0;
    qint32 TableID = 0;
    qint32 RecID = 0;
    QString KodKresk;
    qint32 Opcje = 0;
    // "Domyślny" for the default weight index (OPCJE 4), else empty.
    QString Domyslny() const { return Opcje == 4 ? QStringLiteral("Domyślny") : QString(); }
};

class TdmEdPozTow
{
public:
    explicit TdmEdPozTow(QSqlDatabase session);

    // Where PokazPrzych and PokazRozchod show a print file (title, file); the
    // card's window installs the text-printout preview. None: nothing shown.
    using TPodglad = std::function<void(const QString &title, const QString &file)>;
    TPodglad Podglad;

    // Documents dated before this are not shown in the history (the station's
    // access limit, taken from the station variables when it is in force).
    std::optional<QDateTime> DostepDoDokumentowOdDaty;

    // quJedSprz: active units by name; quJedZak: all units.
    QList<TSlownikPozycja> quJedSprz();
    QList<TSlownikPozycja> quJedZak();
    // quZaleznosc: the dependencies of a sale unit, by name.
    QList<TSlownikPozycja> quZaleznosc(qint32 jedSprzedId);
    // quDzial, quGrupy, quGrupyWW: the name of one row; empty for none.
    QString quDzial(qint32 id);
    QString quGrupy(qint32 id);
    QString quGrupyWW(qint32 id);
    // squUTAPozTow: the description of a fleet classification entry.
    QString squUTAPozTow(qint32 id);
    // The feature's name (CECHA), empty for none.
    QString NazwaCechy(qint32 cechaId);
    // The notes of the item (DODPOZTOW.MEMO).
    QString Uwagi(qint32 pozTowId);

    QList<TPozMagWiersz> quPozMag(qint32 pozTowId);
    // quPrzych for the item from the start of 'od' to the start of 'do'
    // (the card passes the end date plus one day).
    QList<TPrzychodWiersz> Przychody(qint32 pozTowId, const QDateTime &od, const QDateTime &doDaty);
    // quRozch from the start of day aOd to the end of day aDo; aTypDok > 0
    // keeps that kind only.
    QList<TRozchodWiersz> Rozchody(qint32 APozTowID, const QDate &aOd, const QDate &aDo, qint32 aTypDok,
                                   TRozchodySortowanie ASortowanie);

    // Shows the document of a receipt row (148 for kinds 44 and 46, 34 for 5
    // and 19, 84 for 22) through a ".PRT" file in the preview; another kind,
    // no template printer or a failed print shows nothing. The printout's
    // code comes back (-1 when nothing was printed).
    int PokazPrzych(const TPrzychodWiersz &row);
    // A till receipt ("PA") prints 90 into a file for the preview; any other
    // document goes to the sales-document browser when it is installed.
    int PokazRozchod(const TRozchodWiersz &row);

    // sqIndeksWagowy, sqPrefixWagowy, sqPTUwagi (the first row or none),
    // sqKodKreskEx.
    QList<TKodWagowyPozycja> sqIndeksWagowy(qint32 pozTowId);
    QList<TKodWagowyPozycja> sqPrefixWagowy();
    std::optional<TKodWagowyPozycja> sqPTUwagi(qint32 pozTowId);
    QList<TKodWagowyPozycja> sqKodKreskEx();

    // quVAT: the active rates, E(ZW) between D and EE, G between F and NP.
    QList<TVatPozycja> quVAT();
    static QString OpisVAT(int symbol, Currency war);
    // qukodKresk: the item's goods barcodes by code (RecID as given).
    QList<TKodKreskPozycja> quKodKresk(qint32 recId);
    // squGetAktStan: the quantity of all the item's batches.
    Currency GetAktStan(qint32 pozTowId);

    bool CzyNaMag(qint32 PozTowId);
    // The price of the batch in stock that is both the oldest and the lowest
    // numbered, else the item's own; 0 for no item.
    Currency GetCenaSprzedazy(qint32 PozTowId);
    qint32 GetDecNum(qint32 PozTowId);
    QString GetNazwaTowaru(qint32 PozTowId);
    // Sets one column of the item, named from a fixed list (only
    // "CenaSprzedazy"); true when a row was changed, false for any other name.
    bool ZmienWPozTow(qint32 PozTowId, const QString &MakroKolumna, qint32 Wartosc);
    bool ZmienWPozTow(qint32 PozTowId, const QString &MakroKolumna, const QString &Wartosc);
    bool ZmienWPozTow(qint32 PozTowId, const QString &MakroKolumna, Currency Wartosc);
    // The stored width of a text column (0 when unknown or unlimited).
    qint32 GetDataLength(const QString &table, const QString &column);
    // Does nothing: the issues are shown for every owner.
    void SetWlascInRozch(qint32) {}

private:
    template<typename T>
    bool zmien(qint32 id, const QString &makro, const T &wartosc);

    QSqlDatabase m_db;
};

} // namespace vask::goods
